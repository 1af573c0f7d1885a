// A child program for the process tests.
//   test_child args A B ...  prints "cwd:<folder>" and "arg:<A>" per argument,
//                            writes "stderr line" to standard error, exits 3
//   test_child echo          prints "ready", then "got:<line>" for every line
//                            read from standard input, exits 0 at its end
//   test_child keys          prints "press enter", reads one character, then
//                            prints "key:<c>" for each further character until
//                            it reads "q", exits 0
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include <unistd.h>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string mode = argv[1];
  if (mode == "args") {
    char cwd[4096];
    std::cout << "cwd:" << (getcwd(cwd, sizeof cwd) ? cwd : "?") << "\n";
    for (int i = 2; i < argc; ++i) std::cout << "arg:" << argv[i] << "\n";
    std::cerr << "stderr line\n";
    return 3;
  }
  if (mode == "echo") {
    std::cout << "ready" << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) std::cout << "got:" << line << std::endl;
    return 0;
  }
  if (mode == "keys") {
    std::cout << "press enter" << std::endl;
    std::getchar();
    for (int c = std::getchar(); c != EOF; c = std::getchar()) {
      std::cout << "key:" << static_cast<char>(c) << std::endl;
      if (c == 'q') return 0;
    }
    return 1;
  }
  return 2;
}

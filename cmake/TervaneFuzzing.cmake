# tervane_fuzz_target(<name> LABEL <label> SOURCES ... [LIBS ...]
#                     [SEEDS file-or-folder ...] [REGRESSIONS folder] [DICT file]
#                     [SECONDS n] [QT])
#
# A fuzz target: SOURCES define LLVMFuzzerTestOneInput (and, when the target
# needs a one-time set-up, LLVMFuzzerInitialize) over the project's libraries
# in LIBS. Two tests come with it, under <label>:
#
#   <name>_regressions  every build: each input of REGRESSIONS (default
#                       fuzz/regressions/<name>/ beside the calling
#                       CMakeLists.txt: every input that ever made the target
#                       fail) and each seed, run once.
#   <name>              fuzz builds only: libFuzzer on the seeds, the
#                       regressions and DICT, for SECONDS (default 5) after
#                       it has run them all, however long they took
#                       (fuzz_for.sh); a crash, a sanitizer report, a hang
#                       (-timeout) or an allocation past the memory limit
#                       fails the test and leaves the input in the build
#                       folder as <name>-crash-<hash>.
#
# A fuzz build is the sanitizer build compiled with clang (the default
# compiler of -DTERVANE_SANITIZE=ON): every library then carries the fuzzer's
# coverage, and the target is an ordinary executable linked with
# -fsanitize=fuzzer. In every other build the target is linked with a small
# main that runs the inputs named on its command line, so the regressions
# stay in every build.
#
# QT: the tests run with QT_QPA_PLATFORM=offscreen (the target makes its
# application object and windows once, in LLVMFuzzerInitialize).
# The sources see TERVANE_SOURCE_DIR and TERVANE_TEST_SOURCE_DIR, as tests do.

set(TERVANE_FUZZ_REPLAY_MAIN ${CMAKE_CURRENT_LIST_DIR}/fuzz_replay_main.cpp)
set(TERVANE_FUZZ_FOR ${CMAKE_CURRENT_LIST_DIR}/fuzz_for.sh)

function(tervane_fuzz_target name)
  cmake_parse_arguments(F "QT" "LABEL;REGRESSIONS;DICT;SECONDS" "SOURCES;LIBS;SEEDS" ${ARGN})
  if(NOT F_LABEL OR NOT F_SOURCES)
    message(FATAL_ERROR "tervane_fuzz_target(${name}): LABEL and SOURCES are required")
  endif()
  if(NOT F_REGRESSIONS)
    set(F_REGRESSIONS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/regressions/${name})
  endif()
  if(NOT F_SECONDS)
    set(F_SECONDS 5)
  endif()
  # Relative paths are taken from the calling CMakeLists.txt's folder.
  get_filename_component(F_REGRESSIONS ${F_REGRESSIONS} ABSOLUTE)
  if(F_DICT)
    get_filename_component(F_DICT ${F_DICT} ABSOLUTE)
  endif()

  # The inputs: seeds (files, or every file of a folder) and regressions.
  set(seeds)
  foreach(path ${F_SEEDS})
    get_filename_component(path ${path} ABSOLUTE)
    if(IS_DIRECTORY ${path})
      file(GLOB found LIST_DIRECTORIES false CONFIGURE_DEPENDS ${path}/*)
      list(APPEND seeds ${found})
    elseif(EXISTS ${path})
      list(APPEND seeds ${path})
    else()
      message(FATAL_ERROR "tervane_fuzz_target(${name}): no seed ${path}")
    endif()
  endforeach()
  file(GLOB regressions LIST_DIRECTORIES false CONFIGURE_DEPENDS ${F_REGRESSIONS}/*)

  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_compile_definitions(${name} PRIVATE
    TERVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    TERVANE_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  if(TERVANE_FUZZ)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    target_sources(${name} PRIVATE ${TERVANE_FUZZ_REPLAY_MAIN})
  endif()

  set(environment)
  if(F_QT)
    set(environment ENVIRONMENT QT_QPA_PLATFORM=offscreen)
  endif()

  # (Without inputs a libFuzzer binary would start fuzzing: no test then.)
  if(regressions OR seeds)
    add_test(NAME ${name}_regressions COMMAND ${name} ${regressions} ${seeds})
    set_tests_properties(${name}_regressions PROPERTIES LABELS ${F_LABEL} TIMEOUT 300 ${environment})
  endif()

  if(TERVANE_FUZZ)
    # libFuzzer takes its corpus as folders: the seeds are copied into one.
    # New inputs it finds go to the first folder, kept in the build folder
    # so that a later run starts from them.
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/${name}_fuzz)
    set(copied)
    set(n 0)
    foreach(seed ${seeds})
      math(EXPR n "${n} + 1")
      get_filename_component(file ${seed} NAME)
      set(copy ${dir}/seeds/${n}_${file})
      add_custom_command(OUTPUT ${copy}
        COMMAND ${CMAKE_COMMAND} -E copy ${seed} ${copy}
        DEPENDS ${seed} VERBATIM)
      list(APPEND copied ${copy})
    endforeach()
    add_custom_target(${name}_seeds DEPENDS ${copied})
    add_dependencies(${name} ${name}_seeds)
    file(MAKE_DIRECTORY ${dir}/corpus ${dir}/seeds)

    # A hang is an input that runs a minute: the sanitizer build is a debug
    # build, and its largest regression inputs (32767 surveys in a case)
    # take some seconds each there, twice with the leak check, on a CI
    # machine that may have two cores.
    # The SECONDS count from the end of the corpus (fuzz_for.sh); libFuzzer's
    # own limit, from the process's start, only ends a run whose corpus
    # took nearly all of the test's time.
    math(EXPR backstop "${F_SECONDS} + 180")
    set(options -max_total_time=${backstop} -timeout=60 -rss_limit_mb=2048
        -print_final_stats=1 -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/${name}-)
    if(F_DICT)
      list(APPEND options -dict=${F_DICT})
    endif()
    set(folders ${dir}/corpus ${dir}/seeds)
    if(regressions)
      list(APPEND folders ${F_REGRESSIONS})
    endif()
    add_test(NAME ${name}
      COMMAND bash ${TERVANE_FUZZ_FOR} ${F_SECONDS} ${dir}/stop $<TARGET_FILE:${name}> ${options} ${folders})
    math(EXPR limit "${F_SECONDS} + 240")
    set_tests_properties(${name} PROPERTIES LABELS ${F_LABEL} TIMEOUT ${limit} ${environment})
  endif()
endfunction()

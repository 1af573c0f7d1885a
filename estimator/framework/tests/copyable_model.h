// A small model that can be copied for the Hessian's worker threads (the
// model-copy and Hessian tests).
#pragma once

#include "admodel.h"

namespace fwtest {

// Members listed in another order than they are declared in, so a copy that
// registered by member order would swap them.
class Swapped : public ad_comm, public function_minimizer {
 public:
  param_init_bounded_number b;
  param_init_vector a;
  param_stddev_number late;
  param_stddev_vector early;
  objective_function_value f;

  Swapped(int argc, char* argv[]) : ad_comm(argc, argv) {
    a.allocate(1, 3, 1, "a");
    b.allocate(-2.0, 4.0, 2, "b");
    early.allocate(1, 2, "early");
    late.allocate("late");
    f.allocate("f");
  }
  void userfunction() override {
    f = square(a(1) - 0.5) + 2.0 * square(a(2) + 1.0) + 3.0 * square(a(3) * b - 1.0) + square(b - 1.5);
    early(1) = a(1) * b;
    early(2) = exp(a(2));
    late = b;
  }
  FW_PARALLEL_HESSIAN(Swapped)
};

inline char* programArgs[] = {const_cast<char*>("fw_copy_test"), const_cast<char*>("-ind"),
                              const_cast<char*>("/dev/null"), nullptr};

}  // namespace fwtest

// A small model written the way the estimator is: three phases, bounded
// numbers, a dev vector, a ragged matrix, an inactive parameter and
// standard-deviation report variables. Its objective is a quadratic in the
// natural parameters, so estimates and standard errors are known exactly.
#pragma once

#include "admodel.h"

class model_data : public ad_comm {
 public:
  data_int nrow;
  data_ivector ncol;
  data_number m0, s_mu;
  data_int ndev;
  data_vector d;
  data_number s_d;
  data_matrix t;
  data_number s_t, c, s_c;
  data_int flat;        // 1: the last matrix element does not enter f
  data_int phase_sel;   // phase of the ragged matrix
  data_int phase_mu;    // phase of mu
  data_number f_const;  // constant added to f
  model_data(int argc, char* argv[]);
};

class model_parameters : public model_data, public function_minimizer {
 public:
  param_init_bounded_number mu;
  param_init_bounded_dev_vector dev;
  param_init_matrix sel;
  param_init_bounded_number fixed;
  param_vector work;
  param_stddev_number musel;
  param_stddev_vector devc;
  param_stddev_number fixed_copy;  // depends on no active parameter: sd 0
  objective_function_value f;

  model_parameters(int sz, int argc, char* argv[]);
  void userfunction() override;
  void report(const dvector& gradients) override;
  void final_calcs() override;
  void set_runtime() override;
  void* mycast() override { return static_cast<void*>(this); }
  FW_PARALLEL_HESSIAN(model_parameters)
};


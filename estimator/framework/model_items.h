// What a model declares: data items read from the input data file,
// estimated parameters read from the parameter input file, working
// variables, standard-deviation report variables and the objective function
// value. Each is declared as a member and allocated in the constructor, in
// file order, as ADMB model code does:
//
//   styr.allocate("styr");
//   catch_biomass.allocate(styr, endyr, "catch_biomass");
//   M.allocate(0.001, 5.0, phase_M, "M");
//   natage.allocate(styr, endyr, 1, nages, "natage");
#pragma once

#include <iosfwd>
#include <vector>

#include "adstring.h"
#include "dvar_containers.h"
#include "reading.h"

class function_minimizer;

namespace fw {
struct Driver;
// Where a declared item stands in its model's lists (parameters, report
// variables, objective). A copy of the item made while its model is copied
// for another thread takes the same place in the copy.
struct Slot {
  const Driver* owner = nullptr;
  int index = -1;
};
}  // namespace fw

// ---- data items ---------------------------------------------------------------
// An item's values are read before its storage is taken, so the storage
// follows what the file holds: a count from a faulty file (a nobs_CPUE of
// 2000000000) ends the run with the reader's message at the element where
// the file ends, as reading it does, and never asks for gigabytes first.
namespace fw {

// The next value of the input data file, as a data item's element.
template <class T>
T readData(const char* name, Pos pos);
template <>
double readData<double>(const char* name, Pos pos);
template <>
int readData<int>(const char* name, Pos pos);

// The elements of rows rl..ru, row i holding columns lo(i)..hi(i) (lo, hi:
// integers or per-row ivectors), in file order; `pos` names element (i, j).
template <class T, class CL, class CU, class PosOf>
void readDataRows(std::vector<T>& out, const char* name, int rl, int ru, const CL& cl, const CU& cu, PosOf pos) {
  for (long long i = rl; i <= ru; ++i) {
    const int hi = boundAt(cu, int(i));
    for (long long j = boundAt(cl, int(i)); j <= hi; ++j) out.push_back(readData<T>(name, pos(int(i), int(j))));
  }
}

// Stores `values` in the elements of a container of rows, in order.
template <class C, class T>
void fillRows(C& rows, const std::vector<T>& values) {
  auto v = values.begin();
  for (auto& row : rows)
    for (auto& x : row) x = *v++;
}

}  // namespace fw

class data_int {
 public:
  void allocate(const char* name);
  void allocate(int value, const char* name);  // not read: a set value
  operator int() const { return v_; }  // NOLINT
  data_int& operator=(int v) {
    v_ = v;
    return *this;
  }

 private:
  int v_ = 0;
};

class data_number {
 public:
  void allocate(const char* name);
  operator double() const { return v_; }  // NOLINT
  double& operator()() { return v_; }
  data_number& operator=(double v) {
    v_ = v;
    return *this;
  }

 private:
  double v_ = 0.0;
};

class data_vector : public dvector {
 public:
  void allocate(int lb, int ub, const char* name);
  using dvector::operator=;
};

class data_ivector : public ivector {
 public:
  void allocate(int lb, int ub, const char* name);
  using ivector::operator=;
};

class data_matrix : public dmatrix {
 public:
  // cl, cu: an integer or an ivector of per-row bounds (ragged rows).
  template <class CL, class CU>
  void allocate(int rl, int ru, const CL& cl, const CU& cu, const char* name) {
    std::vector<double> values;
    fw::readDataRows(values, name, rl, ru, cl, cu, [](int i, int j) { return fw::Pos::at(i, j); });
    dmatrix::allocate(rl, ru, cl, cu);
    set_name(name);
    fw::fillRows(*this, values);
  }
  using dmatrix::operator=;
};

class data_imatrix : public imatrix {
 public:
  template <class CL, class CU>
  void allocate(int rl, int ru, const CL& cl, const CU& cu, const char* name) {
    std::vector<int> values;
    fw::readDataRows(values, name, rl, ru, cl, cu, [](int i, int j) { return fw::Pos::at(i, j); });
    imatrix::allocate(rl, ru, cl, cu);
    set_name(name);
    fw::fillRows(*this, values);
  }
};

class data_3array : public d3_array {
 public:
  // rl, ru, cl, cu: integers or ivectors indexed by the first index.
  template <class RL, class RU, class CL, class CU>
  void allocate(int sl, int su, const RL& rl, const RU& ru, const CL& cl, const CU& cu, const char* name) {
    std::vector<double> values;
    for (long long k = sl; k <= su; ++k) {
      const int s = int(k);
      fw::readDataRows(values, name, fw::boundAt(rl, s), fw::boundAt(ru, s), fw::boundAt(cl, s), fw::boundAt(cu, s),
                       [s](int i, int j) { return fw::Pos::at(s, i, j); });
    }
    d3_array::allocate(sl, su, rl, ru, cl, cu);
    set_name(name);
    std::vector<double>::const_iterator v = values.begin();
    for (auto& slice : *this)
      for (auto& row : slice)
        for (auto& x : row) x = *v++;
  }
};

// ---- working variables (start at 0) --------------------------------------------
class param_number : public dvariable {
 public:
  void allocate(const char* name);
  using dvariable::operator=;
  param_number& operator=(const dvariable& x) {
    dvariable::operator=(x);
    return *this;
  }
  const char* label() const { return name_; }

 protected:
  const char* name_ = nullptr;
};

class param_vector : public dvar_vector {
 public:
  void allocate(int lb, int ub, const char* name);
  using dvar_vector::operator=;
};

class param_matrix : public dvar_matrix {
 public:
  template <class CL, class CU>
  void allocate(int rl, int ru, const CL& cl, const CU& cu, const char* name) {
    dvar_matrix::allocate(rl, ru, cl, cu);
    set_name(name);
  }
  using dvar_matrix::operator=;
};

class param_3array : public dvar3_array {
 public:
  template <class RL, class RU, class CL, class CU>
  void allocate(int sl, int su, const RL& rl, const RU& ru, const CL& cl, const CU& cu, const char* name) {
    dvar3_array::allocate(sl, su, rl, ru, cl, cu);
    set_name(name);
  }
  using dvar3_array::operator=;
};

// The value the framework minimises (the model's f). Penalties of the
// parameters are added beside it, never into it.
class objective_function_value : public param_number {
 public:
  objective_function_value() = default;
  objective_function_value(const objective_function_value& o);
  objective_function_value& operator=(const objective_function_value& o) {
    dvariable::operator=(o);
    return *this;
  }
  void allocate(const char* name);
  using param_number::operator=;

 private:
  fw::Slot slot_;
};

// ---- standard-deviation report variables ------------------------------------------
// Written with their standard deviations to the .std and .cor files after
// the last phase, after the active parameters, in declaration order.
class param_stddev_number : public param_number {
 public:
  param_stddev_number() = default;
  param_stddev_number(const param_stddev_number& o);
  param_stddev_number& operator=(const param_stddev_number& o) {
    dvariable::operator=(o);
    return *this;
  }
  void allocate(const char* name);
  using param_number::operator=;

 private:
  fw::Slot slot_;
};

class param_stddev_vector : public param_vector {
 public:
  param_stddev_vector() = default;
  param_stddev_vector(const param_stddev_vector& o);
  param_stddev_vector& operator=(const param_stddev_vector& o) {
    dvar_vector::operator=(o);
    return *this;
  }
  void allocate(int lb, int ub, const char* name);
  using param_vector::operator=;

 private:
  fw::Slot slot_;
};

using sdreport_number = param_stddev_number;
using sdreport_vector = param_stddev_vector;

// ---- estimated parameters -----------------------------------------------------------
namespace fw {
class Reader;
// One row of the standard-deviation report for a parameter element.
struct ParamRow {
  const char* name;
  double value;
  double dxdy;  // derivative of the element with respect to its unbounded variable
};
}  // namespace fw

class initial_params {
 public:
  initial_params() = default;
  // A copy made while its model is copied takes the original's place in the
  // copied model; assigning values keeps a parameter's name, phase and place.
  initial_params(const initial_params& o);
  initial_params& operator=(const initial_params&) { return *this; }
  virtual ~initial_params() = default;

  const char* label() const { return name_; }
  int get_phase_start() const { return phase_; }
  // Estimated in the current phase: 0 <= phase <= current phase.
  bool is_active() const;

  // Number of elements (unbounded variables when active).
  virtual int size_count() const = 0;
  // Start values on the unbounded scale from the current values. Bounded
  // values outside their bounds are moved just inside first, with a warning.
  virtual void copy_value_to_vector(double* y) = 0;
  // Sets the values from unbounded variables on the current tape; adds this
  // parameter's penalty (if any) to `penalty`.
  virtual void set_value(const dvariable* y, dvariable& penalty) = 0;
  // Start value from the parameter input file, or the framework's default.
  virtual void read_start(fw::Reader& pin) = 0;
  virtual void set_default() = 0;
  // "# name:" and the values, as in the .par file.
  virtual void write_par(std::ostream& os) const = 0;
  // Rows of the standard-deviation report at the unbounded values y.
  virtual void sd_rows(const double* y, std::vector<fw::ParamRow>& rows) const = 0;

  // ".rep" in the last phase, else ".r01", ".r02", ...
  static adstring get_reportfile_name();

 protected:
  // Registers with the model and takes the start value.
  void declare(const char* name, int phase);

  const char* name_ = nullptr;
  int phase_ = 1;
  fw::Slot slot_;
};

bool active(const initial_params& p);

class param_init_number : public dvariable, public initial_params {
 public:
  void allocate(int phase, const char* name);
  void allocate(const char* name) { allocate(1, name); }
  using dvariable::operator=;

  int size_count() const override { return 1; }
  void copy_value_to_vector(double* y) override;
  void set_value(const dvariable* y, dvariable& penalty) override;
  void read_start(fw::Reader& pin) override;
  void set_default() override;
  void write_par(std::ostream& os) const override;
  void sd_rows(const double* y, std::vector<fw::ParamRow>& rows) const override;
};

// x = a + (b - a)(sin(y π/2) + 1)/2 on the unbounded scale.
class param_init_bounded_number : public dvariable, public initial_params {
 public:
  void allocate(double minb, double maxb, int phase, const char* name);
  void allocate(double minb, double maxb, const char* name) { allocate(minb, maxb, 1, name); }
  using dvariable::operator=;
  double get_minb() const { return minb_; }
  double get_maxb() const { return maxb_; }

  int size_count() const override { return 1; }
  void copy_value_to_vector(double* y) override;
  void set_value(const dvariable* y, dvariable& penalty) override;
  void read_start(fw::Reader& pin) override;
  void set_default() override;
  void write_par(std::ostream& os) const override;
  void sd_rows(const double* y, std::vector<fw::ParamRow>& rows) const override;

 private:
  double minb_ = 0.0;
  double maxb_ = 0.0;
};

class param_init_vector : public dvar_vector, public initial_params {
 public:
  void allocate(int lb, int ub, int phase, const char* name);
  void allocate(int lb, int ub, const char* name) { allocate(lb, ub, 1, name); }
  using dvar_vector::operator=;

  int size_count() const override { return size(); }
  void copy_value_to_vector(double* y) override;
  void set_value(const dvariable* y, dvariable& penalty) override;
  void read_start(fw::Reader& pin) override;
  void set_default() override;
  void write_par(std::ostream& os) const override;
  void sd_rows(const double* y, std::vector<fw::ParamRow>& rows) const override;
};

class param_init_bounded_vector : public dvar_vector, public initial_params {
 public:
  void allocate(int lb, int ub, double minb, double maxb, int phase, const char* name);
  void allocate(int lb, int ub, double minb, double maxb, const char* name) { allocate(lb, ub, minb, maxb, 1, name); }
  using dvar_vector::operator=;
  double get_minb() const { return minb_; }
  double get_maxb() const { return maxb_; }

  int size_count() const override { return size(); }
  void copy_value_to_vector(double* y) override;
  void set_value(const dvariable* y, dvariable& penalty) override;
  void read_start(fw::Reader& pin) override;
  void set_default() override;
  void write_par(std::ostream& os) const override;
  void sd_rows(const double* y, std::vector<fw::ParamRow>& rows) const override;

 protected:
  double minb_ = 0.0;
  double maxb_ = 0.0;
};

// A bounded vector whose mean is subtracted in every evaluation (the model
// sees elements that sum to 0); 10000 × mean² goes into the minimised value.
class param_init_bounded_dev_vector : public param_init_bounded_vector {
 public:
  using param_init_bounded_vector::allocate;
  using dvar_vector::operator=;
  void set_value(const dvariable* y, dvariable& penalty) override;
};

// Unbounded matrix; rows may have their own lengths (cl, cu: int or ivector).
class param_init_matrix : public dvar_matrix, public initial_params {
 public:
  template <class CL, class CU>
  void allocate(int rl, int ru, const CL& cl, const CU& cu, int phase, const char* name) {
    dvar_matrix::allocate(rl, ru, cl, cu);
    set_name(name);
    declare(name, phase);
  }
  template <class CL, class CU>
  void allocate(int rl, int ru, const CL& cl, const CU& cu, const char* name) {
    allocate(rl, ru, cl, cu, 1, name);
  }
  using dvar_matrix::operator=;

  int size_count() const override;
  void copy_value_to_vector(double* y) override;
  void set_value(const dvariable* y, dvariable& penalty) override;
  void read_start(fw::Reader& pin) override;
  void set_default() override;
  void write_par(std::ostream& os) const override;
  void sd_rows(const double* y, std::vector<fw::ParamRow>& rows) const override;
};

using init_number = param_init_number;
using init_bounded_number = param_init_bounded_number;
using init_vector = param_init_vector;
using init_bounded_vector = param_init_bounded_vector;
using init_bounded_dev_vector = param_init_bounded_dev_vector;
using init_matrix = param_init_matrix;

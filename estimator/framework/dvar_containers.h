// Differentiable containers: vectors, (ragged) matrices and three-dimensional
// arrays of dvariable, with the index ranges and bounds checks of the
// constant kinds.
#pragma once

#include "dvariable.h"
#include "fw_containers.h"

class dvar_vector : public fw::Vec<dvariable> {
 public:
  using Vec::Vec;
  dvar_vector(const dvector& v);  // NOLINT: constants become constant variables
  dvar_vector& shift(int lb) {
    Vec::shift(lb);
    return *this;
  }

  // Assignment keeps this vector's index range (which must match), or takes
  // the other's range when this one was never allocated.
  dvar_vector& operator=(const dvar_vector& o);
  dvar_vector& operator=(const dvector& o);
  dvar_vector& operator=(double x);
  dvar_vector& operator=(const dvariable& x);

  dvar_vector& operator+=(const dvar_vector& o);
  dvar_vector& operator-=(const dvar_vector& o);
  dvar_vector& operator+=(const dvector& o);
  dvar_vector& operator-=(const dvector& o);
  dvar_vector& operator+=(const dvariable& x);
  dvar_vector& operator-=(const dvariable& x);
  dvar_vector& operator*=(const dvariable& x);
  dvar_vector& operator/=(const dvariable& x);
  dvar_vector& operator+=(double x);
  dvar_vector& operator-=(double x);
  dvar_vector& operator*=(double x);
  dvar_vector& operator/=(double x);

  // Standard normal numbers (constants); reseeded from `seed` on every call.
  void fill_randn(long seed);
  void fill_seqadd(double base, double step);

  dvar_vector(const dvar_vector&) = default;
  dvar_vector(dvar_vector&&) = default;
  // A temporary of this vector's index range (the usual F(y) = expression)
  // gives its storage and takes this one's away to be freed, in place of a
  // copy; any other goes out of line.
  dvar_vector& operator=(dvar_vector&& o) {
    if (allocated_ && o.lb_ == lb_ && o.ub_ == ub_) {
      std::swap(p_, o.p_);
      return *this;
    }
    return moveAssign(o);
  }

 private:
  dvar_vector& moveAssign(dvar_vector& o);
};

class dvar_matrix : public fw::Mat<dvar_vector> {
 public:
  using Mat::Mat;
  dvar_matrix(const dmatrix& m);  // NOLINT

  dvar_matrix& operator=(const dvar_matrix& o);
  dvar_matrix& operator=(const dmatrix& o);
  dvar_matrix& operator=(double x);

  dvar_matrix(const dvar_matrix&) = default;
  dvar_matrix(dvar_matrix&&) = default;
  dvar_matrix& operator=(dvar_matrix&& o);

 private:
  template <class M>
  void assignRows(const M& o);
};

class dvar3_array : public fw::Arr3<dvar_matrix> {
 public:
  using Arr3::Arr3;
  dvar3_array& operator=(double x);
};

inline bool allocated(const dvar_vector& v) { return v.isAllocated(); }

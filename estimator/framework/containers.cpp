// Constructors, assignments and compound operators of the containers.
#include <cstdlib>
#include <string>
#include <vector>

#include "dvar_containers.h"
#include "randn.h"

dvector::dvector(const char* list) {
  std::vector<double> values;
  const char* p = list;
  while (*p) {
    if (*p == '{' || *p == '}' || *p == ',' || *p == ';' || *p == ' ' || *p == '\t' || *p == '\n') {
      ++p;
      continue;
    }
    char* end = nullptr;
    const double x = std::strtod(p, &end);
    if (end == p) fw::fail(std::string("Error: \"") + list + "\" is not a list of numbers");
    values.push_back(x);
    p = end;
  }
  allocate(1, int(values.size()));
  for (std::size_t i = 0; i < values.size(); ++i) d_[i] = values[i];
}

dvector::dvector(const ivector& v) {
  allocate(v.indexmin(), v.indexmax());
  for (int i = v.indexmin(); i <= v.indexmax(); ++i) d_[std::size_t(i - lb_)] = v(i);
}

dvector& dvector::operator+=(const dvector& o) {
  if (o.indexmin() != lb_ || o.indexmax() != ub_) fw::shapeError("+=", lb_, ub_, o.indexmin(), o.indexmax());
  for (int i = 0; i < size(); ++i) d_[std::size_t(i)] += o.begin()[i];
  return *this;
}
dvector& dvector::operator-=(const dvector& o) {
  if (o.indexmin() != lb_ || o.indexmax() != ub_) fw::shapeError("-=", lb_, ub_, o.indexmin(), o.indexmax());
  for (int i = 0; i < size(); ++i) d_[std::size_t(i)] -= o.begin()[i];
  return *this;
}
dvector& dvector::operator+=(double x) {
  for (auto& e : d_) e += x;
  return *this;
}
dvector& dvector::operator-=(double x) {
  for (auto& e : d_) e -= x;
  return *this;
}
dvector& dvector::operator*=(double x) {
  for (auto& e : d_) e *= x;
  return *this;
}
dvector& dvector::operator/=(double x) {
  for (auto& e : d_) e /= x;
  return *this;
}

void dvector::fill_randn(long seed) {
  fw::NormalStream g(seed);
  for (auto& e : d_) e = g.normal();
}

void dvector::fill_seqadd(double base, double step) {
  for (std::size_t i = 0; i < d_.size(); ++i) d_[i] = base + step * double(i);
}

// ---- dvar_vector ---------------------------------------------------------------

dvar_vector::dvar_vector(const dvector& v) {
  allocate(v.indexmin(), v.indexmax());
  for (int i = 0; i < size(); ++i) d_[std::size_t(i)] = dvariable(v.begin()[i]);
}

dvar_vector& dvar_vector::operator=(const dvar_vector& o) {
  if (this == &o) return *this;
  matchShape("vector assignment", o.indexmin(), o.indexmax());
  std::copy(o.begin(), o.end(), begin());
  return *this;
}

dvar_vector& dvar_vector::operator=(dvar_vector&& o) {
  if (this == &o) return *this;
  if (!allocated_) {
    const char* keep = name_;
    fw::Vec<dvariable>::operator=(std::move(o));
    if (keep) name_ = keep;
    return *this;
  }
  return *this = static_cast<const dvar_vector&>(o);
}

dvar_vector& dvar_vector::operator=(const dvector& o) {
  matchShape("vector assignment", o.indexmin(), o.indexmax());
  for (int i = 0; i < size(); ++i) d_[std::size_t(i)] = o.begin()[i];
  return *this;
}

dvar_vector& dvar_vector::operator=(double x) {
  for (auto& e : d_) e = x;
  return *this;
}

dvar_vector& dvar_vector::operator=(const dvariable& x) {
  for (auto& e : d_) e = x;
  return *this;
}

namespace {
template <class V>
void checkSame(const char* op, const dvar_vector& a, const V& b) {
  if (a.indexmin() != b.indexmin() || a.indexmax() != b.indexmax())
    fw::shapeError(op, a.indexmin(), a.indexmax(), b.indexmin(), b.indexmax());
}
}  // namespace

dvar_vector& dvar_vector::operator+=(const dvar_vector& o) {
  checkSame("+=", *this, o);
  for (int i = 0; i < size(); ++i) d_[std::size_t(i)] += o.begin()[i];
  return *this;
}
dvar_vector& dvar_vector::operator-=(const dvar_vector& o) {
  checkSame("-=", *this, o);
  for (int i = 0; i < size(); ++i) d_[std::size_t(i)] -= o.begin()[i];
  return *this;
}
dvar_vector& dvar_vector::operator+=(const dvector& o) {
  checkSame("+=", *this, o);
  for (int i = 0; i < size(); ++i) d_[std::size_t(i)] += o.begin()[i];
  return *this;
}
dvar_vector& dvar_vector::operator-=(const dvector& o) {
  checkSame("-=", *this, o);
  for (int i = 0; i < size(); ++i) d_[std::size_t(i)] -= o.begin()[i];
  return *this;
}
dvar_vector& dvar_vector::operator+=(const dvariable& x) {
  for (auto& e : d_) e += x;
  return *this;
}
dvar_vector& dvar_vector::operator-=(const dvariable& x) {
  for (auto& e : d_) e -= x;
  return *this;
}
dvar_vector& dvar_vector::operator*=(const dvariable& x) {
  for (auto& e : d_) e *= x;
  return *this;
}
dvar_vector& dvar_vector::operator/=(const dvariable& x) {
  for (auto& e : d_) e /= x;
  return *this;
}
dvar_vector& dvar_vector::operator+=(double x) {
  for (auto& e : d_) e += x;
  return *this;
}
dvar_vector& dvar_vector::operator-=(double x) {
  for (auto& e : d_) e -= x;
  return *this;
}
dvar_vector& dvar_vector::operator*=(double x) {
  for (auto& e : d_) e *= x;
  return *this;
}
dvar_vector& dvar_vector::operator/=(double x) {
  for (auto& e : d_) e /= x;
  return *this;
}

void dvar_vector::fill_randn(long seed) {
  fw::NormalStream g(seed);
  for (auto& e : d_) e = g.normal();
}

void dvar_vector::fill_seqadd(double base, double step) {
  for (std::size_t i = 0; i < d_.size(); ++i) d_[i] = base + step * double(i);
}

// ---- dvar_matrix, dvar3_array ------------------------------------------------------

dvar_matrix::dvar_matrix(const dmatrix& m) {
  allocateRows(m.indexmin(), m.indexmax());
  for (int i = m.indexmin(); i <= m.indexmax(); ++i) (*this)(i) = dvar_vector(m(i));
}

dvar_matrix& dvar_matrix::operator=(const dvar_matrix& o) {
  if (this == &o) return *this;
  if (!allocated_) {
    allocateRows(o.indexmin(), o.indexmax());
    applyName();
  } else if (o.indexmin() != lb_ || o.indexmax() != ub_) {
    fw::shapeError("matrix assignment", lb_, ub_, o.indexmin(), o.indexmax());
  }
  for (int i = lb_; i <= ub_; ++i) (*this)(i) = o(i);
  return *this;
}

dvar_matrix& dvar_matrix::operator=(dvar_matrix&& o) { return *this = static_cast<const dvar_matrix&>(o); }

dvar_matrix& dvar_matrix::operator=(const dmatrix& o) {
  if (!allocated_) {
    allocateRows(o.indexmin(), o.indexmax());
    applyName();
  } else if (o.indexmin() != lb_ || o.indexmax() != ub_) {
    fw::shapeError("matrix assignment", lb_, ub_, o.indexmin(), o.indexmax());
  }
  for (int i = lb_; i <= ub_; ++i) (*this)(i) = o(i);
  return *this;
}

dvar_matrix& dvar_matrix::operator=(double x) {
  for (auto& r : *this) r = x;
  return *this;
}

dvar3_array& dvar3_array::operator=(double x) {
  for (auto& m : *this) m = x;
  return *this;
}

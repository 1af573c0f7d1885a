// Constructors, assignments and compound operators of the containers.
#include <cstdlib>
#include <string>
#include <vector>

#include "dvar_containers.h"
#include "randn.h"

namespace {

// o combined into v element by element; both must share their index range.
template <class V, class O, class F>
V& eachWith(V& v, const O& o, const char* op, F f) {
  if (o.indexmin() != v.indexmin() || o.indexmax() != v.indexmax())
    fw::shapeError(op, v.indexmin(), v.indexmax(), o.indexmin(), o.indexmax());
  auto* p = v.begin();
  const auto* q = o.begin();
  for (int i = 0; i < v.size(); ++i) f(p[i], q[i]);
  return v;
}

template <class V, class F>
V& each(V& v, F f) {
  for (auto& e : v) f(e);
  return v;
}

template <class V>
void fillNormals(V& v, long seed) {
  fw::NormalStream g(seed);
  for (auto& e : v) e = g.normal();
}

template <class V>
void fillSequence(V& v, double base, double step) {
  int i = 0;
  for (auto& e : v) e = base + step * double(i++);
}

}  // namespace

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
  for (std::size_t i = 0; i < values.size(); ++i) p_[i] = values[i];
}

dvector::dvector(const ivector& v) {
  allocate(v.indexmin(), v.indexmax());
  for (int i = v.indexmin(); i <= v.indexmax(); ++i) p_[std::size_t(i - lb_)] = v(i);
}

dvector& dvector::operator+=(const dvector& o) { return eachWith(*this, o, "+=", [](double& a, double b) { a += b; }); }
dvector& dvector::operator-=(const dvector& o) { return eachWith(*this, o, "-=", [](double& a, double b) { a -= b; }); }
dvector& dvector::operator+=(double x) { return each(*this, [x](double& a) { a += x; }); }
dvector& dvector::operator-=(double x) { return each(*this, [x](double& a) { a -= x; }); }
dvector& dvector::operator*=(double x) { return each(*this, [x](double& a) { a *= x; }); }
dvector& dvector::operator/=(double x) { return each(*this, [x](double& a) { a /= x; }); }
void dvector::fill_randn(long seed) { fillNormals(*this, seed); }
void dvector::fill_seqadd(double base, double step) { fillSequence(*this, base, step); }

// ---- dvar_vector ---------------------------------------------------------------

dvar_vector::dvar_vector(const dvector& v) {
  allocate(v.indexmin(), v.indexmax());
  for (int i = 0; i < size(); ++i) p_[std::size_t(i)] = dvariable(v.begin()[i]);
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
  for (int i = 0; i < size(); ++i) p_[std::size_t(i)] = o.begin()[i];
  return *this;
}

dvar_vector& dvar_vector::operator=(double x) {
  for (auto& e : *this) e = x;
  return *this;
}

dvar_vector& dvar_vector::operator=(const dvariable& x) {
  for (auto& e : *this) e = x;
  return *this;
}

#define FW_COMPOUND_WITH(T, OP)                                                                   \
  dvar_vector& dvar_vector::operator OP(const T& o) {                                              \
    return eachWith(*this, o, #OP, [](dvariable& a, const auto& b) { a OP b; });                    \
  }
FW_COMPOUND_WITH(dvar_vector, +=)
FW_COMPOUND_WITH(dvar_vector, -=)
FW_COMPOUND_WITH(dvector, +=)
FW_COMPOUND_WITH(dvector, -=)
#undef FW_COMPOUND_WITH

#define FW_COMPOUND_BY(T, OP) \
  dvar_vector& dvar_vector::operator OP(T x) { return each(*this, [&x](dvariable& a) { a OP x; }); }
FW_COMPOUND_BY(const dvariable&, +=)
FW_COMPOUND_BY(const dvariable&, -=)
FW_COMPOUND_BY(const dvariable&, *=)
FW_COMPOUND_BY(const dvariable&, /=)
FW_COMPOUND_BY(double, +=)
FW_COMPOUND_BY(double, -=)
FW_COMPOUND_BY(double, *=)
FW_COMPOUND_BY(double, /=)
#undef FW_COMPOUND_BY

void dvar_vector::fill_randn(long seed) { fillNormals(*this, seed); }
void dvar_vector::fill_seqadd(double base, double step) { fillSequence(*this, base, step); }

// ---- dvar_matrix, dvar3_array ------------------------------------------------------

dvar_matrix::dvar_matrix(const dmatrix& m) {
  allocateRows(m.indexmin(), m.indexmax());
  for (int i = m.indexmin(); i <= m.indexmax(); ++i) (*this)(i) = dvar_vector(m(i));
}

template <class M>
void dvar_matrix::assignRows(const M& o) {
  if (!allocated_) {
    allocateRows(o.indexmin(), o.indexmax());
    applyName();
  } else if (o.indexmin() != lb_ || o.indexmax() != ub_) {
    fw::shapeError("matrix assignment", lb_, ub_, o.indexmin(), o.indexmax());
  }
  for (int i = lb_; i <= ub_; ++i) (*this)(i) = o(i);
}

dvar_matrix& dvar_matrix::operator=(const dvar_matrix& o) {
  if (this != &o) assignRows(o);
  return *this;
}

dvar_matrix& dvar_matrix::operator=(dvar_matrix&& o) { return *this = static_cast<const dvar_matrix&>(o); }

dvar_matrix& dvar_matrix::operator=(const dmatrix& o) {
  assignRows(o);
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

// Constructors, assignments and compound operators of the containers.
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "dvar_containers.h"
#include "elementwise.h"
#include "randn.h"

namespace {

// o combined into v element by element; both must share their index range.
template <class V, class O, class F>
V& eachWith(V& v, const O& o, const char* op, F f) {
  // Differing index ranges end the program through shapeError before any element changes.
  fw::requireSameRange(op, v, o);
  auto* p = v.begin();
  const auto* q = o.begin();
  // The elements are walked through begin pointers from 0, so matching ranges with any lower bound
  // pair up element by element.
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
  // base 1 and step 0.5 over three elements give 1, 1.5, 2 whatever the lower bound.
  for (auto& e : v) e = base + step * double(i++);
}

}  // namespace

dvector::dvector(const char* list) {
  std::vector<double> values;
  const char* p = list;
  while (*p) {
    // Braces, commas, semicolons, spaces, tabs and newlines only separate numbers. "{1, 2.5; 3}"
    // gives elements 1..3 holding 1, 2.5 and 3.
    if (*p == '{' || *p == '}' || *p == ',' || *p == ';' || *p == ' ' || *p == '\t' || *p == '\n') {
      ++p;
      continue;
    }
    char* end = nullptr;
    const double x = std::strtod(p, &end);
    // Any other text that strtod cannot read as a number ends the program, with the whole list in
    // the message.
    if (end == p) fw::fail(std::string("Error: \"") + list + "\" is not a list of numbers");
    values.push_back(x);
    p = end;
  }
  // The parsed vector always starts at index 1; an empty list gives allocate(1, 0).
  allocate(1, int(values.size()));
  for (std::size_t i = 0; i < values.size(); ++i) p_[i] = values[i];
}

dvector::dvector(const ivector& v) {
  allocate(v.indexmin(), v.indexmax());
  // The new vector keeps the ivector's own bounds.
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

// An unallocated target takes o's storage whole but keeps its own name if it had one.
dvar_vector& dvar_vector::moveAssign(dvar_vector& o) {
  if (this == &o) return *this;
  if (!allocated_) {
    const char* keep = name_;
    fw::Vec<dvariable>::operator=(std::move(o));
    if (keep) name_ = keep;
    return *this;
  }
  matchShape("vector assignment", o.indexmin(), o.indexmax());
  // An allocated target trades storage with o, so o ends up holding this vector's old elements.
  std::swap(p_, o.p_);
  return *this;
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

// Element i becomes a(i) OP b(i), one node each, in one pass (elementwise.h);
// every operand of element i is read before it is written, so the operand
// may be this vector or one of its elements, read anew for every element as
// a loop over the elements would.
namespace {
namespace ew = fw::elementwise;
template <class B, class Op>
dvar_vector& inPlace(dvar_vector& v, const B& b, Op op) {
  // Result::inPlace writes each element's result back into v itself.
  ew::apply2(v.begin(), v.size(), ew::VarElems{v.begin()}, b, op, ew::Result::inPlace);
  return v;
}
}  // namespace

dvar_vector& dvar_vector::operator+=(const dvar_vector& o) {
  fw::requireSameRange("+=", *this, o);
  return inPlace(*this, ew::VarElems{o.begin()}, ew::add);
}
dvar_vector& dvar_vector::operator-=(const dvar_vector& o) {
  fw::requireSameRange("-=", *this, o);
  return inPlace(*this, ew::VarElems{o.begin()}, ew::sub);
}
dvar_vector& dvar_vector::operator+=(const dvector& o) {
  fw::requireSameRange("+=", *this, o);
  return inPlace(*this, ew::ConstElems<double>{o.begin()}, ew::add);
}
dvar_vector& dvar_vector::operator-=(const dvector& o) {
  fw::requireSameRange("-=", *this, o);
  return inPlace(*this, ew::ConstElems<double>{o.begin()}, ew::sub);
}
dvar_vector& dvar_vector::operator+=(const dvariable& x) { return inPlace(*this, ew::VarScalar{x}, ew::add); }
dvar_vector& dvar_vector::operator-=(const dvariable& x) { return inPlace(*this, ew::VarScalar{x}, ew::sub); }
dvar_vector& dvar_vector::operator*=(const dvariable& x) { return inPlace(*this, ew::VarScalar{x}, ew::mul); }
dvar_vector& dvar_vector::operator/=(const dvariable& x) { return inPlace(*this, ew::VarScalar{x}, ew::quot); }
dvar_vector& dvar_vector::operator+=(double x) { return inPlace(*this, ew::ConstScalar{x}, ew::add); }
dvar_vector& dvar_vector::operator-=(double x) { return inPlace(*this, ew::ConstScalar{x}, ew::sub); }
dvar_vector& dvar_vector::operator*=(double x) { return inPlace(*this, ew::ConstScalar{x}, ew::mul); }
dvar_vector& dvar_vector::operator/=(double x) { return inPlace(*this, ew::ConstScalar{x}, ew::quot); }

void dvar_vector::fill_randn(long seed) { fillNormals(*this, seed); }
void dvar_vector::fill_seqadd(double base, double step) { fillSequence(*this, base, step); }

// ---- dvar_matrix, dvar3_array ------------------------------------------------------

dvar_matrix::dvar_matrix(const dmatrix& m) {
  allocateRows(m.indexmin(), m.indexmax());
  for (int i = m.indexmin(); i <= m.indexmax(); ++i) (*this)(i) = dvar_vector(m(i));
}

template <class M>
void dvar_matrix::assignRows(const M& o) {
  // An unallocated matrix takes o's row range and then its name; an allocated one with a different
  // range ends the program.
  if (!allocated_) {
    allocateRows(o.indexmin(), o.indexmax());
    applyName();
  } else if (o.indexmin() != lb_ || o.indexmax() != ub_) {
    fw::shapeError("matrix assignment", lb_, ub_, o.indexmin(), o.indexmax());
  }
  // Rows are assigned one at a time through the row type's own assignment.
  for (int i = lb_; i <= ub_; ++i) (*this)(i) = o(i);
}

dvar_matrix& dvar_matrix::operator=(const dvar_matrix& o) {
  if (this != &o) assignRows(o);
  return *this;
}

// The rvalue goes through copy assignment row by row, so nothing is taken from o.
dvar_matrix& dvar_matrix::operator=(dvar_matrix&& o) { return *this = static_cast<const dvar_matrix&>(o); }

dvar_matrix& dvar_matrix::operator=(const dmatrix& o) {
  assignRows(o);
  return *this;
}

dvar_matrix& dvar_matrix::operator=(double x) {
  // Each row takes x through its own scalar assignment, and each element of a dvar3_array below
  // does the same down to the rows.
  for (auto& r : *this) r = x;
  return *this;
}

dvar3_array& dvar3_array::operator=(double x) {
  for (auto& m : *this) m = x;
  return *this;
}

// Containers with arbitrary index ranges (styr..endyr, 1..nages), ragged rows
// and bounds checks. The shapes are shared by the constant kinds (dvector,
// dmatrix, d3_array, ivector, imatrix) and the differentiable kinds
// (dvar_vector, dvar_matrix, dvar3_array).
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

#include "fw_base.h"

namespace fw {

// The number of indices from lb to ub (none when ub is below lb), counted
// without overflow for any two integers.
inline std::size_t extent(int lb, int ub) { return ub >= lb ? std::size_t(std::int64_t(ub) - lb + 1) : 0u; }

// Two containers combined element by element: their index ranges must agree.
template <class A, class B>
void requireSameRange(const char* op, const A& a, const B& b) {
  if (a.indexmin() != b.indexmin() || a.indexmax() != b.indexmax()) [[unlikely]]
    shapeError(op, a.indexmin(), a.indexmax(), b.indexmin(), b.indexmax());
}

// Ends the run on index i outside c's range, naming c. Out of line, so that
// an index that is in range costs no load of the upper bound or the name
// (inline, gcc 12.2 at -O2 gave the model's files some 3 to 4 per cent more
// instructions).
template <class C>
[[noreturn, gnu::cold, gnu::noinline]] void outOfRange(const C& c, int i) {
  indexError(c.name(), i, c.indexmin(), c.indexmax());
}

// Where index i of container c, of n elements from lb, lies; an index
// outside the range ends the run. (i - lb counted modulo 2^32 is below n
// exactly for lb <= i <= ub: one comparison.)
template <class C>
std::size_t offset(const C& c, int i, int lb, std::size_t n) {
  const std::uint32_t k = std::uint32_t(i) - std::uint32_t(lb);
  if (k >= n) [[unlikely]]
    outOfRange(c, i);
  return k;
}

// A bound given either as one integer for every row or as a vector of
// integers, one per row (ragged rows).
template <class B>
int boundAt(const B& b, int i) {
  if constexpr (std::is_convertible_v<const B&, int>) {
    return int(b);
  } else {
    return int(b(i));
  }
}

// Asks a vector for storage whose elements the caller writes, every one,
// before anything reads them (the results of the vector operations).
struct Unfilled {};

// The elements live in one block from the per-thread pools (the element
// types are plain numbers and dvariables, copied as bytes).
template <class T>
class Vec {
 public:
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
  using value_type = T;

  Vec() = default;
  Vec(int lb, int ub) : Vec(lb, ub, Unfilled()) { zero(); }
  Vec(int lb, int ub, Unfilled)
      : p_(storage(extent(lb, ub))),
        n_(extent(lb, ub)),
        lb_(lb),
        ub_(ub),
        allocated_(true),
        class_(storageClass(n_)) {}
  // Over the index range of `shape` (of any element type).
  template <class U>
  Vec(const Vec<U>& shape, Unfilled)
      : p_(storage(shape.n_)),
        n_(shape.n_),
        lb_(shape.lb_),
        ub_(shape.ub_),
        allocated_(true),
        class_(storageClass(n_)) {}
  Vec(const Vec& o)
      : p_(storage(o.n_)),
        n_(o.n_),
        lb_(o.lb_),
        ub_(o.ub_),
        allocated_(o.allocated_),
        class_(o.class_),
        name_(o.name_) {
    std::copy(o.p_, o.p_ + n_, p_);
  }
  Vec(Vec&& o) noexcept
      : p_(std::exchange(o.p_, nullptr)),
        n_(std::exchange(o.n_, 0)),
        lb_(o.lb_),
        ub_(o.ub_),
        allocated_(o.allocated_),
        class_(o.class_),
        name_(o.name_) {}
  Vec& operator=(const Vec& o) {
    if (this == &o) return *this;
    if (n_ != o.n_) {
      release();
      take(o.n_);
    }
    std::copy(o.p_, o.p_ + n_, p_);
    lb_ = o.lb_;
    ub_ = o.ub_;
    allocated_ = o.allocated_;
    name_ = o.name_;
    return *this;
  }
  Vec& operator=(Vec&& o) noexcept {
    if (this == &o) return *this;
    release();
    p_ = std::exchange(o.p_, nullptr);
    n_ = std::exchange(o.n_, 0);
    lb_ = o.lb_;
    ub_ = o.ub_;
    allocated_ = o.allocated_;
    class_ = o.class_;
    name_ = o.name_;
    return *this;
  }
  ~Vec() {
    if (p_) poolFreeClass(p_, class_);
  }

  void allocate(int lb, int ub) {
    const std::size_t n = extent(lb, ub);
    if (n != n_) {
      release();
      take(n);
    }
    zero();
    lb_ = lb;
    ub_ = ub;
    allocated_ = true;
  }
  void deallocate() {
    release();
    lb_ = 1;
    ub_ = 0;
    allocated_ = false;
  }
  bool isAllocated() const { return allocated_; }

  int indexmin() const { return lb_; }
  int indexmax() const { return ub_; }
  int size() const { return int(n_); }

  T& operator()(int i) { return p_[offset(i)]; }
  const T& operator()(int i) const { return p_[offset(i)]; }
  T& operator[](int i) { return (*this)(i); }
  const T& operator[](int i) const { return (*this)(i); }

  void initialize() { zero(); }

  // Moves the index range so that it starts at `lb`; the elements stay.
  Vec& shift(int lb) {
    ub_ += lb - lb_;
    lb_ = lb;
    return *this;
  }

  T* begin() { return p_; }
  T* end() { return p_ + n_; }
  const T* begin() const { return p_; }
  const T* end() const { return p_ + n_; }

  const char* name() const { return name_; }
  void set_name(const char* name) { name_ = intern(name); }

 protected:
  std::size_t offset(int i) const { return fw::offset(*this, i, lb_, n_); }

  // Same index range as `o`, or `o`'s range when this one was never allocated.
  void matchShape(const char* op, int lb, int ub) {
    if (!allocated_) {
      allocate(lb, ub);
    } else if (lb != lb_ || ub != ub_) {
      shapeError(op, lb_, ub_, lb, ub);
    }
  }

  template <class U>
  friend class Vec;
  template <class V>
  friend class Mat;

  T* p_ = nullptr;
  std::size_t n_ = 0;
  int lb_ = 1;
  int ub_ = 0;
  bool allocated_ = false;
  std::int8_t class_ = 0;  // the pool's size class of p_ (pool::sizeClass)
  const char* name_ = nullptr;

 private:
  // Every element T() (a number 0, a constant dvariable 0): all bits 0.
  static_assert(std::bit_cast<std::array<unsigned char, sizeof(T)>>(T()) == std::array<unsigned char, sizeof(T)>{});
  void zero() {
    if (n_ != 0) std::memset(static_cast<void*>(p_), 0, n_ * sizeof(T));
  }
  // Storage of n elements (none for n = 0). The constructors take it in
  // their initialisers, so that no member is written twice.
  static T* storage(std::size_t n) { return n ? static_cast<T*>(poolAllocate(n * sizeof(T))) : nullptr; }
  static std::int8_t storageClass(std::size_t n) { return std::int8_t(pool::sizeClass(n * sizeof(T))); }
  void take(std::size_t n) {
    p_ = storage(n);
    n_ = n;
    class_ = storageClass(n);
  }
  void release() {
    if (p_) poolFreeClass(p_, class_);
    p_ = nullptr;
    n_ = 0;
  }
};

// Rows of vectors, each row with its own index range.
template <class V>
class Mat {
 public:
  using row_type = V;
  using elem_type = typename V::value_type;

  Mat() = default;
  template <class CL, class CU>
  Mat(int rl, int ru, const CL& cl, const CU& cu) {
    allocate(rl, ru, cl, cu);
  }

  // cl and cu: an integer, or an ivector giving each row its own bound.
  template <class CL, class CU>
  void allocate(int rl, int ru, const CL& cl, const CU& cu) {
    lb_ = rl;
    ub_ = ru;
    rows_.clear();
    if constexpr (std::is_convertible_v<const CL&, int> && std::is_convertible_v<const CU&, int>) {
      rows_.resize(extent(rl, ru));
      zeroRows(int(cl), int(cu));
    } else {
      rows_.reserve(extent(rl, ru));
      for (int i = rl; i <= ru; ++i) rows_.emplace_back(boundAt(cl, i), boundAt(cu, i));
    }
    n_ = rows_.size();
    allocated_ = true;
    applyName();
  }
  void allocate(int rl, int ru) { allocateRows(rl, ru); }
  bool isAllocated() const { return allocated_; }

  int indexmin() const { return lb_; }
  int indexmax() const { return ub_; }
  int rowmin() const { return lb_; }
  int rowmax() const { return ub_; }
  int rowsize() const { return int(rows_.size()); }
  int colmin() const { return rows_.empty() ? 1 : rows_.front().indexmin(); }
  int colmax() const { return rows_.empty() ? 0 : rows_.front().indexmax(); }

  V& operator()(int i) { return rows_[offset(*this, i, lb_, n_)]; }
  const V& operator()(int i) const { return rows_[offset(*this, i, lb_, n_)]; }
  V& operator[](int i) { return (*this)(i); }
  const V& operator[](int i) const { return (*this)(i); }
  elem_type& operator()(int i, int j) { return (*this)(i)(j); }
  const elem_type& operator()(int i, int j) const { return (*this)(i)(j); }

  void initialize() {
    for (auto& r : rows_) r.initialize();
  }

  V* begin() { return rows_.data(); }
  V* end() { return rows_.data() + rows_.size(); }
  const V* begin() const { return rows_.data(); }
  const V* end() const { return rows_.data() + rows_.size(); }

  const char* name() const { return name_; }
  void set_name(const char* name) {
    name_ = intern(name);
    applyName();
  }

 protected:
  void allocateRows(int rl, int ru) {
    lb_ = rl;
    ub_ = ru;
    rows_.assign(extent(rl, ru), V());
    n_ = rows_.size();
    allocated_ = true;
  }
  void applyName() {
    if (name_)
      for (auto& r : rows_) r.set_name(name_);
  }
  // Every row (each unallocated) cl..cu, its elements 0: the rows of one
  // index range, their size and size class worked out once.
  void zeroRows(int cl, int cu) {
    const std::size_t n = extent(cl, cu);
    for (V& r : rows_) {
      r.take(n);
      r.zero();
      r.lb_ = cl;
      r.ub_ = cu;
      r.allocated_ = true;
    }
  }

  std::vector<V, PoolAllocator<V>> rows_;
  std::size_t n_ = 0;  // rows_.size()
  int lb_ = 1;
  int ub_ = 0;
  bool allocated_ = false;
  const char* name_ = nullptr;
};

// Slices of matrices; rows and columns may differ from slice to slice.
template <class M>
class Arr3 {
 public:
  using slice_type = M;
  using row_type = typename M::row_type;
  using elem_type = typename M::elem_type;

  Arr3() = default;
  template <class RL, class RU, class CL, class CU>
  Arr3(int sl, int su, const RL& rl, const RU& ru, const CL& cl, const CU& cu) {
    allocate(sl, su, rl, ru, cl, cu);
  }

  // rl, ru: an integer or an ivector indexed by slice; cl, cu: an integer,
  // or an ivector indexed by slice (every row of the slice shares it).
  template <class RL, class RU, class CL, class CU>
  void allocate(int sl, int su, const RL& rl, const RU& ru, const CL& cl, const CU& cu) {
    lb_ = sl;
    ub_ = su;
    s_.assign(extent(sl, su), M());
    n_ = s_.size();
    for (int k = sl; k <= su; ++k)
      s_[std::size_t(k - sl)].allocate(boundAt(rl, k), boundAt(ru, k), boundAt(cl, k), boundAt(cu, k));
    allocated_ = true;
    applyName();
  }
  bool isAllocated() const { return allocated_; }

  int indexmin() const { return lb_; }
  int indexmax() const { return ub_; }
  int slicemin() const { return lb_; }
  int slicemax() const { return ub_; }

  M& operator()(int k) { return s_[offset(*this, k, lb_, n_)]; }
  const M& operator()(int k) const { return s_[offset(*this, k, lb_, n_)]; }
  M& operator[](int k) { return (*this)(k); }
  const M& operator[](int k) const { return (*this)(k); }
  row_type& operator()(int k, int i) { return (*this)(k)(i); }
  const row_type& operator()(int k, int i) const { return (*this)(k)(i); }
  elem_type& operator()(int k, int i, int j) { return (*this)(k)(i)(j); }
  const elem_type& operator()(int k, int i, int j) const { return (*this)(k)(i)(j); }

  void initialize() {
    for (auto& m : s_) m.initialize();
  }

  M* begin() { return s_.data(); }
  M* end() { return s_.data() + s_.size(); }
  const M* begin() const { return s_.data(); }
  const M* end() const { return s_.data() + s_.size(); }

  const char* name() const { return name_; }
  void set_name(const char* name) {
    name_ = intern(name);
    applyName();
  }

 protected:
  void applyName() {
    if (name_)
      for (auto& m : s_) m.set_name(name_);
  }

  std::vector<M, PoolAllocator<M>> s_;
  std::size_t n_ = 0;  // s_.size()
  int lb_ = 1;
  int ub_ = 0;
  bool allocated_ = false;
  const char* name_ = nullptr;
};

}  // namespace fw

class ivector : public fw::Vec<int> {
 public:
  using Vec::Vec;
  ivector& shift(int lb) {
    Vec::shift(lb);
    return *this;
  }
  ivector& operator=(int x) {
    std::fill(begin(), end(), x);
    return *this;
  }
};

class dvector : public fw::Vec<double> {
 public:
  using Vec::Vec;
  // A list of numbers in braces, as "{1.0e-4, 1.0e-4, 1.0e-6;}", indexed from 1.
  explicit dvector(const char* list);
  dvector& shift(int lb) {
    Vec::shift(lb);
    return *this;
  }
  dvector(const ivector& v);

  dvector& operator=(double x) {
    std::fill(begin(), end(), x);
    return *this;
  }
  dvector& operator+=(const dvector& o);
  dvector& operator-=(const dvector& o);
  dvector& operator+=(double x);
  dvector& operator-=(double x);
  dvector& operator*=(double x);
  dvector& operator/=(double x);

  // Standard normal numbers; the generator is reseeded from `seed` on every call.
  void fill_randn(long seed);
  void fill_seqadd(double base, double step);
};

class imatrix : public fw::Mat<ivector> {
 public:
  using Mat::Mat;
};

class dmatrix : public fw::Mat<dvector> {
 public:
  using Mat::Mat;
  dmatrix& operator=(double x) {
    for (auto& r : *this) r = x;
    return *this;
  }
};

class d3_array : public fw::Arr3<dmatrix> {
 public:
  using Arr3::Arr3;
};

inline bool allocated(const dvector& v) { return v.isAllocated(); }
inline bool allocated(const ivector& v) { return v.isAllocated(); }

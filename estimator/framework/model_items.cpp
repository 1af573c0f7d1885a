// Data items, working variables and estimated parameters: allocation,
// reading, the bound transforms and the .par lines.
#include <algorithm>
#include <cmath>
#include <iostream>
#include <ostream>
#include <vector>

#include "ad_comm.h"
#include "driver.h"
#include "internal.h"
#include "operations.h"

using fw::Pos;

namespace {
// All data items share this one reader, so values are taken in the order the allocate calls run; a
// call before ad_comm sets the reader ends the run.
fw::Reader& data() {
  if (!ad_comm::global_datafile) fw::fail("Error: data item read before the command line was taken (no ad_comm)");
  return *ad_comm::global_datafile;
}
}  // namespace

// ---- data items ----------------------------------------------------------------

template <>
double fw::readData<double>(const char* name, Pos pos) {
  return data().readDouble(name, pos);
}
template <>
int fw::readData<int>(const char* name, Pos pos) {
  return data().readInt(name, pos);
}

void data_int::allocate(const char* name) { v_ = data().readInt(name, Pos::none()); }
// Reads nothing, so the next data item takes the file's next value.
void data_int::allocate(int value, const char*) { v_ = value; }
void data_number::allocate(const char* name) { v_ = data().readDouble(name, Pos::none()); }

namespace {
template <class T, class V>
void readVector(V& v, int lb, int ub, const char* name) {
  std::vector<T> values;
  // The long long index lets ub = INT_MAX end the loop without overflow; lb 1 and ub 3 read
  // positions 1, 2 and 3.
  for (long long i = lb; i <= ub; ++i) values.push_back(fw::readData<T>(name, Pos::at(int(i))));
  v.allocate(lb, ub);
  v.set_name(name);
  std::copy(values.begin(), values.end(), v.begin());
}
}  // namespace

// The casts make v.allocate(lb, ub) inside readVector reach the base class's two-argument
// allocate, which this class's own allocate would otherwise hide.
void data_vector::allocate(int lb, int ub, const char* name) { readVector<double>(static_cast<dvector&>(*this), lb, ub, name); }
void data_ivector::allocate(int lb, int ub, const char* name) { readVector<int>(static_cast<ivector&>(*this), lb, ub, name); }

// ---- working and report variables -------------------------------------------------

void param_number::allocate(const char* name) {
  name_ = fw::intern(name);
  *this = 0.0;
}

void param_vector::allocate(int lb, int ub, const char* name) {
  dvar_vector::allocate(lb, ub);
  set_name(name);
}

void objective_function_value::allocate(const char* name) {
  param_number::allocate(name);
  slot_ = fw::declare(this);
}
// A copy registers at the original's slot, pointing that place at the copy.
objective_function_value::objective_function_value(const objective_function_value& o)
    : param_number(o), slot_(fw::placeCopy(o.slot_, this)) {}

void param_stddev_number::allocate(const char* name) {
  param_number::allocate(name);
  slot_ = fw::declare(this);
}
param_stddev_number::param_stddev_number(const param_stddev_number& o)
    : param_number(o), slot_(fw::placeCopy(o.slot_, this)) {}

void param_stddev_vector::allocate(int lb, int ub, const char* name) {
  param_vector::allocate(lb, ub, name);
  slot_ = fw::declare(this);
}
param_stddev_vector::param_stddev_vector(const param_stddev_vector& o)
    : param_vector(o), slot_(fw::placeCopy(o.slot_, this)) {}

// ---- the sine transform -------------------------------------------------------------

namespace fw {

// x = a + (b - a)(sin(yπ/2) + 1)/2
double boundedValue(double y, double a, double b) { return a + (b - a) * (std::sin(y * M_PI / 2.0) + 1.0) / 2.0; }
// dx/dy = (b - a)/2 · cos(yπ/2) · π/2
double boundedSlope(double y, double a, double b) { return (b - a) / 2.0 * std::cos(y * M_PI / 2.0) * M_PI / 2.0; }
// y = (2/π) asin(2(x - a)/(b - a) - 1), for a <= x <= b
double boundedInverse(double x, double a, double b) {
  // Rounding can push s just past ±1, where asin gives NaN, so it is clamped; x = a gives y = -1,
  // the midpoint gives 0 and x = b gives 1.
  double s = 2.0 * (x - a) / (b - a) - 1.0;
  s = std::max(-1.0, std::min(1.0, s));
  return std::asin(s) * 2.0 / M_PI;
}

}  // namespace fw

namespace {

// A start value outside its bounds, or on one (where the transform has no
// slope, so the minimiser could never move it), is moved just inside them.
double insideBounds(double x, double a, double b, const char* name, int index, bool vector) {
  // Strict comparisons, so a value on a bound counts as outside: with a = 0 and b = 5, x = 0
  // becomes 0.000005 and x = 7 becomes 4.999995.
  if (x > a && x < b) return x;
  const double moved = x <= a ? a + 1e-6 * (b - a) : b - 1e-6 * (b - a);
  std::cerr << "Warning: the start value " << x << " of " << name;
  if (vector) std::cerr << "(" << index << ")";
  std::cerr << " is not inside its bounds " << a << " to " << b << "; " << moved << " is used" << std::endl;
  return moved;
}

dvariable boundedNode(const dvariable& y, double a, double b) {
  // fw::node gets the value and the slope dx/dy at y.v, together with y, so derivatives of x reach
  // y.
  return fw::node(fw::boundedValue(y.v, a, b), y, fw::boundedSlope(y.v, a, b));
}

template <class V>
void writeVectorLine(std::ostream& os, const V& v) {
  // One line per vector or matrix row, through the container's own stream output.
  os << v << '\n';
}

}  // namespace

// ---- estimated parameters ---------------------------------------------------------------

bool initial_params::is_active() const {
  const int cp = current_phase();
  // A negative phase is never active, and nothing is active before phase 1; a parameter of phase 2
  // is inactive in phase 1 and active from phase 2 on.
  return phase_ >= 0 && phase_ <= cp && cp >= 1;
}

bool active(const initial_params& p) { return p.is_active(); }

adstring initial_params::get_reportfile_name() {
  const int phase = current_phase();
  // With a last phase of 20, phase 3 gives ".r03" and phase 12 gives ".r12"; phases 20 and above
  // give ".rep".
  if (phase >= fw::lastPhase()) return ".rep";
  char buf[16];
  std::snprintf(buf, sizeof buf, phase < 10 ? ".r0%d" : ".r%d", phase);
  return buf;
}

initial_params::initial_params(const initial_params& o)
    : name_(o.name_), phase_(o.phase_), slot_(fw::placeCopy(o.slot_, this)) {}

void initial_params::declare(const char* name, int phase) {
  name_ = fw::intern(name);
  phase_ = phase;
  // Registering comes first; the start values then come from the shared parameter-file reader, in
  // declaration order, or from the default.
  slot_ = fw::declare(this);
  if (ad_comm::global_parfile)
    read_start(*ad_comm::global_parfile);
  else
    set_default();
}

// number, unbounded

void param_init_number::allocate(int phase, const char* name) { declare(name, phase); }
// Unbounded: the minimiser's variable is the value itself, so copying and setting are plain copies
// and sd_rows reports slope 1.
void param_init_number::copy_value_to_vector(double* y) { y[0] = v; }
void param_init_number::set_value(const dvariable* y, dvariable&) { dvariable::operator=(y[0]); }
void param_init_number::read_start(fw::Reader& pin) { *this = pin.readDouble(label(), Pos::none()); }
void param_init_number::set_default() { *this = 0.0; }
void param_init_number::write_par(std::ostream& os) const { os << "# " << label() << ":\n" << v << '\n'; }
void param_init_number::sd_rows(const double*, std::vector<fw::ParamRow>& rows) const {
  rows.push_back({label(), v, 1.0});
}

// number, bounded

void param_init_bounded_number::allocate(double minb, double maxb, int phase, const char* name) {
  minb_ = minb;
  maxb_ = maxb;
  declare(name, phase);
}
// The moved value is stored back before the inversion, so the parameter and its unbounded start
// agree; with bounds 0 and 10, a start of 10 becomes 9.99999.
void param_init_bounded_number::copy_value_to_vector(double* y) {
  *this = insideBounds(v, minb_, maxb_, label(), 0, false);
  y[0] = fw::boundedInverse(v, minb_, maxb_);
}
void param_init_bounded_number::set_value(const dvariable* y, dvariable&) {
  dvariable::operator=(boundedNode(y[0], minb_, maxb_));
}
void param_init_bounded_number::read_start(fw::Reader& pin) { *this = pin.readDouble(label(), Pos::none()); }
// The midpoint maps to y = 0, where the transform's slope is largest; bounds 0.001 and 5 give
// 2.5005.
void param_init_bounded_number::set_default() { *this = (minb_ + maxb_) / 2.0; }
void param_init_bounded_number::write_par(std::ostream& os) const { os << "# " << label() << ":\n" << v << '\n'; }
void param_init_bounded_number::sd_rows(const double* y, std::vector<fw::ParamRow>& rows) const {
  rows.push_back({label(), v, fw::boundedSlope(y[0], minb_, maxb_)});
}

// vector, unbounded

void param_init_vector::allocate(int lb, int ub, int phase, const char* name) {
  // Storage is taken before declare, which fills the elements from the parameter file or the
  // default.
  dvar_vector::allocate(lb, ub);
  set_name(name);
  declare(name, phase);
}
void param_init_vector::copy_value_to_vector(double* y) {
  // Elements go out in index order; set_value and sd_rows walk y in the same order, so y must hold
  // size_count() entries.
  for (const auto& x : *this) *y++ = x.v;
}
void param_init_vector::set_value(const dvariable* y, dvariable&) {
  for (auto& x : *this) x = *y++;
}
void param_init_vector::read_start(fw::Reader& pin) {
  for (int i = indexmin(); i <= indexmax(); ++i) (*this)(i) = pin.readDouble(label(), Pos::at(i));
}
void param_init_vector::set_default() { initialize(); }
void param_init_vector::write_par(std::ostream& os) const {
  os << "# " << label() << ":\n";
  writeVectorLine(os, *this);
}
void param_init_vector::sd_rows(const double*, std::vector<fw::ParamRow>& rows) const {
  for (const auto& x : *this) rows.push_back({label(), x.v, 1.0});
}

// vector, bounded

void param_init_bounded_vector::allocate(int lb, int ub, double minb, double maxb, int phase, const char* name) {
  dvar_vector::allocate(lb, ub);
  set_name(name);
  minb_ = minb;
  maxb_ = maxb;
  declare(name, phase);
}
void param_init_bounded_vector::copy_value_to_vector(double* y) {
  for (int i = indexmin(); i <= indexmax(); ++i) {
    dvariable& x = (*this)(i);
    // Each element is checked on its own, and the warning names it by its index.
    x = insideBounds(x.v, minb_, maxb_, label(), i, true);
    *y++ = fw::boundedInverse(x.v, minb_, maxb_);
  }
}
void param_init_bounded_vector::set_value(const dvariable* y, dvariable&) {
  for (auto& x : *this) x = boundedNode(*y++, minb_, maxb_);
}
void param_init_bounded_vector::read_start(fw::Reader& pin) {
  for (int i = indexmin(); i <= indexmax(); ++i) (*this)(i) = pin.readDouble(label(), Pos::at(i));
}
void param_init_bounded_vector::set_default() { *this = (minb_ + maxb_) / 2.0; }
void param_init_bounded_vector::write_par(std::ostream& os) const {
  os << "# " << label() << ":\n";
  writeVectorLine(os, *this);
}
void param_init_bounded_vector::sd_rows(const double* y, std::vector<fw::ParamRow>& rows) const {
  // Each element's slope is taken at its own unbounded value, with y advancing in step with the
  // elements.
  for (const auto& x : *this) rows.push_back({label(), x.v, fw::boundedSlope(*y++, minb_, maxb_)});
}

// dev vector: the elements minus their mean; 10000 mean² as a penalty.
void param_init_bounded_dev_vector::set_value(const dvariable* y, dvariable& penalty) {
  // The bounded transform comes first, then the mean of the bounded values is taken: elements 1, 2
  // and 6 have mean 3, become -2, -1 and 3, and add 10000 × 9 = 90000 to the penalty.
  param_init_bounded_vector::set_value(y, penalty);
  // An empty vector has no mean, so it is left as set and adds no penalty.
  if (size() == 0) return;
  const dvariable m = mean(static_cast<const dvar_vector&>(*this));
  for (auto& x : *this) x = x - m;
  penalty += 10000.0 * square(m);
}

// matrix, unbounded, ragged rows allowed

int param_init_matrix::size_count() const {
  // Row sizes are summed, so ragged rows count exactly: rows of 3 and 5 elements give 8.
  int n = 0;
  for (const auto& r : *this) n += r.size();
  return n;
}
void param_init_matrix::copy_value_to_vector(double* y) {
  // Row by row, each row in column order; set_value, read_start, write_par and sd_rows use the
  // same order.
  for (const auto& r : *this)
    for (const auto& x : r) *y++ = x.v;
}
void param_init_matrix::set_value(const dvariable* y, dvariable&) {
  for (auto& r : *this)
    for (auto& x : r) x = *y++;
}
void param_init_matrix::read_start(fw::Reader& pin) {
  // Each row's own column bounds are used, so ragged rows read only their own elements, each at
  // position (i, j).
  for (int i = indexmin(); i <= indexmax(); ++i)
    for (int j = (*this)(i).indexmin(); j <= (*this)(i).indexmax(); ++j)
      (*this)(i, j) = pin.readDouble(label(), Pos::at(i, j));
}
void param_init_matrix::set_default() { initialize(); }
void param_init_matrix::write_par(std::ostream& os) const {
  os << "# " << label() << ":\n";
  for (const auto& r : *this) writeVectorLine(os, r);
}
void param_init_matrix::sd_rows(const double*, std::vector<fw::ParamRow>& rows) const {
  for (const auto& r : *this)
    for (const auto& x : r) rows.push_back({label(), x.v, 1.0});
}

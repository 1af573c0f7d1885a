// Arithmetic and functions on vectors and matrices. Vector results keep the
// index range of their (first) vector argument; two vectors combined element
// by element must share their index range. Differentiable results record one
// tape node per element (sum, dot products, norms and matrix rows record a
// single node over all their arguments).
#pragma once

#include <iosfwd>

#include "dvar_containers.h"
#include "linalg.h"

// ---- constant vectors -------------------------------------------------------
dvector operator+(const dvector& a, const dvector& b);
dvector operator-(const dvector& a, const dvector& b);
dvector operator-(const dvector& a);
dvector operator+(const dvector& a, double b);
dvector operator+(double a, const dvector& b);
dvector operator-(const dvector& a, double b);
dvector operator-(double a, const dvector& b);
dvector operator*(double a, const dvector& b);
dvector operator*(const dvector& a, double b);
dvector operator/(const dvector& a, double b);
// Element i is a / b(i); a zero element gives an infinity or NaN.
dvector operator/(double a, const dvector& b);
// The ranges must match; two empty vectors give 0.
double operator*(const dvector& a, const dvector& b);  // inner product
// Indexed by m's row range; each row's range must equal v's.
dvector operator*(const dmatrix& m, const dvector& v);
// a's column range must equal b's row range; the result has a's rows and b's columns.
dmatrix operator*(const dmatrix& a, const dmatrix& b);
dvector elem_prod(const dvector& a, const dvector& b);
dvector elem_div(const dvector& a, const dvector& b);
dvector exp(const dvector& a);
dvector log(const dvector& a);
dvector sqrt(const dvector& a);
dvector square(const dvector& a);
dvector pow(const dvector& a, double u);
// Values above 60 use the scalar mfexp; all others use the plain exponential.
dvector mfexp(const dvector& a);
// Element i is a(i+1) - a(i); fails when a has fewer than 2 elements.
dvector first_difference(const dvector& a);
double sum(const dvector& a);
// An empty vector gives NaN.
double mean(const dvector& a);
double norm(const dvector& a);
double norm2(const dvector& a);
// Fails on an empty vector; the first of equal maxima is returned.
double max(const dvector& a);
double min(const dvector& a);
// Fails when the total is outside the range of int.
int sum(const ivector& a);
int max(const ivector& a);
int min(const ivector& a);
double sum(const dmatrix& m);
double norm2(const dmatrix& m);
dvector column(const dmatrix& m, int j);
dvector extract_row(const dmatrix& m, int i);
// Rows of the result span the argument's columns and the other way round.
dmatrix trans(const dmatrix& m);
// A square matrix over lb..ub with 1 on the diagonal.
dmatrix identity_matrix(int lb, int ub);
// Each int element is converted to double; the ranges must match.
dvector operator+(const dvector& a, const ivector& b);
dvector elem_prod(const dvector& a, const ivector& b);

// ---- differentiable vectors -------------------------------------------------
dvar_vector operator+(const dvar_vector& a, const dvar_vector& b);
dvar_vector operator+(const dvar_vector& a, const dvector& b);
dvar_vector operator+(const dvector& a, const dvar_vector& b);
dvar_vector operator-(const dvar_vector& a, const dvar_vector& b);
dvar_vector operator-(const dvar_vector& a, const dvector& b);
dvar_vector operator-(const dvector& a, const dvar_vector& b);
dvar_vector operator-(const dvar_vector& a);
// The scalar is the same operand of every element, so these overloads make no range check.
dvar_vector operator+(const dvar_vector& a, const dvariable& b);
dvar_vector operator+(const dvariable& a, const dvar_vector& b);
dvar_vector operator-(const dvar_vector& a, const dvariable& b);
dvar_vector operator-(const dvariable& a, const dvar_vector& b);
dvar_vector operator+(const dvar_vector& a, double b);
dvar_vector operator+(double a, const dvar_vector& b);
dvar_vector operator-(const dvar_vector& a, double b);
dvar_vector operator-(double a, const dvar_vector& b);
dvar_vector operator+(const dvector& a, const dvariable& b);
dvar_vector operator-(const dvector& a, const dvariable& b);
dvar_vector operator-(const dvariable& a, const dvector& b);
dvar_vector operator*(const dvariable& a, const dvar_vector& b);
dvar_vector operator*(const dvar_vector& a, const dvariable& b);
dvar_vector operator*(double a, const dvar_vector& b);
dvar_vector operator*(const dvar_vector& a, double b);
dvar_vector operator*(const dvariable& a, const dvector& b);
dvar_vector operator*(const dvector& a, const dvariable& b);
// The reciprocal of b is recorded once and then multiplies each element.
dvar_vector operator/(const dvar_vector& a, const dvariable& b);
dvar_vector operator/(const dvar_vector& a, double b);
dvar_vector operator/(const dvector& a, const dvariable& b);
dvar_vector operator/(const dvariable& a, const dvar_vector& b);
dvar_vector operator/(double a, const dvar_vector& b);
// One node with up to 2n arguments, its partials being the other vector's values.
dvariable operator*(const dvar_vector& a, const dvar_vector& b);  // inner product
dvariable operator*(const dvar_vector& a, const dvector& b);
dvariable operator*(const dvector& a, const dvar_vector& b);
// One reduction node per row, each row's range matching v's.
dvar_vector operator*(const dvar_matrix& m, const dvar_vector& v);
dvar_vector operator*(const dvar_matrix& m, const dvector& v);
dvar_vector operator*(const dmatrix& m, const dvar_vector& v);
dvar_vector elem_prod(const dvar_vector& a, const dvar_vector& b);
dvar_vector elem_prod(const dvar_vector& a, const dvector& b);
dvar_vector elem_prod(const dvector& a, const dvar_vector& b);
dvar_vector elem_prod(const dvar_vector& a, const ivector& b);
dvar_vector elem_div(const dvar_vector& a, const dvar_vector& b);
dvar_vector elem_div(const dvar_vector& a, const dvector& b);
dvar_vector elem_div(const dvector& a, const dvar_vector& b);
dvar_vector exp(const dvar_vector& a);
dvar_vector log(const dvar_vector& a);
// While recording, each element equal to zero calls sqrtAtZero before any element is recorded.
dvar_vector sqrt(const dvar_vector& a);
dvar_vector square(const dvar_vector& a);
dvar_vector pow(const dvar_vector& a, double u);
// The exponent variable is the second operand of every element.
dvar_vector pow(const dvar_vector& a, const dvariable& u);
// The vector form uses only the upper continuation: exp(x) below 60.
dvar_vector mfexp(const dvar_vector& a);
// Element i is a(i+1) - a(i), over indexmin..indexmax-1; at least 2 elements.
dvar_vector first_difference(const dvar_vector& a);
// One node with partial 1 for each live element.
dvariable sum(const dvar_vector& a);
// One node with partial 1/n for each live element; an empty vector gives NaN.
dvariable mean(const dvar_vector& a);
// Euclidean norm; 0 (a constant) for a zero vector.
dvariable norm(const dvar_vector& a);
// One node with partial 2x(i) for each live element.
dvariable norm2(const dvar_vector& a);  // sum of squares
// Returns the largest element itself, the first of equal ones, so no node is recorded; fails on an
// empty vector.
dvariable max(const dvar_vector& a);
dvariable min(const dvar_vector& a);
// Values only, over the same index range, with no tape entry.
dvector value(const dvar_vector& a);

// ---- differentiable matrices ------------------------------------------------
dvariable sum(const dvar_matrix& m);
dvariable norm2(const dvar_matrix& m);
// The row ranges are checked here and each row's column range by the vector form.
dvar_matrix elem_prod(const dvar_matrix& a, const dvar_matrix& b);
dvar_matrix elem_prod(const dvar_matrix& a, const dmatrix& b);
dvar_matrix elem_div(const dvar_matrix& a, const dvar_matrix& b);
dvar_matrix exp(const dvar_matrix& a);
dvar_matrix mfexp(const dvar_matrix& a);
dvar_matrix log(const dvar_matrix& a);
// Each row is scaled by the same factor through the vector forms.
dvar_matrix operator*(double a, const dvar_matrix& m);
dvar_matrix operator*(const dvariable& a, const dvar_matrix& m);
dvar_matrix operator+(const dvar_matrix& a, const dvar_matrix& b);
dvar_matrix operator-(const dvar_matrix& a, const dvar_matrix& b);
dvar_vector column(const dvar_matrix& m, int j);
dvar_vector extract_row(const dvar_matrix& m, int i);
// Values only, row by row, with no tape entry.
dmatrix value(const dvar_matrix& m);
d3_array value(const dvar3_array& a);

// ---- stream output ----------------------------------------------------------
// A vector writes one blank before each element; a matrix writes one line per
// row, without a line end after the last row; numbers use the stream's format.
std::ostream& operator<<(std::ostream& os, const dvector& v);
// Integer elements are written by the stream for each element.
std::ostream& operator<<(std::ostream& os, const ivector& v);
// Writes the elements' values only, through the same fast path as constant vectors.
std::ostream& operator<<(std::ostream& os, const dvar_vector& v);
std::ostream& operator<<(std::ostream& os, const dmatrix& m);
std::ostream& operator<<(std::ostream& os, const imatrix& m);
std::ostream& operator<<(std::ostream& os, const dvar_matrix& m);
std::ostream& operator<<(std::ostream& os, const d3_array& a);
std::ostream& operator<<(std::ostream& os, const dvar3_array& a);

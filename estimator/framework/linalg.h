// Matrix decompositions of the model's matrices (through Eigen).
#pragma once

#include "dvar_containers.h"

// Lower-triangular L with m = L Lᵀ. A matrix that is not positive definite
// ends the run: "Error matrix not positive definite in choleski_decomp".
dmatrix choleski_decomp(const dmatrix& m);
// Whether choleski_decomp of m succeeds, asked without ending the run.
bool is_positive_definite(const dmatrix& m);
// Values only: the factor is a constant.
dvar_matrix choleski_decomp(const dvar_matrix& m);
dmatrix inv(const dmatrix& m);
double det(const dmatrix& m);

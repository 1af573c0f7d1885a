// The report file of an estimation phase: the estimates, predictions,
// residuals, likelihood components and reference quantities of the model in
// labelled blocks, in the order, wording and line counts that the desktop
// program's result readers rely on.
#pragma once

#include <iosfwd>
#include <string>

class model_parameters;

// Writes every block of the report for the model's current values.
void write_report(std::ostream& os, const model_parameters& m);

// Writes the report file `path` whole. When it cannot be written: a message
// on standard error, no file, and false.
bool write_report_file(const std::string& path, const model_parameters& m);

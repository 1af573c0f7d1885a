/*
 * Reads the toy data in file order, allocates mu, dev, sel and fixed with their bounds and phases
 * plus derived report quantities, and evaluates an objective made of quadratic pulls toward data
 * values. report writes the phase, estimates, active flags and gradients; final_calcs writes only
 * the phase.
 */
#include "toy_model.h"

model_data::model_data(int argc, char* argv[]) : ad_comm(argc, argv) {
  nrow.allocate("nrow");
  ncol.allocate(1, nrow, "ncol");
  m0.allocate("m0");
  s_mu.allocate("s_mu");
  ndev.allocate("ndev");
  d.allocate(1, ndev, "d");
  s_d.allocate("s_d");
  t.allocate(1, nrow, 1, ncol, "t");
  s_t.allocate("s_t");
  c.allocate("c");
  s_c.allocate("s_c");
  flat.allocate("flat");
  phase_sel.allocate("phase_sel");
  phase_mu.allocate("phase_mu");
  f_const.allocate("f_const");
}

model_parameters::model_parameters(int sz, int argc, char* argv[])
    : model_data(argc, argv), function_minimizer(sz) {
  initializationfunction();
  mu.allocate(0.0, 3.0, phase_mu, "mu");
  // dev always enters in phase 2, while mu and sel take their phases from the data.
  dev.allocate(1, ndev, -5.0, 5.0, 2, "dev");
  // sel takes the ragged shape of t, so element (i, j) lines up with t(i, j) in userfunction.
  sel.allocate(1, nrow, 1, ncol, phase_sel, "sel");
  fixed.allocate(-1.0, 1.0, -1, "fixed");
  work.allocate(1, ndev, "work");
  musel.allocate("mu_plus_sel");
  devc.allocate(1, ndev, "devc");
  fixed_copy.allocate("fixed_copy");
  f.allocate("f");
}

void model_parameters::set_runtime() {
  dvector temp("{1.0e-9, 1.0e-9, 1.0e-10;}");
  convergence_criteria.allocate(temp.indexmin(), temp.indexmax());
  convergence_criteria = temp;
}

void model_parameters::userfunction() {
  f = f_const;
  f += 0.5 * square(mu - m0) / (s_mu * s_mu);
  work = dev - d;
  f += 0.5 * norm2(work) / (s_d * s_d);
  // With flat == 1 the last element of the last row is left out of this sum, so unless it is
  // sel(1,1), which also enters the c term below, f does not depend on it.
  for (int i = 1; i <= nrow; ++i)
    for (int j = 1; j <= ncol(i); ++j)
      if (!(flat == 1 && i == nrow && j == ncol(nrow))) f += 0.5 * square(sel(i, j) - t(i, j)) / (s_t * s_t);
  // Only the sum mu + sel(1,1) is pulled toward c, the sum musel reports: mu 1, sel(1,1) 0.5, c 2
  // and s_c 0.5 add 0.5 * 0.25 / 0.25 = 0.5 to f.
  f += 0.5 * square(mu + sel(1, 1) - c) / (s_c * s_c);
  musel = mu + sel(1, 1);
  devc = dev;
  fixed_copy = fixed;
}

void model_parameters::report(const dvector& gradients) {
  // The file name is the program name followed by the report file name, and each call rewrites the
  // file.
  ofstream report((char*)(adprogram_name + initial_params::get_reportfile_name()));
  report << "phase " << current_phase() << endl;
  report << "mu " << mu << endl;
  report << "dev" << dev << endl;
  report << "sel" << endl << sel << endl;
  report << "fixed " << fixed << endl;
  report << "active " << active(mu) << active(dev) << active(sel) << active(fixed) << endl;
  report << "gradients" << gradients << endl;
}

void model_parameters::final_calcs() {
  ofstream out("final_calcs.txt");
  out << "phase " << current_phase() << endl;
}


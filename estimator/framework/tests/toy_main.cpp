/*
 * Sets the framework's buffer sizes and flags, then builds the toy model and runs its estimation
 * with iprint 10.
 */
#include "toy_model.h"

int main(int argc, char* argv[]) {
  arrmblsize = 10000000;
  gradient_structure::set_GRADSTACK_BUFFER_SIZE(10000000);
  gradient_structure::set_NO_DERIVATIVES();
  gradient_structure::set_YES_SAVE_VARIABLES_VALUES();
  model_parameters mp(arrmblsize, argc, argv);
  mp.iprint = 10;
  mp.computations(argc, argv);
  return 0;
}

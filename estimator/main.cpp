// tervane: estimates the assessment model of one case.
//
//   tervane -ind case.dat -ainp case.pin
#include "estimator/model.h"

int main(int argc, char* argv[]) {
  arrmblsize = 10000000;
  gradient_structure::set_GRADSTACK_BUFFER_SIZE(10000000);
  gradient_structure::set_CMPDIF_BUFFER_SIZE(50000000);
  gradient_structure::set_NUM_DEPENDENT_VARIABLES(20000);
  gradient_structure::set_NO_DERIVATIVES();
  gradient_structure::set_YES_SAVE_VARIABLES_VALUES();
  auto* model = new model_parameters(arrmblsize, argc, argv);
  model->iprint = 10;
  model->preliminary_calculations();
  model->computations(argc, argv);
  delete model;
  return 0;
}

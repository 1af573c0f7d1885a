#pragma once

#include <QStringList>

namespace shell {
class App;
}

namespace casefiles {

// The case's parameter input file (version 1.4) as lines, without line
// ends: three header lines naming the file ParamFileName, then the
// estimator's 18 parameters in its declaration order, each after its
// comment lines. The values come from the parameter window; a block whose
// parameter the model choices of the input-data window do not estimate
// holds fixed placeholders sized by the case (the estimator reads every
// block whatever the choices). The ragged selectivity matrices take their
// row lengths from the ages to estimate per period and per survey; the
// annual matrix its width from period 1's count (txtFishSelAge while it is
// shown). A value that is empty or holds a blank raises a run-time error
// naming its parameter, as does a cell the loops ask for that the grid lacks.
QStringList ParameterFileLines(shell::App& app);

}  // namespace casefiles

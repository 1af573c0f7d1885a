#pragma once

#include <QString>

namespace casefiles::testing {

// The save questions of the input windows, as their closes and the commands
// that would replace what they hold ask them.
inline const QString InputQuestion = QStringLiteral(
    "Save Input Files Now?\r\n\r\nAny Windows With Plots Will Be Closed.\r\nTo Cancel Action, Click Cancel.");
inline const QString PinQuestion = QStringLiteral(
    "Save Parameter Input File Now?\r\n\r\nAny Windows With Plots Will Be Closed.\r\nTo Cancel Action, Click Cancel.");

}  // namespace casefiles::testing

#pragma once

#include "desktop/app/app.h"

namespace shell {

// What the program hands its App: the result charts and the case files, the
// floors the code below them reaches through the App. The program's main
// builds its App with them, and so do the test fixture and the fuzz,
// picture and bench harnesses: `shell::App app(services, shell::programFloors());`
UpperFloors programFloors();

}  // namespace shell

// The Hessian of the minimised value at the estimate, by differences of the
// gradient.
#pragma once

#include <Eigen/Dense>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class function_minimizer;

namespace fw {

// Row i: Richardson's combination of the central differences of the
// gradient in direction i with the steps 1e-5 and 1e-6; then symmetrised.
// The rows are shared out between this thread, on the model itself, and
// worker threads, each on a copy of the model it makes itself when the model
// can be copied (clone_for_thread). The result does not depend on the
// threads. `alongside`, when given, runs on this thread with the model
// before this thread takes rows (the helpers copy a copy of the model made
// before it runs). `threads`:
// how many threads share the rows, this one included; 0, as many as the
// machine has free (hessianThreads).
Eigen::MatrixXd hessian(function_minimizer& m, const std::vector<double>& y,
                        const std::function<void()>& alongside = {}, std::size_t threads = 0);

// How many threads share the Hessian's `rows`: one for each core this
// process may run on (`cores`) that the other runnable tasks of the machine
// (`othersRunning`) leave free, at least the calling thread, and no more
// than a thread for every 4 rows. On a busy machine the rows stay on the
// calling thread, which is then no slower than the run would be on one
// thread; helpers would only wait for cores and make the others wait.
std::size_t hessianThreads(std::size_t rows, unsigned cores, unsigned othersRunning);

// The cores this process may run on (its affinity mask).
unsigned allowedCores();
// The tasks of the machine that are runnable now besides the calling thread,
// from /proc/loadavg or a line of it; 0 when it cannot be read.
unsigned othersRunning();
unsigned othersRunning(const std::string& loadavg);

}  // namespace fw

// The runner of the cases on a pseudo-terminal.
#include "runner_options.hpp"
#include "terminal_cases.hpp"

namespace ragozo::e2e {

void register_tests(const RunnerOptions& options) {
  register_dialogue_tests(options);
  register_lifecycle_tests(options);
  register_input_tests(options);
  register_resize_tests(options);
  register_caller_tests(options);
}

}  // namespace ragozo::e2e

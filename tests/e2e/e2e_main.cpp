// The entry of both end-to-end runners: GoogleTest's flags first, then the
// runner's own (see runner_options.hpp).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runner_options.hpp"

#ifndef RAGOZO_E2E_PROGRAM
#error "RAGOZO_E2E_PROGRAM must name the program the runner drives by default"
#endif
#ifndef RAGOZO_E2E_CASES
#define RAGOZO_E2E_CASES ""
#endif

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ragozo::e2e::RunnerOptions defaults;
  defaults.command = {RAGOZO_E2E_PROGRAM};
  defaults.cases = RAGOZO_E2E_CASES;
  const auto options =
      ragozo::e2e::parse_runner_options(std::vector<std::string>(argv + 1, argv + argc), defaults);
  if (!options) {
    return 2;
  }
  ragozo::e2e::register_tests(*options);
  return RUN_ALL_TESTS();
}

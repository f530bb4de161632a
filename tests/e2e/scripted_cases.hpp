// The groups of scripted tests besides the case file, each registered by its
// own file.
#pragma once

#include "runner_options.hpp"

namespace ragozo::e2e {

// Pipes as callers leave them, and output that cannot be written.
void register_stream_tests(const RunnerOptions& options);

}  // namespace ragozo::e2e

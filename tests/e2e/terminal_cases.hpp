// The groups of terminal cases, each registered by its own file.
#pragma once

#include "runner_options.hpp"

namespace ragozo::e2e {

// Typing the answers: echo, editing, wrapping and the line's capacity.
void register_dialogue_tests(const RunnerOptions& options);
// Ways the run ends or pauses: keys, error stops, signals and hangups, and
// the terminal's modes afterwards.
void register_lifecycle_tests(const RunnerOptions& options);
// Resizing the terminal while an answer is typed.
void register_resize_tests(const RunnerOptions& options);
// Keys split across reads, keys ending in unusual bytes, the erase character.
void register_input_tests(const RunnerOptions& options);
// A job in the background, Ctrl+D, dumb and non-blocking terminals.
void register_caller_tests(const RunnerOptions& options);

}  // namespace ragozo::e2e

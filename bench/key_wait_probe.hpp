// Runs the program on a pseudo-terminal, answers its three questions and
// measures the processor time it uses while it waits for the final key.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace ragozo::bench {

struct KeyWaitUsage {
  long ticks = 0;            // utime + stime gained during the wait, in clock ticks
  long long on_cpu_ns = -1;  // scheduler's run time gained during the wait; -1 if unknown
  bool completed = false;    // the dialogue finished and the key ended it with status 0
  std::string problem;       // what went wrong when not completed
};

// answers: typed one after another, each followed by Enter, each once the
// program's output has reached the matching prompt in `prompts`.
// result: text the output shows once the result line is written.
KeyWaitUsage probe_key_wait(const std::string& program, const std::vector<std::string>& prompts,
                            const std::vector<std::string>& answers, const std::string& result,
                            std::chrono::milliseconds wait);

}  // namespace ragozo::bench

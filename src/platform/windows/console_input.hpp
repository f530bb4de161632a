// The console input buffer as records, read with the console input
// functions.
#pragma once

#include <windows.h>

#include "platform/windows/console_events.hpp"

namespace ragozo::windows {

class ConsoleInput final : public InputRecords {
 public:
  explicit ConsoleInput(HANDLE input) : input_(input) {}

  std::optional<InputRecord> take() override;
  std::optional<InputRecord> peek(TimePoint deadline) override;

 private:
  HANDLE input_;
};

}  // namespace ragozo::windows

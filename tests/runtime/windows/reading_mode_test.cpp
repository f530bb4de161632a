#include "runtime/windows/reading_mode.hpp"

#include <gtest/gtest.h>

namespace ragozo {
namespace {

namespace mode = windows::input_mode;

// Whatever mode a previous program left, reading sets the same three flags
// and keeps the rest (echo, line input, quick edit, mouse input...).
TEST(WindowsReadingMode, SetsItsFlagsAndKeepsTheRest) {
  constexpr std::uint32_t kLineEchoQuickEdit = 0x0002 | 0x0004 | 0x0040 | 0x0080;
  struct Case {
    std::uint32_t inherited;
    std::uint32_t reading;
  };
  for (const Case& c : {
           Case{0, mode::kProcessedInput | mode::kWindowInput},
           Case{mode::kVirtualTerminalInput, mode::kProcessedInput | mode::kWindowInput},
           Case{kLineEchoQuickEdit | mode::kProcessedInput,
                kLineEchoQuickEdit | mode::kProcessedInput | mode::kWindowInput},
           Case{kLineEchoQuickEdit | mode::kVirtualTerminalInput | 0x0010,
                kLineEchoQuickEdit | 0x0010 | mode::kProcessedInput | mode::kWindowInput},
       }) {
    EXPECT_EQ(windows::reading_mode(c.inherited), c.reading) << std::hex << c.inherited;
  }
}

}  // namespace
}  // namespace ragozo

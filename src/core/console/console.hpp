// The thin console layer: everything the program does with the platform goes
// through this interface. Texts are code page 852 on this side; they are
// converted to the encoding the platform chose on the way out.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ragozo {

// Where answer lines come from.
class LineSource {
 public:
  virtual ~LineSource() = default;
  // The next answer line in code page 852: its characters (at most 254),
  // without the line end. At end of input the characters read so far, and
  // std::nullopt once nothing at all is left.
  virtual std::optional<std::string> read_line() = 0;
};

class Console : public LineSource {
 public:
  // The most characters one answer line holds; further keys are dropped.
  static constexpr std::size_t kLineCapacity = 254;

  // Clears the visible window and puts the cursor at its top-left corner.
  virtual void clear() = 0;
  // Writes text at the cursor.
  virtual void write(std::string_view text) = 0;
  // Moves to the start of the next row.
  virtual void line_end() = 0;
  // Waits for one key press; the key is consumed and not shown.
  virtual void wait_key() = 0;
  // The one way the program ends: restores the console, writes the report
  // (if any) to standard output and ends the process with the status. When
  // output could not be written, a message on standard error says so, and a
  // status of 0 becomes 1.
  [[noreturn]] virtual void end(std::string_view report, int status) = 0;
};

struct Platform;

// The console over what the platform opened (open_platform()): the
// interactive one when it has a terminal, otherwise the scripted one.
std::unique_ptr<Console> open_console(Platform platform);

}  // namespace ragozo

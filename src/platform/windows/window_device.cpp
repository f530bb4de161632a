#include "platform/windows/window_device.hpp"

namespace ragozo::windows {

namespace {

WindowText window_text(ConsoleScreen& screen, const WideCp852& cp852) {
  Window window;
  Cell cursor;
  screen.layout(window, cursor);
  return {screen, cp852, window, cursor};
}

}  // namespace

WindowDevice::WindowDevice(HANDLE input, HANDLE output, bool owns_output)
    : output_(output),
      owns_output_(owns_output),
      cp852_(program_cp852()),
      screen_(output),
      text_(window_text(screen_, cp852_)),
      mode_(input),
      input_(input),
      events_(input_, cp852_) {}

WindowDevice::~WindowDevice() {
  if (owns_output_) {
    CloseHandle(output_);
  }
}

// After a resize the text layer follows the window as the console has it
// now; a resize the screen buffer cannot describe is left out.
InputEvent WindowDevice::next_event(Deadline deadline) {
  for (;;) {
    const InputEvent event = events_.next(deadline);
    if (event.kind != InputEvent::Kind::kResized) {
      return event;
    }
    Window window;
    Cell cursor;
    if (screen_.layout(window, cursor)) {
      text_.relocate(window, cursor);
      return event;
    }
  }
}

}  // namespace ragozo::windows

/*
 * Runs the dialogue at a terminal. Events from TerminalEvents go to a key edit or, when not keys,
 * to follow for resizes, resumes and the end of input. Each edit asks DialogueWindow for screen
 * operations, and draw sends the non-empty ones to the terminal, noting write failures for end.
 * read_line loops until Enter or the end of input. Once input_ended_ is set, read_line and
 * wait_key return at once. Reading mode starts at the first read and is left in end or the
 * destructor.
 */
#include "core/console/interactive_console.hpp"

#include <array>
#include <cstddef>

namespace ragozo {

namespace {

WindowSize size_of(TerminalPort& terminal) {
  return {known(terminal.width()), known(terminal.height())};
}

}  // namespace

// Members are initialised in declaration order, so terminal_ exists before events_ and window_ use
// it. The measure lambda reads terminal_ each time it is called.
InteractiveConsole::InteractiveConsole(std::unique_ptr<TerminalPort> terminal,
                                       std::unique_ptr<ProcessPort> process)
    : terminal_(std::move(terminal)),
      events_(*terminal_),
      process_(std::move(process)),
      window_(terminal_->cell_widths(), [this] { return size_of(*terminal_); }) {}

// Reading mode is left only when start_reading entered it.
InteractiveConsole::~InteractiveConsole() {
  if (reading_) {
    terminal_->leave_reading();
  }
}

void InteractiveConsole::start_reading() {
  if (!reading_) {
    terminal_->enter_reading();
    reading_ = true;
  }
}

void InteractiveConsole::draw(const ScreenOps& ops) {
  if (!ops.empty()) {
    write_errors_.note(terminal_->draw(ops));
  }
}

void InteractiveConsole::clear() {
  draw(window_.clear());
}

void InteractiveConsole::write(std::string_view text) {
  draw(window_.write(text));
}

void InteractiveConsole::line_end() {
  draw(window_.line_end());
}

std::optional<std::string> InteractiveConsole::read_line() {
  if (input_ended_) {
    return std::nullopt;
  }
  start_reading();
  window_.start_answer(kLineCapacity);
  end_marked_ = false;
  Typed typed = Typed::kEditing;
  while (typed == Typed::kEditing) {
    const InputEvent event = events_.next();
    typed = event.kind == InputEvent::Kind::kKey ? edit(event.key) : follow(event.kind);
  }
  return line_of(typed);
}

std::optional<std::string> InteractiveConsole::line_of(Typed typed) {
  std::string line = window_.answer();
  // Enter with a real line returns it and input goes on. Enter after the end-of-input mark falls
  // through and ends the input.
  if (typed == Typed::kEntered) {
    draw(window_.finish_answer());
    if (!end_marked_) {
      return line;
    }
  } else {
    window_.drop_answer();
  }
  // At the end of input what was typed counts, without a line end; the
  // end-of-input mark does not.
  input_ended_ = true;
  // Example: "ab" typed, then the end event: the answer is dropped into the transcript, "ab" is
  // returned, and the next read_line gives nullopt. An empty line, or one holding only the mark,
  // gives nullopt at once.
  if (line.empty() || end_marked_) {
    return std::nullopt;
  }
  return line;
}

InteractiveConsole::Typed InteractiveConsole::follow(InputEvent::Kind kind) {
  switch (kind) {
    case InputEvent::Kind::kEnd:
      return Typed::kEnded;
    case InputEvent::Kind::kResized:
      draw(window_.resize(events_.width_changed_in_burst()));
      break;
    case InputEvent::Kind::kResumed:
      draw(window_.redraw());
      break;
    case InputEvent::Kind::kKey:
    case InputEvent::Kind::kTimedOut:  // only a wait with a timeout ends so
      break;
  }
  return Typed::kEditing;
}

InteractiveConsole::Typed InteractiveConsole::edit(Key key) {
  struct KindEdit {
    Key::Kind kind;
    KeyEdit edit;
  };
  // The table is indexed by the numeric value of Key::Kind. The static_assert checks each entry
  // sits at the index of its kind, so an enum out of step with the table fails to compile.
  static constexpr std::array kEdits{
      KindEdit{Key::Kind::kCharacter, &InteractiveConsole::type},
      KindEdit{Key::Kind::kComposed, &InteractiveConsole::compose},
      KindEdit{Key::Kind::kBackspace, &InteractiveConsole::erase},
      KindEdit{Key::Kind::kEnter, &InteractiveConsole::enter},
      KindEdit{Key::Kind::kEndOfInput, &InteractiveConsole::end_input},
      KindEdit{Key::Kind::kOther, &InteractiveConsole::ignore},
  };
  static_assert([] {
    for (std::size_t i = 0; i < kEdits.size(); ++i) {
      if (static_cast<std::size_t>(kEdits.at(i).kind) != i) {
        return false;
      }
    }
    return true;
  }());
  return (this->*kEdits.at(static_cast<std::size_t>(key.kind)).edit)(key);
}

// Characters enter the line, except after the end-of-input mark.
InteractiveConsole::Typed InteractiveConsole::type(Key key) {
  if (!end_marked_) {
    draw(window_.insert(key.cp852));
  }
  return Typed::kEditing;
}

InteractiveConsole::Typed InteractiveConsole::compose(Key key) {
  if (!end_marked_) {
    draw(window_.replace_last(key.cp852));
  }
  return Typed::kEditing;
}

// Backspace takes the last character back, or the whole end-of-input mark.
InteractiveConsole::Typed InteractiveConsole::erase(Key /*key*/) {
  // While the mark is shown, one Backspace removes all the mark's characters, each with its own
  // erase drawn.
  const std::size_t count = end_marked_ ? terminal_->end_of_input().mark.size() : 1;
  for (std::size_t i = 0; i < count; ++i) {
    draw(window_.erase());
  }
  end_marked_ = false;
  return Typed::kEditing;
}

InteractiveConsole::Typed InteractiveConsole::enter(Key /*key*/) {
  return Typed::kEntered;
}

// On an empty line: the end of input at once, or its mark shown until Enter.
InteractiveConsole::Typed InteractiveConsole::end_input(Key /*key*/) {
  // Inside a line the end-of-input key changes nothing.
  if (!window_.answer().empty()) {
    return Typed::kEditing;
  }
  const std::string_view mark = terminal_->end_of_input().mark;
  // A terminal with no mark ends the input at this key. Otherwise the mark is typed into the line
  // and Enter must confirm it.
  if (mark.empty()) {
    return Typed::kEnded;
  }
  for (const char c : mark) {
    draw(window_.insert(static_cast<unsigned char>(c)));
  }
  end_marked_ = true;
  return Typed::kEditing;
}

InteractiveConsole::Typed InteractiveConsole::ignore(Key /*key*/) {
  return Typed::kEditing;
}

void InteractiveConsole::wait_key() {
  if (input_ended_) {
    return;
  }
  start_reading();
  for (;;) {
    const InputEvent event = events_.next();
    // Any key ends the wait. Other events are followed, and of them only the end of input returns;
    // input_ended_ is not set by this path.
    if (event.kind == InputEvent::Kind::kKey || follow(event.kind) == Typed::kEnded) {
      return;
    }
  }
}

void InteractiveConsole::end(std::string_view report, int status) {
  // Reading mode is left unconditionally before the report is written and the process ends with
  // the noted write errors.
  terminal_->leave_reading();
  end_process(*process_, report, status, write_errors_);
}

}  // namespace ragozo

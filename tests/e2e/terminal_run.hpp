// One run of the program on a pseudo-terminal, seen through a virtual screen.
// Every wait polls until the state is reached or the runner's deadline is
// over; nothing depends on how fast the machine is.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>
#include <termios.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "job_launcher.hpp"
#include "process_ending.hpp"
#include "runner_options.hpp"
#include "virtual_screen.hpp"

namespace ragozo::e2e {

struct TerminalSize {
  int rows = 24;
  int cols = 80;
};

class TerminalRun {
 public:
  // Opens the terminal; the program is not started yet.
  TerminalRun(const RunnerOptions& options, TerminalSize size);
  // Kills the program if it is still there.
  ~TerminalRun();
  TerminalRun(const TerminalRun&) = delete;
  TerminalRun& operator=(const TerminalRun&) = delete;
  TerminalRun(TerminalRun&&) = delete;
  TerminalRun& operator=(TerminalRun&&) = delete;

  // Starts the program as the terminal's foreground job (or in the
  // background), with TERM=xterm and LANG=C.UTF-8 unless `settings` say
  // otherwise.
  void start(const std::map<std::string, std::string>& settings = {}, const JobSetup& setup = {});
  // Brings a job started in the background to the foreground, as `fg` does.
  void bring_to_foreground();
  // Takes the terminal from the program for the launcher, as a shell does
  // when its job stops; a SIGCONT then continues it in the background, as
  // `bg` does.
  void take_terminal_back();

  // Waits until the program reads keys one by one without echo, then sends
  // them. Waiting first keeps the terminal from echoing keys itself.
  [[nodiscard]] ::testing::AssertionResult type(std::string_view keys);
  // Waits until the program reads keys one by one without echo.
  [[nodiscard]] ::testing::AssertionResult awaits_keys();
  // Sends bytes as typed keys at once, whatever the terminal's modes.
  void write_to_keyboard(std::string_view bytes);
  // Writes bytes to the program's side of the terminal, as another program
  // sharing it (a shell, say) would.
  void write_as_other_program(std::string_view bytes);

  // Waits until the screen shows the expected state.
  [[nodiscard]] ::testing::AssertionResult shows(const ScreenState& expected);
  // Waits until the screen meets a condition that one fixed picture cannot
  // state; `what` describes it for the failure message.
  [[nodiscard]] ::testing::AssertionResult shows_that(
      const std::function<bool(const VirtualScreen&)>& holds, std::string_view what);
  // Waits until the program ended and tells how.
  [[nodiscard]] std::optional<Ending> ending();
  // Waits until the program has read every key sent so far.
  [[nodiscard]] ::testing::AssertionResult took_every_key();
  // Waits until the program is stopped, then until it runs again.
  [[nodiscard]] ::testing::AssertionResult stopped();
  [[nodiscard]] ::testing::AssertionResult continued();
  // Waits until the program has stopped `count` times since it started
  // (however briefly it ran in between).
  [[nodiscard]] ::testing::AssertionResult stopped_times(int count);
  // Waits until the program is blocked in the system call numbered `number`
  // (<sys/syscall.h>): in a write held up by Ctrl+S, say.
  [[nodiscard]] ::testing::AssertionResult blocked_in(long number);
  // True while the program has not ended (without waiting).
  [[nodiscard]] bool running();

  // Changes the terminal's modes, as `stty` does.
  void change_modes(const std::function<void(termios&)>& change);
  // The terminal's modes now, as a text like `stty -g` prints.
  [[nodiscard]] std::string modes() const;
  // What the next program reading the terminal gets once a line is complete.
  [[nodiscard]] std::string next_read();
  // The processor time the program has used so far, user and system, in
  // clock ticks (from /proc).
  [[nodiscard]] long processor_ticks() const;
  // Sends a signal to the program.
  void signal(int signal_number) const;
  // Closes the terminal's master side, as a closed terminal window does.
  void hang_up();
  // Gives the terminal a new size, as resizing its window does: the screen
  // takes the size (cutting rows, not reflowing them) and the program gets
  // SIGWINCH.
  void resize(TerminalSize size);
  // Makes the terminal report a size to the program that is not the
  // screen's (0x0: a terminal that does not know its size).
  void report_size(TerminalSize size);

  [[nodiscard]] const VirtualScreen& screen() const { return screen_; }
  // Waits until the last bytes the program wrote are `bytes`.
  [[nodiscard]] ::testing::AssertionResult wrote_last(std::string_view bytes);
  // Every byte the program wrote to the terminal so far.
  [[nodiscard]] const std::string& written() const { return written_; }
  // The terminal's slave side, as the program gets it.
  [[nodiscard]] int program_side() const { return slave_; }

 private:
  // Waits until done() holds or the deadline is over; false then.
  bool await(const std::function<bool()>& done);
  // Handles what the terminal and the launcher have to say, waiting for it
  // at most timeout_ms.
  void pump(int timeout_ms);
  void read_terminal();
  void read_events();
  [[nodiscard]] bool reads_keys() const;

  RunnerOptions options_;
  VirtualScreen screen_;
  int master_ = -1;
  int slave_ = -1;
  std::optional<LaunchedJob> job_;
  pid_t program_ = 0;
  bool stopped_ = false;
  int stops_ = 0;
  std::optional<Ending> ending_;
  std::string written_;
};

}  // namespace ragozo::e2e

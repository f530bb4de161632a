/*
 * Runs the program under test on a pseudo-terminal and lets tests watch it. The constructor opens
 * the pty pair. start hands the slave side to launch_job, and every byte the program writes to the
 * master is fed to the screen model screen_ and kept in written_. Launcher events on job_->events
 * set program_, stopped_, stops_ and ending_. Each check (shows, stopped, wrote_last and the rest)
 * is a condition passed to await, which pumps both descriptors until the condition holds or
 * options_.deadline passes. Keys are written to the master, and only once the slave's modes show
 * the program reads keys.
 */
#include "terminal_run.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "fd_write.hpp"

namespace ragozo::e2e {

namespace {

using Clock = std::chrono::steady_clock;

// How long one look at the terminal waits for news before checking again.
constexpr int kPumpMs = 50;

// Adds one flag while keeping those already set; get and set are a matching pair of fcntl
// commands, such as F_GETFL and F_SETFL.
void set_flag(int fd, int get, int set, int flag) {
  ::fcntl(fd, set, ::fcntl(fd, get) | flag);
}

}  // namespace

TerminalRun::TerminalRun(const RunnerOptions& options, TerminalSize size)
    : options_(options), screen_(size.rows, size.cols) {
  winsize window{};
  window.ws_row = static_cast<unsigned short>(size.rows);
  window.ws_col = static_cast<unsigned short>(size.cols);
  // The size goes in at creation, so the program's first size query already sees it.
  if (::openpty(&master_, &slave_, nullptr, nullptr, &window) != 0) {
    throw std::runtime_error("openpty failed");
  }
  // Close-on-exec keeps both descriptors out of any program exec'd from this process unless they
  // are duplicated first.
  set_flag(master_, F_GETFD, F_SETFD, FD_CLOEXEC);
  set_flag(slave_, F_GETFD, F_SETFD, FD_CLOEXEC);
  // read_terminal reads until read returns nothing, and write_to_keyboard retries on EAGAIN; both
  // need the master not to block.
  set_flag(master_, F_GETFL, F_SETFL, O_NONBLOCK);
}

TerminalRun::~TerminalRun() {
  if (job_) {
    // The group is killed first, then the program itself, and the end is awaited so the launcher
    // can report it before waitpid.
    if (!ending_ && program_ > 0) {
      ::kill(-program_, SIGKILL);
      ::kill(program_, SIGKILL);
      await([this] { return ending_.has_value(); });
    }
    // With no ending known, the launcher itself is killed so that the waitpid below returns.
    if (!ending_) {
      ::kill(job_->launcher, SIGKILL);
    }
    ::waitpid(job_->launcher, nullptr, 0);
    ::close(job_->events);
  }
  if (master_ >= 0) {
    ::close(master_);
  }
  ::close(slave_);
}

void TerminalRun::start(const std::map<std::string, std::string>& settings, const JobSetup& setup) {
  // Settings override the defaults by name, so passing LANG replaces C.UTF-8 while TERM stays
  // xterm.
  std::map<std::string, std::string> environment = {{"TERM", "xterm"}, {"LANG", "C.UTF-8"}};
  for (const auto& [name, value] : settings) {
    environment[name] = value;
  }
  const PreparedExec program(options_.command, environment);
  job_ = launch_job(slave_, program, setup);
}

void TerminalRun::bring_to_foreground() {
  if (job_) {
    ::kill(job_->launcher, SIGUSR2);
  }
}

void TerminalRun::take_terminal_back() {
  if (job_) {
    ::kill(job_->launcher, SIGUSR1);
    // Waits until the terminal's foreground group is no longer program_, or until the deadline.
    await([this] { return ::tcgetpgrp(master_) != program_; });
  }
}

// The condition is tried before any wait, so one already true returns at once. Otherwise the loop
// pumps in slices of at most kPumpMs until the deadline; with a 1000 ms deadline and no news, that
// is about twenty slices.
bool TerminalRun::await(const std::function<bool()>& done) {
  const auto until = Clock::now() + options_.deadline;
  for (;;) {
    if (done()) {
      return true;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    if (left <= 0) {
      return false;
    }
    pump(static_cast<int>(std::min<long long>(left, kPumpMs)));
  }
}

void TerminalRun::pump(int timeout_ms) {
  std::array<pollfd, 2> watched{};
  nfds_t count = 0;
  if (master_ >= 0) {
    watched[count++] = {master_, POLLIN, 0};
  }
  // Once ending_ is set the event pipe is left alone: a short read there would make read_events
  // overwrite the real ending with exited(-1).
  if (job_ && !ending_) {
    watched[count++] = {job_->events, POLLIN, 0};
  }
  // A timeout or a failed poll returns with nothing read.
  if (::poll(watched.data(), count, timeout_ms) <= 0) {
    return;
  }
  for (nfds_t i = 0; i < count; ++i) {
    if (watched[i].revents == 0) {
      continue;
    }
    if (watched[i].fd == master_) {
      read_terminal();
    } else {
      read_events();
    }
  }
}

void TerminalRun::read_terminal() {
  std::array<char, 4096> buffer{};
  for (;;) {
    const ssize_t got = ::read(master_, buffer.data(), buffer.size());
    if (got <= 0) {
      return;  // nothing more for now, or nobody left on the other side
    }
    // Bytes go to the screen model and the log, then any answers the model queued for them are
    // written back as typed input.
    screen_.feed(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
    written_.append(buffer.data(), static_cast<std::size_t>(got));
    const std::string replies = screen_.take_replies();
    if (!replies.empty()) {
      write_to_keyboard(replies);
    }
  }
}

void TerminalRun::read_events() {
  JobEvent event{};
  const ssize_t got = ::read(job_->events, &event, sizeof event);
  if (got != static_cast<ssize_t>(sizeof event)) {
    // The launcher is gone without a word about the program.
    ending_ = Ending::exited(-1);
    return;
  }
  switch (event.kind) {
    case JobEvent::Kind::kStarted:
      // The started event carries the program's pid, used for signals, its group and /proc.
      program_ = event.value;
      break;
    case JobEvent::Kind::kStopped:
      stopped_ = true;
      // stopped_ holds only the latest state; stops_ counts every stop, for stopped_times.
      ++stops_;
      break;
    case JobEvent::Kind::kContinued:
      stopped_ = false;
      break;
    case JobEvent::Kind::kEnded:
      ending_ = Ending::from_wait_status(event.value);
      break;
  }
}

void TerminalRun::write_to_keyboard(std::string_view bytes) {
  while (!bytes.empty() && master_ >= 0) {
    const ssize_t written = ::write(master_, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (errno == EAGAIN || errno == EINTR) {
      read_terminal();  // the program may be waiting for its echo to be taken
      pollfd writable{master_, POLLOUT, 0};
      ::poll(&writable, 1, kPumpMs);
    } else {
      return;
    }
  }
}

bool TerminalRun::reads_keys() const {
  termios modes{};
  if (::tcgetattr(slave_, &modes) != 0) {
    return false;
  }
  // Key mode needs both ICANON and ECHO off; a terminal with only echo off still counts as line
  // mode.
  return (modes.c_lflag & (ICANON | ECHO)) == 0;
}

::testing::AssertionResult TerminalRun::awaits_keys() {
  // The wait also ends when the program ends, and that case still counts as a failure.
  if (!await([this] { return reads_keys() || ending_.has_value(); }) || ending_) {
    return ::testing::AssertionFailure()
           << "the program did not turn to reading keys (" << modes() << ")\n"
           << screen_.picture();
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult TerminalRun::type(std::string_view keys) {
  // Keys are held back until the program is in key mode, so the line discipline neither echoes nor
  // buffers them.
  auto ready = awaits_keys();
  if (ready) {
    write_to_keyboard(keys);
  }
  return ready;
}

::testing::AssertionResult TerminalRun::wrote_last(std::string_view bytes) {
  if (await([&] { return written_.ends_with(bytes); })) {
    return ::testing::AssertionSuccess();
  }
  // The failure shows at most 16 bytes more than expected; for 10 expected bytes, that is the last
  // 26 written.
  const std::size_t shown = std::min(written_.size(), bytes.size() + 16);
  return ::testing::AssertionFailure()
         << "the program's last bytes are "
         << ::testing::PrintToString(written_.substr(written_.size() - shown)) << ", not "
         << ::testing::PrintToString(std::string(bytes));
}

void TerminalRun::write_as_other_program(std::string_view bytes) {
  // Written on the slave side, the bytes come back through the master like any output and reach
  // the screen model.
  write_fully(slave_, bytes);
}

::testing::AssertionResult TerminalRun::shows(const ScreenState& expected) {
  if (await([&] { return screen_.shows(expected); })) {
    return ::testing::AssertionSuccess();
  }
  auto failure = ::testing::AssertionFailure() << "the screen never showed\n"
                                               << expected << "but shows\n"
                                               << screen_.picture();
  if (ending_) {
    failure << "and the program ended with " << *ending_ << "\n";
  }
  return failure;
}

::testing::AssertionResult TerminalRun::shows_that(
    const std::function<bool(const VirtualScreen&)>& holds, std::string_view what) {
  if (await([&] { return holds(screen_); })) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "the screen never showed " << what << ", but shows\n"
                                       << screen_.picture();
}

std::optional<Ending> TerminalRun::ending() {
  await([this] { return ending_.has_value(); });
  // Processes the program started in its group (a console host, say) may
  // still read the terminal for a moment; the run has ended once they are gone.
  await([this] { return program_ <= 0 || (::kill(-program_, 0) != 0 && errno == ESRCH); });
  return ending_;
}

::testing::AssertionResult TerminalRun::took_every_key() {
  const auto unread = [this] {
    int count = 0;
    // FIONREAD on the slave counts input bytes the program has not yet read; -1 on failure never
    // matches zero.
    return ::ioctl(slave_, FIONREAD, &count) == 0 ? count : -1;
  };
  if (await([&] { return unread() == 0; })) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << unread() << " bytes of keys were never read";
}

::testing::AssertionResult TerminalRun::stopped_times(int count) {
  // Success needs the count reached; an ending that stops the wait early still fails.
  if (await([this, count] { return stops_ >= count || ending_.has_value(); }) && stops_ >= count) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "the program stopped " << stops_ << " times, not " << count << "\n"
         << screen_.picture();
}

::testing::AssertionResult TerminalRun::stopped() {
  if (await([this] { return stopped_ || ending_.has_value(); }) && stopped_) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "the program did not stop\n" << screen_.picture();
}

::testing::AssertionResult TerminalRun::continued() {
  if (await([this] { return !stopped_; })) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "the program did not continue";
}

bool TerminalRun::running() {
  // A zero timeout only takes news already waiting, such as an end event.
  pump(0);
  return !ending_.has_value();
}

void TerminalRun::change_modes(const std::function<void(termios&)>& change) {
  termios modes{};
  if (::tcgetattr(slave_, &modes) != 0) {
    throw std::runtime_error("tcgetattr failed");
  }
  change(modes);
  if (::tcsetattr(slave_, TCSANOW, &modes) != 0) {
    throw std::runtime_error("tcsetattr failed");
  }
}

std::string TerminalRun::modes() const {
  termios modes{};
  if (::tcgetattr(slave_, &modes) != 0) {
    return "(no modes)";
  }
  std::array<char, 16> field{};
  std::string text;
  // Four flag words and then every control character, each in hex followed by a colon; pop_back
  // drops the last colon.
  for (const tcflag_t flags : {modes.c_iflag, modes.c_oflag, modes.c_cflag, modes.c_lflag}) {
    std::snprintf(field.data(), field.size(), "%x:", static_cast<unsigned>(flags));
    text += field.data();
  }
  for (const cc_t c : modes.c_cc) {
    std::snprintf(field.data(), field.size(), "%x:", static_cast<unsigned>(c));
    text += field.data();
  }
  text.pop_back();
  return text;
}

std::string TerminalRun::next_read() {
  pollfd readable{slave_, POLLIN, 0};
  // Reads the slave side itself, taking bytes meant as the program's input; it returns empty after
  // the deadline with nothing to read.
  const auto timeout = static_cast<int>(options_.deadline.count());
  if (::poll(&readable, 1, timeout) <= 0) {
    return {};
  }
  std::array<char, 4096> buffer{};
  const ssize_t got = ::read(slave_, buffer.data(), buffer.size());
  return got > 0 ? std::string(buffer.data(), static_cast<std::size_t>(got)) : std::string();
}

long TerminalRun::processor_ticks() const {
  std::ifstream stat("/proc/" + std::to_string(program_) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The fields after the command's name, which ends with the last ')':
  // state is the first, user and system time the 12th and 13th.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  long ticks = 0;
  // Fields 12 and 13 are summed: user plus system time in clock ticks.
  for (int i = 1; i <= 13 && fields >> field; ++i) {
    if (i >= 12) {
      ticks += std::stol(field);
    }
  }
  return ticks;
}

::testing::AssertionResult TerminalRun::blocked_in(long number) {
  // The first word of /proc/<pid>/syscall: the number of the call the
  // process is blocked in, or "running".
  const auto call = [this] {
    std::ifstream file("/proc/" + std::to_string(program_) + "/syscall");
    std::string word = "unknown";
    file >> word;
    return word;
  };
  // The first word must equal the call number written in decimal.
  if (await([&] { return call() == std::to_string(number); })) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "the program was never blocked in system call " << number << "; it is in " << call();
}

void TerminalRun::signal(int signal_number) const {
  // Only the program's own process gets the signal, not its group.
  if (program_ > 0) {
    ::kill(program_, signal_number);
  }
}

void TerminalRun::resize(TerminalSize size) {
  // The model is resized before the kernel learns the size, so a redraw the program makes on the
  // resulting SIGWINCH is read at the new width.
  screen_.resize(size.rows, size.cols);
  report_size(size);
}

// Alone, this changes only what the program is told, leaving the screen model's size as it was; a
// reported 0x0 works this way.
void TerminalRun::report_size(TerminalSize size) {
  winsize window{};
  window.ws_row = static_cast<unsigned short>(size.rows);
  window.ws_col = static_cast<unsigned short>(size.cols);
  ::ioctl(master_, TIOCSWINSZ, &window);
}

void TerminalRun::hang_up() {
  ::close(master_);
  // With master_ at -1, pump, write_to_keyboard and the destructor all skip the master.
  master_ = -1;
}

}  // namespace ragozo::e2e

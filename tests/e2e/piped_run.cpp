/*
 * Runs the program under fork with its standard input and output on two pipes whose other ends the
 * test holds. The constructor sets the pipes up and starts the child. send writes the input, while
 * output_is and ending both pump the output through read_output into received_, dropping first the
 * filler_ bytes the constructor put there. ending reaps the child once, and the destructor kills
 * the child only when that has not happened.
 */
#include "piped_run.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <stdexcept>

#include "fd_write.hpp"
#include "prepared_exec.hpp"

namespace ragozo::e2e {

namespace {

using Clock = std::chrono::steady_clock;

// How long each pump waits for output before the caller checks its deadline or the child again.
constexpr int kPumpMs = 50;

}  // namespace

PipedRun::PipedRun(const RunnerOptions& options, Pipes pipes) : options_(options) {
  const PreparedExec program(options_.command, {{"LANG", "C.UTF-8"}});
  std::array<int, 2> in{};
  std::array<int, 2> out{};
  if (::pipe2(in.data(), O_CLOEXEC) != 0 || ::pipe2(out.data(), O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }
  if (pipes.non_blocking_input) {
    ::fcntl(in[0], F_SETFL, ::fcntl(in[0], F_GETFL) | O_NONBLOCK);
  }
  if (pipes.non_blocking_output || pipes.output_full) {
    ::fcntl(out[1], F_SETFL, ::fcntl(out[1], F_GETFL) | O_NONBLOCK);
  }
  if (pipes.output_full) {
    const std::string block(4096, '.');
    // The write end is non-blocking here, so the loop stops at the first failed write, normally
    // EAGAIN once the pipe is full; filler_ counts every byte that went in.
    for (ssize_t written = 0; written >= 0;) {
      written = ::write(out[1], block.data(), block.size());
      filler_ += written > 0 ? static_cast<std::size_t>(written) : 0;
    }
  }
  child_ = ::fork();
  if (child_ < 0) {
    throw std::runtime_error("fork failed");
  }
  // Ignored signals stay ignored across exec, so the child restores SIGPIPE in case an earlier run
  // left it ignored in this process.
  if (child_ == 0) {
    ::signal(SIGPIPE, SIG_DFL);  // as a shell starts a program
    ::dup2(in[0], STDIN_FILENO);
    ::dup2(out[1], STDOUT_FILENO);
    program.exec();
  }
  // Keeping this read end of the input open lets left_for_next_reader read what the program left
  // after it ended.
  next_reader_ = in[0];
  ::close(out[1]);
  input_ = in[1];
  output_ = out[0];
  ::signal(SIGPIPE, SIG_IGN);  // a program that ended early must not end the test
}

PipedRun::~PipedRun() {
  if (!ending_) {
    ::kill(child_, SIGKILL);
    ::waitpid(child_, nullptr, 0);
  }
  if (input_ >= 0) {
    ::close(input_);
  }
  ::close(next_reader_);
  ::close(output_);
}

void PipedRun::send(std::string_view bytes) {
  write_fully(input_, bytes);
}

void PipedRun::read_output(int timeout_ms) {
  pollfd readable{output_, POLLIN, 0};
  if (::poll(&readable, 1, timeout_ms) <= 0) {
    return;
  }
  std::array<char, 4096> buffer{};
  const ssize_t got = ::read(output_, buffer.data(), buffer.size());
  if (got > 0) {
    auto bytes = std::string_view(buffer.data(), static_cast<std::size_t>(got));
    // Filler bytes come out first; e.g. with 100 filler bytes left and 4096 bytes read, the first
    // 100 are dropped and filler_ becomes 0.
    const std::size_t skipped = std::min(filler_, bytes.size());
    filler_ -= skipped;
    received_.append(bytes.substr(skipped));
  }
}

::testing::AssertionResult PipedRun::output_is(const std::string& expected) {
  const auto until = Clock::now() + options_.deadline;
  // The whole output must equal expected, so output past it keeps the comparison false until the
  // deadline.
  while (received_ != expected && Clock::now() < until) {
    read_output(kPumpMs);
  }
  if (received_ == expected) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "standard output never became\n"
                                       << ::testing::PrintToString(expected) << "\nbut is\n"
                                       << ::testing::PrintToString(received_);
}

std::optional<Ending> PipedRun::ending() {
  const auto until = Clock::now() + options_.deadline;
  while (!ending_ && Clock::now() < until) {
    int status = 0;
    rusage usage{};
    // WNOHANG returns at once; between checks the output is read, so a full output pipe does not
    // hold the program back from ending.
    if (::wait4(child_, &status, WNOHANG, &usage) == child_) {
      ending_ = Ending::from_wait_status(status);
      // Seconds and microseconds are summed separately; e.g. user 1.5 s and system 0.7 s give 1 s
      // plus 1,200,000 µs, that is 2.2 s.
      processor_time_ = std::chrono::seconds(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                        std::chrono::microseconds(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
    } else {
      read_output(kPumpMs);
    }
  }
  return ending_;
}

std::string PipedRun::left_for_next_reader() {
  // Closing the only write end first makes the read below stop at end of file instead of blocking
  // once the pipe is empty.
  if (input_ >= 0) {
    ::close(input_);
    input_ = -1;
  }
  std::string left;
  std::array<char, 4096> buffer{};
  for (ssize_t got; (got = ::read(next_reader_, buffer.data(), buffer.size())) > 0;) {
    left.append(buffer.data(), static_cast<std::size_t>(got));
  }
  return left;
}

}  // namespace ragozo::e2e

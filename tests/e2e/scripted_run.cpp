/*
 * Runs the program once with standard input, output and error on temporary files, waits for it up
 * to a deadline, and reports how it ended, what it wrote and what input it left unread.
 */
#include "scripted_run.hpp"

#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "prepared_exec.hpp"

namespace ragozo::e2e {

namespace {

using File = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

File temporary_file() {
  File file(std::tmpfile(), &std::fclose);
  if (!file) {
    throw std::runtime_error("tmpfile failed");
  }
  return file;
}

std::string content(std::FILE* file, long from) {
  std::string text;
  std::array<char, 4096> buffer{};
  std::fseek(file, from, SEEK_SET);
  // fseek also drops what the FILE had buffered, so bytes the child wrote through the shared
  // descriptor are read from the file itself.
  for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), file)) > 0;) {
    text.append(buffer.data(), got);
  }
  return text;
}

}  // namespace

ScriptedRun run_scripted(const std::vector<std::string>& command,
                         const std::map<std::string, std::string>& settings,
                         const std::string& input, std::chrono::milliseconds deadline) {
  const PreparedExec program(command, settings);
  File in = temporary_file();
  File out = temporary_file();
  File err = temporary_file();
  std::fwrite(input.data(), 1, input.size(), in.get());
  std::fflush(in.get());
  // The program shares this file offset, which tells how much it read.
  ::lseek(fileno(in.get()), 0, SEEK_SET);

  const pid_t child = ::fork();
  if (child < 0) {
    throw std::runtime_error("fork failed");
  }
  // In the child the three temporary files become the standard streams, and every other descriptor
  // is closed before exec.
  if (child == 0) {
    ::dup2(fileno(in.get()), STDIN_FILENO);
    ::dup2(fileno(out.get()), STDOUT_FILENO);
    ::dup2(fileno(err.get()), STDERR_FILENO);
    ::close_range(STDERR_FILENO + 1, ~0U, 0);
    program.exec();
  }

  bool timed_out = false;
  // A process descriptor becomes readable when the process ends. (The libc
  // wrapper's header is not usable from C++ on every system.)
  if (const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, child, 0)); pidfd >= 0) {
    pollfd ended{pidfd, POLLIN, 0};
    // poll gives 0 on timeout and -1 on error, and both count as timed out; when pidfd_open fails
    // nothing is polled, and waitpid below waits with no limit.
    timed_out = ::poll(&ended, 1, static_cast<int>(deadline.count())) <= 0;
    ::close(pidfd);
  }
  if (timed_out) {
    ::kill(child, SIGKILL);
  }
  int status = 0;
  ::waitpid(child, &status, 0);

  ScriptedRun run;
  // A killed run leaves ending empty, which tells a timeout apart from the program's own end.
  if (!timed_out) {
    run.ending = Ending::from_wait_status(status);
  }
  const off_t consumed = ::lseek(fileno(in.get()), 0, SEEK_CUR);
  // E.g. with input "yes\nno\n" and 4 bytes read, unread is "no\n"; the min keeps an offset past
  // the input from reaching substr.
  run.unread = input.substr(std::min(static_cast<std::size_t>(consumed), input.size()));
  run.output = content(out.get(), 0);
  run.errors = content(err.get(), 0);
  return run;
}

}  // namespace ragozo::e2e

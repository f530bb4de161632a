/*
 * Measures the peak resident memory of a run by tracing the child with ptrace and reading VmHWM
 * from /proc at its exit event, while its own address space still exists. The two public functions
 * differ only in where standard input comes from: a pipe holding the input, or a file seeked back
 * to its start.
 */
#include "peak_memory.hpp"

#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <fstream>

namespace ragozo::bench {

namespace {

// VmHWM from /proc/PID/status, in KiB.
long high_water_kib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) {
      // "VmHWM:" is 6 characters; stol skips the blanks after it and stops at the " kB" unit.
      return std::stol(line.substr(6));
    }
  }
  return -1;
}

bool stopped_at_exit(int status) {
  // At a PTRACE_EVENT_EXIT stop, the bits above the low byte hold SIGTRAP with the event number
  // shifted left by 8.
  return WIFSTOPPED(status) && (status >> 8) == (SIGTRAP | (PTRACE_EVENT_EXIT << 8));
}

// Runs the program traced, standard input from in_fd, and reads its VmHWM
// as it exits.
long traced_peak(const std::vector<std::string>& argv, int in_fd) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(in_fd, STDIN_FILENO);
    const int null_fd = ::open("/dev/null", O_WRONLY);
    ::dup2(null_fd, STDOUT_FILENO);
    ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    ::execl(argv.at(0).c_str(), argv.at(0).c_str(), static_cast<char*>(nullptr));
    std::_Exit(127);
  }

  long peak = -1;
  int status = 0;
  ::waitpid(pid, &status, 0);  // stopped at the exec
  // PTRACE_TRACEME makes the exec stop the child with SIGTRAP; a failed exec exits with 127
  // instead, so peak stays -1. PTRACE_O_EXITKILL kills the child if the tracer dies.
  if (WIFSTOPPED(status)) {
    ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL);
    ::ptrace(PTRACE_CONT, pid, nullptr, nullptr);
    // The loop ends when the child has exited or been killed, or when waitpid fails.
    while (::waitpid(pid, &status, 0) == pid && WIFSTOPPED(status)) {
      if (stopped_at_exit(status)) {
        peak = high_water_kib(pid);
      }
      // Signals other than the tracing stops go on to the program.
      const int signal =
          stopped_at_exit(status) || WSTOPSIG(status) == SIGTRAP ? 0 : WSTOPSIG(status);
      ::ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(signal)));
    }
  }
  return peak;
}

}  // namespace

long peak_rss_kib(const std::vector<std::string>& argv, std::string_view input) {
  std::array<int, 2> fds{};
  if (::pipe(fds.data()) != 0) {
    return -1;
  }
  [[maybe_unused]] const ssize_t written = ::write(fds[1], input.data(), input.size());
  ::close(fds[1]);
  const long peak = traced_peak(argv, fds[0]);
  ::close(fds[0]);
  return peak;
}

long peak_rss_kib_from_file(const std::vector<std::string>& argv, int file_fd) {
  ::lseek(file_fd, 0, SEEK_SET);
  // The seek before this matters because the descriptor's offset is shared with earlier runs that
  // read the file to its end.
  return traced_peak(argv, file_fd);
}

}  // namespace ragozo::bench

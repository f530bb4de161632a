/*
 * Runs a program on a pseudo-terminal and drives its dialogue, typing each answer only once the
 * matching prompt has appeared in the output. Once the result text shows, it samples the child's
 * processor counters from /proc before and after a fixed sleep, then presses a key and reaps the
 * child. probe_key_wait owns the master side, exec_on_terminal runs in the forked child, and the
 * other functions are its helpers.
 */
#include "key_wait_probe.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace ragozo::bench {

namespace {

// Each poll waits this long for new output; a silent gap that long makes read_until give up with
// false.
constexpr int kPromptTimeoutMs = 5000;

// The child side: a new session whose controlling terminal is the pty.
[[noreturn]] void exec_on_terminal(const char* slave_name, const std::string& program) {
  ::setsid();
  // After setsid the new session has no controlling terminal; opening the slave and the TIOCSCTTY
  // below make it the controlling terminal, on all three standard streams.
  const int slave = ::open(slave_name, O_RDWR);
  if (slave < 0) {
    // _Exit ends the child without running the parent's copied atexit handlers or flushing its
    // copied stdio buffers; 126 and 127 tell a failed open from a failed exec.
    std::_Exit(126);
  }
  ::ioctl(slave, TIOCSCTTY, 0);
  ::dup2(slave, STDIN_FILENO);
  ::dup2(slave, STDOUT_FILENO);
  ::dup2(slave, STDERR_FILENO);
  if (slave > STDERR_FILENO) {
    ::close(slave);
  }
  ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
  std::_Exit(127);
}

// Reads the terminal's output until it contains `wanted` after `from`.
bool read_until(int master, std::string& seen, std::size_t from, const std::string& wanted) {
  // Callers pass 0 and erase consumed text from `seen` instead of moving `from`.
  while (seen.find(wanted, from) == std::string::npos) {
    pollfd watched{master, POLLIN, 0};
    // A timeout, a poll error, or a read that returns an error or nothing all end the search with
    // false.
    if (::poll(&watched, 1, kPromptTimeoutMs) <= 0) {
      return false;
    }
    std::array<char, 1024> buffer{};
    const ssize_t got = ::read(master, buffer.data(), buffer.size());
    if (got <= 0) {
      return false;
    }
    seen.append(buffer.data(), static_cast<std::size_t>(got));
  }
  return true;
}

void type(int master, const std::string& keys) {
  // The result is ignored; the prompt checks in probe_key_wait are what notice a program that did
  // not get its answer.
  [[maybe_unused]] const ssize_t written = ::write(master, keys.data(), keys.size());
}

// utime + stime from /proc/PID/stat (fields 14 and 15).
long cpu_ticks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  // The command name may hold blanks; the fields after it start past ')'.
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string field;
  long utime = 0;
  long stime = 0;
  // Fields are counted from 3, so the 12th token read is utime (14) and the 13th is stime (15);
  // the loop stops there.
  for (int number = 3; number <= 15 && fields >> field; ++number) {
    if (number == 14) {
      utime = std::stol(field);
    } else if (number == 15) {
      stime = std::stol(field);
    }
  }
  return utime + stime;
}

// Nanoseconds on a processor from /proc/PID/schedstat, or -1.
long long on_cpu_ns(pid_t pid) {
  std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
  long long ns = -1;
  schedstat >> ns;
  // The first number in schedstat is the run time in nanoseconds; a missing file or bad number
  // leaves the stream failed and gives -1.
  return schedstat ? ns : -1;
}

}  // namespace

KeyWaitUsage probe_key_wait(const std::string& program, const std::vector<std::string>& prompts,
                            const std::vector<std::string>& answers, const std::string& result,
                            std::chrono::milliseconds wait) {
  KeyWaitUsage usage;
  // O_NOCTTY keeps the master from becoming the benchmark's own terminal, and O_CLOEXEC keeps it
  // out of the executed program.
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
    usage.problem = "no pseudo-terminal";
    return usage;
  }
  // The program gets a 24 by 80 window size if it asks the terminal for one.
  winsize size{24, 80, 0, 0};
  ::ioctl(master, TIOCSWINSZ, &size);
  const std::string slave_name = ::ptsname(master);

  const pid_t pid = ::fork();
  if (pid == 0) {
    exec_on_terminal(slave_name.c_str(), program);
  }

  std::string seen;
  bool answered = true;
  for (std::size_t i = 0; i < answers.size() && answered; ++i) {
    // prompts.at throws std::out_of_range when there are fewer prompts than answers.
    answered = read_until(master, seen, 0, prompts.at(i));
    if (answered) {
      const std::size_t mark = seen.size();
      // "\r" is what a terminal's Enter key sends.
      type(master, answers[i] + "\r");
      // Dropping everything up to the matched prompt means a later prompt cannot match text that
      // was already there.
      seen.erase(0, mark);  // the next prompt must come after this answer
    }
  }
  if (!answered || !read_until(master, seen, 0, result)) {
    usage.problem = "the dialogue did not reach the key wait";
    ::kill(pid, SIGKILL);
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // settle into the wait
    // ticks come in clock ticks, coarse, while on_cpu_ns is finer; on_cpu_ns stays -1 unless both
    // samples were read.
    const long ticks_before = cpu_ticks(pid);
    const long long ns_before = on_cpu_ns(pid);
    std::this_thread::sleep_for(wait);
    usage.ticks = cpu_ticks(pid) - ticks_before;
    const long long ns_after = on_cpu_ns(pid);
    usage.on_cpu_ns = ns_before >= 0 && ns_after >= 0 ? ns_after - ns_before : -1;
    // A single key without Enter; the waitpid below returns once the program has ended.
    type(master, "x");
  }

  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(master);
  // A child killed by SIGKILL ends by a signal, so WIFEXITED is false and `completed` stays false.
  usage.completed = usage.problem.empty() && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (usage.problem.empty() && !usage.completed) {
    usage.problem = "the key press did not end the program with status 0";
  }
  return usage;
}

}  // namespace ragozo::bench

#include "job_launcher.hpp"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <stdexcept>

namespace ragozo::e2e {

namespace {

// Where the launcher keeps its end of the report pipe.
constexpr int kEventsFd = 3;

void report(JobEvent::Kind kind, std::int32_t value) {
  const JobEvent event{kind, value};
  // A pipe write this small is atomic and, with a reader, does not fail.
  [[maybe_unused]] const auto ignored = ::write(kEventsFd, &event, sizeof event);
}

void set_default_signals() {
  for (int s = 1; s < NSIG; ++s) {
    if (s != SIGKILL && s != SIGSTOP) {
      ::signal(s, SIG_DFL);
    }
  }
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

// The program's process id, for the launcher's signal handler.
volatile pid_t job = 0;

// `fg`: the job's group becomes the terminal's foreground and continues.
void on_foreground(int /*signal_number*/) {
  ::tcsetpgrp(STDIN_FILENO, job);
  ::kill(-job, SIGCONT);
}

// In the program's process: a group of its own, put in the foreground unless
// it starts in the background, then the program itself.
[[noreturn]] void become_program(const PreparedExec& program, JobStart start) {
  ::setpgid(0, 0);
  // A process outside the foreground group may change it only while not
  // receiving SIGTTOU for it.
  sigset_t ttou;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  ::sigprocmask(SIG_BLOCK, &ttou, nullptr);
  if (start == JobStart::kForeground) {
    ::tcsetpgrp(STDIN_FILENO, ::getpid());
  }
  set_default_signals();
  // A run that dies of SIGQUIT leaves no core file behind.
  const rlimit no_core{0, 0};
  ::setrlimit(RLIMIT_CORE, &no_core);
  program.exec();
}

[[noreturn]] void become_launcher(int terminal, int events, const PreparedExec& program,
                                  JobStart start) {
  const int events_copy = ::fcntl(events, F_DUPFD, kEventsFd + 1);
  ::setsid();
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    ::dup2(terminal, fd);
  }
  ::dup2(events_copy, kEventsFd);
  ::fcntl(kEventsFd, F_SETFD, FD_CLOEXEC);
  ::close_range(kEventsFd + 1, ~0U, 0);
  ::ioctl(STDIN_FILENO, TIOCSCTTY, 0);
  set_default_signals();
  ::signal(SIGHUP, SIG_IGN);

  const pid_t child = ::fork();
  if (child < 0) {
    report(JobEvent::Kind::kEnded, W_EXITCODE(127, 0));
    ::_exit(1);
  }
  if (child == 0) {
    become_program(program, start);
  }
  ::setpgid(child, child);
  job = child;
  ::signal(SIGTTOU, SIG_IGN);  // the launcher hands the terminal over from outside
  ::signal(SIGUSR2, on_foreground);
  report(JobEvent::Kind::kStarted, child);
  for (;;) {
    int status = 0;
    if (::waitpid(child, &status, WUNTRACED | WCONTINUED) < 0) {
      if (errno == EINTR) {
        continue;
      }
      ::_exit(1);
    }
    if (WIFSTOPPED(status)) {
      report(JobEvent::Kind::kStopped, WSTOPSIG(status));
    } else if (WIFCONTINUED(status)) {
      report(JobEvent::Kind::kContinued, 0);
    } else {
      report(JobEvent::Kind::kEnded, status);
      ::_exit(0);
    }
  }
}

}  // namespace

LaunchedJob launch_job(int terminal, const PreparedExec& program, JobStart start) {
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe2 failed");
  }
  const pid_t launcher = ::fork();
  if (launcher < 0) {
    ::close(pipe_fds[0]);
    ::close(pipe_fds[1]);
    throw std::runtime_error("fork failed");
  }
  if (launcher == 0) {
    become_launcher(terminal, pipe_fds[1], program, start);
  }
  ::close(pipe_fds[1]);
  return {launcher, pipe_fds[0]};
}

}  // namespace ragozo::e2e

#include "job_launcher.hpp"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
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

// A shell takes the terminal back when its job stops; `bg` then continues the
// job in the background.
void on_background(int /*signal_number*/) {
  ::tcsetpgrp(STDIN_FILENO, ::getpgrp());
}

// In the program's process: a group of its own, put in the foreground unless
// it starts in the background, then the program itself.
[[noreturn]] void become_program(const PreparedExec& program, const JobSetup& setup) {
  ::setpgid(0, 0);
  // A process outside the foreground group may change it only while not
  // receiving SIGTTOU for it.
  sigset_t ttou;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  ::sigprocmask(SIG_BLOCK, &ttou, nullptr);
  if (setup.start == JobStart::kForeground) {
    ::tcsetpgrp(STDIN_FILENO, ::getpid());
  }
  set_default_signals();
  for (const int s : setup.ignored) {
    ::signal(s, SIG_IGN);
  }
  sigset_t blocked;
  sigemptyset(&blocked);
  for (const int s : setup.blocked) {
    sigaddset(&blocked, s);
  }
  ::sigprocmask(SIG_BLOCK, &blocked, nullptr);
  if (setup.read_only_input) {
    const char* name = ::ttyname(STDIN_FILENO);
    const int input = name != nullptr ? ::open(name, O_RDONLY) : -1;
    ::dup2(input, STDIN_FILENO);
    ::close(input);
  }
  // A run that dies of SIGQUIT leaves no core file behind.
  const rlimit no_core{0, 0};
  ::setrlimit(RLIMIT_CORE, &no_core);
  program.exec();
}

// Makes the calling process the leader of a new session on the terminal on
// its standard input.
void lead_session() {
  ::setsid();
  ::ioctl(STDIN_FILENO, TIOCSCTTY, 0);
}

// Reports what happens to the program, a child of this process, until it
// ends; then ends `leader` too, if one is given.
[[noreturn]] void report_until_ended(pid_t child, pid_t leader = 0) {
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
      if (leader > 0) {
        ::kill(leader, SIGKILL);
      }
      ::_exit(0);
    }
  }
}

// The subshell of an orphaned job: starts the program and ends, before the
// program starts or once it has stopped. The program's id goes to `started`.
[[noreturn]] void become_subshell(const PreparedExec& program, const JobSetup& setup, int started) {
  int gate[2];
  if (::pipe(gate) != 0) {
    ::_exit(1);
  }
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(gate[1]);
    if (setup.orphaning == Orphaning::kBeforeStart) {
      char none = 0;
      while (::read(gate[0], &none, 1) < 0 && errno == EINTR) {
      }  // the end of the gate: the subshell has ended
    }
    ::close(gate[0]);
    become_program(program, setup);
  }
  [[maybe_unused]] const auto ignored = ::write(started, &child, sizeof child);
  if (setup.orphaning == Orphaning::kOnceStopped) {
    siginfo_t info{};
    while (::waitid(P_PID, static_cast<id_t>(child), &info, WSTOPPED | WEXITED | WNOWAIT) < 0 &&
           errno == EINTR) {
    }
  }
  ::_exit(0);
}

// An orphaned job: a session leader holds the terminal, as a shell does, and
// a subshell starts the program; the program then has this process, outside
// the session, as its parent.
[[noreturn]] void launch_orphan(const PreparedExec& program, const JobSetup& setup) {
  ::prctl(PR_SET_CHILD_SUBREAPER, 1);
  int started[2];
  if (::pipe(started) != 0) {
    ::_exit(1);
  }
  const pid_t leader = ::fork();
  if (leader == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    lead_session();
    ::signal(SIGHUP, SIG_IGN);
    const pid_t middle = ::fork();
    if (middle == 0) {
      become_subshell(program, setup, started[1]);
    }
    ::waitpid(middle, nullptr, 0);
    for (;;) {
      ::pause();
    }
  }
  ::close(started[1]);
  pid_t child = 0;
  if (::read(started[0], &child, sizeof child) != sizeof child) {
    report(JobEvent::Kind::kEnded, W_EXITCODE(127, 0));
    ::_exit(1);
  }
  report(JobEvent::Kind::kStarted, child);
  // The program becomes this process's child once the intermediate one is gone.
  siginfo_t info{};
  while (::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) < 0 &&
         errno == ECHILD) {
    ::usleep(1000);
  }
  report_until_ended(child, leader);
}

[[noreturn]] void become_launcher(int terminal, int events, const PreparedExec& program,
                                  const JobSetup& setup) {
  const int events_copy = ::fcntl(events, F_DUPFD, kEventsFd + 1);
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    ::dup2(terminal, fd);
  }
  ::dup2(events_copy, kEventsFd);
  ::fcntl(kEventsFd, F_SETFD, FD_CLOEXEC);
  ::close_range(kEventsFd + 1, ~0U, 0);
  if (setup.orphaning != Orphaning::kNone) {
    set_default_signals();
    launch_orphan(program, setup);
  }
  lead_session();
  set_default_signals();
  ::signal(SIGHUP, SIG_IGN);

  const pid_t child = ::fork();
  if (child < 0) {
    report(JobEvent::Kind::kEnded, W_EXITCODE(127, 0));
    ::_exit(1);
  }
  if (child == 0) {
    become_program(program, setup);
  }
  ::setpgid(child, child);
  job = child;
  ::signal(SIGTTOU, SIG_IGN);  // the launcher hands the terminal over from outside
  ::signal(SIGUSR2, on_foreground);
  ::signal(SIGUSR1, on_background);
  report(JobEvent::Kind::kStarted, child);
  report_until_ended(child);
}

}  // namespace

LaunchedJob launch_job(int terminal, const PreparedExec& program, const JobSetup& setup) {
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
    become_launcher(terminal, pipe_fds[1], program, setup);
  }
  ::close(pipe_fds[1]);
  return {launcher, pipe_fds[0]};
}

}  // namespace ragozo::e2e

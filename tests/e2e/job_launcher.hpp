// Starts a program on a terminal the way a shell starts a job: a launcher
// process leads a new session whose controlling terminal is the given one, and
// runs the program in a process group of its own in the terminal's foreground.
// Because the launcher stays in the session, the program's process group is
// not orphaned, so the terminal's stop key does stop it. The launcher reports
// what happens to the program through a pipe.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <vector>

#include "prepared_exec.hpp"

namespace ragozo::e2e {

// One report of the launcher, written to the pipe as it stands.
struct JobEvent {
  enum class Kind : std::int32_t {
    kStarted,    // value: the program's process id (also its process group)
    kStopped,    // value: the signal that stopped it
    kContinued,  // value: 0
    kEnded,      // value: the status waitpid gave; the launcher then ends too
  };
  Kind kind;
  std::int32_t value;
};

struct LaunchedJob {
  pid_t launcher;
  int events;  // read end of the launcher's reports, close-on-exec
};

enum class JobStart : std::uint8_t { kForeground, kBackground };

// A job in the background whose group becomes orphaned, as after
// `(ragozo < /dev/tty &)`: once the subshell that started it has ended, its
// parent is outside the terminal's session, so no shell can bring it back,
// and the terminal no longer stops it.
enum class Orphaning : std::uint8_t {
  kNone,
  kBeforeStart,  // the subshell ends before the program starts
  kOnceStopped,  // the subshell ends once the program has stopped
};

// How the job starts, as callers leave it.
struct JobSetup {
  JobStart start = JobStart::kForeground;
  Orphaning orphaning = Orphaning::kNone;  // with kBackground
  std::vector<int> ignored = {};           // signals the program starts with ignored
  std::vector<int> blocked = {};           // signals the program starts with blocked
  // Standard input opened again, read-only, as `ragozo < /dev/tty` does.
  bool read_only_input = false;
};

// terminal: the terminal's slave side. The launcher ignores hangups so that it
// can still report after the terminal went away; the program gets default
// signal dispositions unless `setup` says otherwise. Every other descriptor of the caller stays out
// of both. A job started in the background is brought to the foreground, as `fg` does, when the
// launcher gets SIGUSR2.
LaunchedJob launch_job(int terminal, const PreparedExec& program, const JobSetup& setup);

}  // namespace ragozo::e2e

/*
 * Starts a program with posix_spawn, its standard input from a pipe filled in advance, a file
 * seeked to its start, or a pipe written during the run. Standard output goes to /dev/null, or for
 * output_of to a pipe that is read back. Timed paths take the monotonic clock just before the
 * spawn and just after the child is reaped, so the start-up cost counts. Failing to make a pipe or
 * start the program throws std::runtime_error; a bad exit only shows in exit_status.
 */
#include "spawn_run.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <stdexcept>

extern char** environ;

namespace ragozo::bench {

namespace {

double now_us() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  // For example, 2 s and 500 ns give 2000000.5 µs.
  return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

[[noreturn]] void fail(const std::string& what, int error) {
  throw std::runtime_error(what + ": " + std::strerror(error));
}

// A pipe already holding the whole input, its writing end closed: the child
// reads the input and then end of file, as from `printf ... |`.
int filled_pipe(std::string_view input) {
  std::array<int, 2> fds{};
  // Both ends are close-on-exec; the dup2 file action puts the read end on descriptor 0 without
  // that flag, so the child keeps it only as standard input.
  if (::pipe2(fds.data(), O_CLOEXEC) != 0) {
    fail("pipe", errno);
  }
  // There is no reader yet, so the whole input has to fit in the pipe's buffer, as the short
  // answers do.
  while (!input.empty()) {
    const ssize_t written = ::write(fds[1], input.data(), input.size());
    if (written <= 0) {
      fail("write to pipe", errno);
    }
    input.remove_prefix(static_cast<std::size_t>(written));
  }
  ::close(fds[1]);
  return fds[0];
}

// Writes every byte; false when the reader has gone (SIGPIPE is ignored).
bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    // Only EINTR is retried; an error such as EPIPE after the child closes its input, or a zero
    // write, gives false.
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The pointers point into argv's strings and stay valid only while argv is alive and unchanged;
// the final nullptr ends the list as exec needs.
std::vector<char*> argv_pointers(const std::vector<std::string>& argv) {
  std::vector<char*> pointers;
  for (const auto& arg : argv) {
    pointers.push_back(const_cast<char*>(arg.c_str()));
  }
  pointers.push_back(nullptr);
  return pointers;
}

// Spawns with stdin from in_fd and stdout to out_fd; returns the child's id.
pid_t spawn(const std::vector<std::string>& argv, int in_fd, int out_fd) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in_fd, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out_fd, STDOUT_FILENO);
  auto pointers = argv_pointers(argv);
  pid_t pid = 0;
  // posix_spawn takes pointers[0] as a path and does no PATH search.
  const int error = posix_spawn(&pid, pointers[0], &actions, nullptr, pointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    fail("spawn " + argv[0], error);
  }
  return pid;
}

int exit_status_of(int status) {
  // A child ended by a signal gives -1, which never matches an expected status of 0.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// One timed run with standard input from in_fd.
RunSample timed_run(const std::vector<std::string>& argv, int in_fd) {
  // /dev/null is opened before the clock starts, so its cost is not timed.
  const int null_fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null_fd < 0) {
    fail("open /dev/null", errno);
  }
  const double start = now_us();
  const pid_t pid = spawn(argv, in_fd, null_fd);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  const double end = now_us();
  ::close(null_fd);
  return {end - start, exit_status_of(status)};
}

}  // namespace

RunSample run_once(const std::vector<std::string>& argv, std::string_view input) {
  const int in_fd = filled_pipe(input);
  const RunSample sample = timed_run(argv, in_fd);
  ::close(in_fd);
  return sample;
}

RunSample run_once_from_file(const std::vector<std::string>& argv, int file_fd) {
  ::lseek(file_fd, 0, SEEK_SET);
  return timed_run(argv, file_fd);
}

RunSample run_once_piped(const std::vector<std::string>& argv, std::string_view line_part,
                         std::size_t repeat, std::string_view rest) {
  std::array<int, 2> fds{};
  if (::pipe2(fds.data(), O_CLOEXEC) != 0) {
    fail("pipe", errno);
  }
  // Written in pieces of 64 KiB, a pipe's size, so that the writer costs
  // little beside the reader.
  std::string piece;
  // With a 5-byte part, 13107 copies make 65535 bytes, and repeat loses those copies, which the
  // first write below sends.
  while (piece.size() + line_part.size() <= 64 * 1024 && repeat > 0) {
    piece += line_part;
    --repeat;
  }
  // The max avoids a division by zero when the part is empty.
  const std::size_t per_piece = piece.size() / std::max<std::size_t>(line_part.size(), 1);
  const int null_fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null_fd < 0) {
    fail("open /dev/null", errno);
  }
  const double start = now_us();
  // The parent closes its read end right after the spawn, so once the child exits, writes fail
  // instead of blocking.
  const pid_t pid = spawn(argv, fds[0], null_fd);
  ::close(fds[0]);
  // Tracing 20971520 copies of 5 bytes: the first piece sends 13107, 1599 whole pieces send
  // 20958093, and the last write sends the 320 left, 1600 bytes.
  bool open = write_all(fds[1], piece);
  for (; open && repeat >= per_piece; repeat -= per_piece) {
    open = write_all(fds[1], piece);
  }
  // The && skips the remaining writes once the reader has gone.
  open = open && write_all(fds[1], piece.substr(0, repeat * line_part.size()));
  if (open) {
    write_all(fds[1], rest);
  }
  ::close(fds[1]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  const double end = now_us();
  ::close(null_fd);
  return {end - start, exit_status_of(status)};
}

// Reads until end of file, which comes only after the parent has closed its own copy of the write
// end. The exit status is reaped but not returned; only the text is.
std::string output_of(const std::vector<std::string>& argv, std::string_view input) {
  const int in_fd = filled_pipe(input);
  std::array<int, 2> out{};
  if (::pipe2(out.data(), O_CLOEXEC) != 0) {
    fail("pipe", errno);
  }
  const pid_t pid = spawn(argv, in_fd, out[1]);
  ::close(in_fd);
  ::close(out[1]);
  std::string text;
  std::array<char, 4096> buffer{};
  ssize_t got = 0;
  while ((got = ::read(out[0], buffer.data(), buffer.size())) > 0) {
    text.append(buffer.data(), static_cast<std::size_t>(got));
  }
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return text;
}

}  // namespace ragozo::bench

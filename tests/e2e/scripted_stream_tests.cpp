// Standard input and output as calling programs leave them: non-blocking
// pipes, and output that cannot be written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include "dialogue_texts.hpp"
#include "piped_run.hpp"
#include "prepared_exec.hpp"
#include "process_ending.hpp"
#include "registered_case.hpp"
#include "scripted_cases.hpp"

namespace ragozo::e2e {

namespace {

const std::string kAskVerb = std::string(test::text::kAskVerb) + "\r\n";
const std::string kAskNumber = std::string(test::text::kAskNumber) + "\r\n";
const std::string kAskPerson = std::string(test::text::kAskPerson) + "\r\n";
const std::string kResult = std::string(test::text::kResult) + "olvasnak\r\n";

// Pauses long enough that a program polling in a loop instead of waiting
// would use about this much processor time. It only shapes the run: what is
// checked is the processor time the program used, a count of its own,
// against the same conversation held without pauses, so that what the
// program (or the runtime it runs under) uses to start and to answer does
// not count, however slowly a busy machine lets it run.
constexpr auto kIdlePause = std::chrono::milliseconds(1500);
constexpr auto kProcessorTimeBound = std::chrono::milliseconds(750);

struct ConversationCase {
  const char* name;
  Pipes pipes;
  std::string line_end;  // after each answer, and the key that ends the run
};

// Holds the conversation, with a pause before the first question is read and
// one before the first answer when `pause`; gives the processor time the
// program used.
std::chrono::nanoseconds converse(const RunnerOptions& options, const ConversationCase& c,
                                  bool pause) {
  PipedRun run(options, c.pipes);
  if (pause) {
    std::this_thread::sleep_for(kIdlePause);  // the program waits to write
  }
  EXPECT_TRUE(run.output_is(kAskVerb));
  if (pause) {
    std::this_thread::sleep_for(kIdlePause);  // the program waits for the answer
  }
  run.send("olvas" + c.line_end);
  EXPECT_TRUE(run.output_is(kAskVerb + kAskNumber));
  run.send("2" + c.line_end);
  EXPECT_TRUE(run.output_is(kAskVerb + kAskNumber + kAskPerson));
  run.send("3" + c.line_end);
  EXPECT_TRUE(run.output_is(kAskVerb + kAskNumber + kAskPerson + kResult));
  run.send(c.line_end);
  EXPECT_EQ(run.ending(), Ending::exited(0));
  return run.processor_time();
}

// A program driving this one writes each answer only after it has seen the
// question: every text must reach standard output before the next answer is
// read, not when the program ends. Pipes left non-blocking by the caller, or
// a pipe that is full for now, are waited on, without using the processor
// while nothing moves. The caller keeps its end of standard input open: a
// line or key ended by CR alone is taken at once, without waiting for an LF
// that may never come.
void conversation(const RunnerOptions& options, const ConversationCase& c) {
  const bool non_blocking = c.pipes.non_blocking_input || c.pipes.non_blocking_output;
  if (!non_blocking) {
    converse(options, c, false);
    return;
  }
  const auto unpaused = converse(options, c, false);
  const auto paused = converse(options, c, true);
  EXPECT_LT(paused - unpaused, kProcessorTimeBound) << "the waits used the processor";
}

struct NextReaderCase {
  const char* name;
  std::string input;
  Ending ending;
  std::string left;
  Features needs;
};

// Standard input from a pipe: what follows the last line taken, and only
// that, stays for the next reader; the LF of a CR LF line end belongs to
// the line.
void left_in_pipe(const RunnerOptions& options, const NextReaderCase& c) {
  PipedRun run(options);
  run.send(c.input);
  EXPECT_EQ(run.ending(), c.ending);
  EXPECT_EQ(run.left_for_next_reader(), c.left);
}

// With no file descriptor left for looking into the pipe, the probe for the
// LF of a CR LF line end takes nothing: the next reader gets every byte after
// the CR. The program may open one descriptor at a time (the loader's), not
// the two a look into a pipe takes.
void no_descriptor_left(const RunnerOptions& options) {
  const PreparedExec program(options.command, {{"LANG", "C.UTF-8"}});
  std::array<int, 2> in{};
  if (::pipe2(in.data(), O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }
  const std::string input = "olvas\rx\rNEXT\r";
  if (::write(in[1], input.data(), input.size()) != static_cast<ssize_t>(input.size())) {
    throw std::runtime_error("write failed");
  }
  ::close(in[1]);
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(in[0], STDIN_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    ::close_range(3, ~0U, 0);
    const rlimit four{4, 4};
    ::setrlimit(RLIMIT_NOFILE, &four);
    program.exec();
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  std::string left(64, '\0');
  const ssize_t got = ::read(in[0], left.data(), left.size());
  ::close(in[0]);
  left.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  if (left == input && Ending::from_wait_status(status) != Ending::exited(106)) {
    // A build whose runtime opens files before main() (a sanitizer's) cannot
    // start with so few descriptors: it read nothing, there is nothing to check.
    GTEST_SKIP() << "the program could not start with 4 descriptors";
  }
  EXPECT_EQ(Ending::from_wait_status(status), Ending::exited(106));
  EXPECT_EQ(left, "NEXT\r");
}

enum class Output : std::uint8_t {
  kFull,
  kClosed,
  kBrokenPipe,
  kFileSizeLimit,           // a file that the last line does not fit, SIGXFSZ ignored
  kFileSizeLimitSignalled,  // the same with SIGXFSZ's default action
};

struct StreamRun {
  std::optional<Ending> ending;
  std::string errors;  // standard error
};

// Runs the program with the input from a file and standard output as given.
StreamRun run_with_output(const RunnerOptions& options, const std::string& input, Output output) {
  const PreparedExec program(options.command, {{"LANG", "C.UTF-8"}});
  std::array<int, 2> err{};
  std::array<int, 2> pipe_out{};
  if (::pipe2(err.data(), O_CLOEXEC) != 0 || ::pipe2(pipe_out.data(), O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }
  ::close(pipe_out[0]);  // nobody reads: writing breaks the pipe
  std::FILE* in = std::tmpfile();
  std::fwrite(input.data(), 1, input.size(), in);
  std::fflush(in);
  ::lseek(fileno(in), 0, SEEK_SET);
  const pid_t child = ::fork();
  if (child == 0) {
    ::signal(SIGPIPE, SIG_DFL);  // as a shell starts a program
    ::dup2(fileno(in), STDIN_FILENO);
    ::dup2(err[1], STDERR_FILENO);
    if (output == Output::kFileSizeLimit || output == Output::kFileSizeLimitSignalled) {
      std::FILE* file = std::tmpfile();
      ::dup2(fileno(file), STDOUT_FILENO);
      // The whole dialogue is 146 bytes; its last line begins at 118.
      const rlimit limit{140, 140};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      const rlimit no_core{0, 0};
      ::setrlimit(RLIMIT_CORE, &no_core);
      ::signal(SIGXFSZ, output == Output::kFileSizeLimit ? SIG_IGN : SIG_DFL);
    } else if (output == Output::kFull) {
      const int full = ::open("/dev/full", O_WRONLY);
      ::dup2(full, STDOUT_FILENO);
    } else if (output == Output::kClosed) {
      ::close(STDOUT_FILENO);
    } else {
      ::dup2(pipe_out[1], STDOUT_FILENO);
    }
    program.exec();
  }
  ::close(err[1]);
  ::close(pipe_out[1]);
  std::fclose(in);
  StreamRun run;
  std::array<char, 4096> buffer{};
  const auto until = std::chrono::steady_clock::now() + options.deadline;
  for (;;) {
    pollfd readable{err[0], POLLIN, 0};
    if (::poll(&readable, 1, 50) > 0) {
      const ssize_t got = ::read(err[0], buffer.data(), buffer.size());
      if (got <= 0) {
        break;  // the program is gone
      }
      run.errors.append(buffer.data(), static_cast<std::size_t>(got));
    }
    if (std::chrono::steady_clock::now() > until) {
      ::kill(child, SIGKILL);
      break;
    }
  }
  ::close(err[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  run.ending = Ending::from_wait_status(status);
  return run;
}

struct WriteErrorCase {
  const char* name;
  std::string input;
  Output output;
  Ending ending;
  std::string errors;
  Features needs;
};

// Output that cannot be written is no success: a message on standard error
// and status 1, or the run-time error's status. A broken pipe still ends the
// program by SIGPIPE.
void write_error(const RunnerOptions& options, const WriteErrorCase& c) {
  const StreamRun run = run_with_output(options, c.input, c.output);
  EXPECT_EQ(run.ending, c.ending);
  EXPECT_EQ(run.errors, c.errors);
}

}  // namespace

void register_stream_tests(const RunnerOptions& options) {
  const std::string long_rest(100000, 'x');
  const std::vector<ConversationCase> conversations = {
      {"EachTextComesBeforeTheNextAnswerIsRead", {}, "\n"},
      {"NonBlockingInputIsWaitedFor", {.non_blocking_input = true}, "\n"},
      {"NonBlockingFullOutputIsWaitedFor",
       {.non_blocking_output = true, .output_full = true},
       "\n"},
      {"CrEndsEachAnswerAndTheRunAtOnce", {}, "\r"},
  };
  for (const auto& c : conversations) {
    register_case(
        "ScriptedConversation", c.name, [c](const RunnerOptions& o) { conversation(o, c); },
        options, __FILE__, __LINE__);
  }
  const std::vector<NextReaderCase> next_readers = {
      {"CrLfAfterTheKey",
       "olvas\r\n2\r\n3\r\n\r\nNEXT\r\n",
       Ending::exited(0),
       "NEXT\r\n",
       {Feature::kPipeLookAhead}},
      {"CrLfAfterAnErrorStop",
       "olvas\r\nx\r\nNEXT\r\n",
       Ending::exited(106),
       "NEXT\r\n",
       {Feature::kPipeLookAhead}},
      {"CrAloneAfterAnErrorStop",
       "olvas\rx\rNEXT\r",
       Ending::exited(106),
       "NEXT\r",
       {Feature::kPipeLookAhead}},
      {"LfAfterAnErrorStop", "olvas\nx\nNEXT\n", Ending::exited(106), "NEXT\n", {}},
      // The rest of an over-long line, more than a pipe holds at once, is
      // taken up to its line end and not a byte further.
      {"AfterALongLineEndedByLf",
       "olvas\n2 " + long_rest + "\n3\n\nNEXT\n",
       Ending::exited(0),
       "NEXT\n",
       {}},
      {"AfterALongLineEndedByCrLf",
       "olvas\r\n2 " + long_rest + "\r\n3\r\n\r\nNEXT\r\n",
       Ending::exited(0),
       "NEXT\r\n",
       {Feature::kPipeLookAhead}},
      {"AfterALongLineEndedByCr",
       "olvas\r2 " + long_rest + "\r3\r\rNEXT\r",
       Ending::exited(0),
       "NEXT\r",
       {Feature::kPipeLookAhead}},
  };
  for (const auto& c : next_readers) {
    register_case(
        "ScriptedPipeLeftForTheNextReader", c.name,
        [c](const RunnerOptions& o) { left_in_pipe(o, c); }, options, __FILE__, __LINE__, c.needs);
  }
  register_case("ScriptedPipeLeftForTheNextReader", "NoDescriptorLeftForTheProbe",
                no_descriptor_left, options, __FILE__, __LINE__, {Feature::kPipeLookAhead});
  const std::string answers = "olvas\n2\n3\n\n";
  const std::vector<WriteErrorCase> cases = {
      {"FullDevice",
       answers,
       Output::kFull,
       Ending::exited(1),
       "ragozo: write error: No space left on device\n",
       {Feature::kErrnoMessages}},
      {"ClosedOutput",
       answers,
       Output::kClosed,
       Ending::exited(1),
       "ragozo: write error: Bad file descriptor\n",
       {Feature::kErrnoMessages, Feature::kClosedOutput}},
      {"FullDeviceAfterAnErrorStop",
       "olvas\nx\n",
       Output::kFull,
       Ending::exited(106),
       "ragozo: write error: No space left on device\n",
       {Feature::kErrnoMessages}},
      {"BrokenPipe",
       answers,
       Output::kBrokenPipe,
       Ending::signaled(SIGPIPE),
       "",
       {Feature::kSigpipe}},
      // The output reaches the file's size limit in the middle of a write:
      // the part that did not fit is a failed write, never a success.
      {"FileSizeLimit",
       answers,
       Output::kFileSizeLimit,
       Ending::exited(1),
       "ragozo: write error: File too large\n",
       {Feature::kErrnoMessages}},
      {"FileSizeLimitWithItsSignal",
       answers,
       Output::kFileSizeLimitSignalled,
       Ending::signaled(SIGXFSZ),
       "",
       {Feature::kSigxfsz}},
  };
  for (const auto& c : cases) {
    register_case(
        "ScriptedWriteError", c.name, [c](const RunnerOptions& o) { write_error(o, c); }, options,
        __FILE__, __LINE__, c.needs);
  }
}

}  // namespace ragozo::e2e

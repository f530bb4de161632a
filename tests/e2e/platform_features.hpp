// What a test may need of the program's platform beyond the dialogue. A
// runner is told what the program it drives lacks (--lacks=...), and a test
// that needs one of those is skipped with the reason.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace ragozo::e2e {

enum class Feature : std::uint8_t {
  kJobControl,         // stopped by Ctrl+Z or from the background, continued by SIGCONT
  kSignals,            // ended by SIGINT (Ctrl+C), SIGQUIT (Ctrl+\) and SIGUSR1
  kHangup,             // a terminal that hangs up ends the input
  kResizableTerminal,  // the program sees the terminal's new width
  kCtrlD,              // Ctrl+D on an empty line ends the input
  kTermVariable,       // TERM tells a terminal without cursor control
  kErrnoMessages,      // a failed write is worded in the C library's words
  kClosedOutput,       // a closed standard output stays closed
  kSigpipe,            // writing to a broken pipe ends the program by SIGPIPE
  kTerminalBytes,      // the program decodes the terminal's bytes into keys itself
  kInputLookAhead,     // looks ahead into standard input, or gives a byte back
  kPipeLookAhead,      // looks ahead into a pipe on standard input
  kSigxfsz,            // a write past the file size limit ends the program by SIGXFSZ
  kLocaleEncoding,     // the terminal's encoding and cell widths come from LANG
  kUtf8Keys,           // keys come as the terminal's UTF-8 bytes, accents after letters too
  kTerminalModes,      // the program sets the terminal's modes itself (termios)
};

using Features = std::vector<Feature>;

// The name on the runner's command line, e.g. "job-control".
std::string_view feature_name(Feature feature);
std::optional<Feature> feature_named(std::string_view name);

}  // namespace ragozo::e2e

/*
 * Maps each Feature to the name used with --lacks and back, by a linear search of one table of
 * sixteen pairs.
 */
#include "platform_features.hpp"

#include <array>
#include <utility>

namespace ragozo::e2e {

namespace {

constexpr std::array<std::pair<Feature, std::string_view>, 16> kNames = {{
    {Feature::kJobControl, "job-control"},
    {Feature::kSignals, "signals"},
    {Feature::kHangup, "hangup"},
    {Feature::kResizableTerminal, "resizable-terminal"},
    {Feature::kCtrlD, "ctrl-d"},
    {Feature::kTermVariable, "term-variable"},
    {Feature::kErrnoMessages, "errno-messages"},
    {Feature::kClosedOutput, "closed-output"},
    {Feature::kSigpipe, "sigpipe"},
    {Feature::kTerminalBytes, "terminal-bytes"},
    {Feature::kInputLookAhead, "input-look-ahead"},
    {Feature::kPipeLookAhead, "pipe-look-ahead"},
    {Feature::kSigxfsz, "sigxfsz"},
    {Feature::kLocaleEncoding, "locale-encoding"},
    {Feature::kUtf8Keys, "utf8-keys"},
    {Feature::kTerminalModes, "terminal-modes"},
}};

}  // namespace

std::string_view feature_name(Feature feature) {
  for (const auto& [f, name] : kNames) {
    if (f == feature) {
      return name;
    }
  }
  // A value outside the table gets "?" rather than failing.
  return "?";
}

std::optional<Feature> feature_named(std::string_view name) {
  for (const auto& [f, n] : kNames) {
    // Names match exactly, case included; an unknown name gives std::nullopt, which the option
    // parser reports.
    if (n == name) {
      return f;
    }
  }
  return std::nullopt;
}

}  // namespace ragozo::e2e

/*
 * Parses the runners' own arguments into RunnerOptions, starting from the given defaults. A later
 * --deadline or --cases replaces an earlier one, while each --lacks adds to the list, duplicates
 * kept.
 */
#include "runner_options.hpp"

#include <algorithm>
#include <charconv>
#include <iostream>
#include <string_view>

namespace ragozo::e2e {

namespace {

constexpr std::string_view kDeadline = "--deadline=";
constexpr std::string_view kCases = "--cases=";
constexpr std::string_view kCasesOnly = "--cases-only";
constexpr std::string_view kLacks = "--lacks=";

// The whole text must be a positive decimal integer: "20" gives 20000 ms, while "0", "5s", "+5"
// and "" give std::nullopt.
std::optional<std::chrono::milliseconds> seconds_of(std::string_view text) {
  int seconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (error != std::errc() || end != text.data() + text.size() || seconds <= 0) {
    return std::nullopt;
  }
  return std::chrono::seconds(seconds);
}

}  // namespace

std::optional<RunnerOptions> parse_runner_options(const std::vector<std::string>& args,
                                                  RunnerOptions defaults) {
  RunnerOptions options = std::move(defaults);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // Everything after "--" is the command, even words that look like options.
    if (arg == "--") {
      options.command.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
      if (options.command.empty()) {
        std::cerr << "no program command after \"--\"\n";
        return std::nullopt;
      }
      break;
    }
    if (arg.starts_with(kDeadline)) {
      const auto deadline = seconds_of(arg.substr(kDeadline.size()));
      if (!deadline) {
        std::cerr << "--deadline takes a positive number of seconds\n";
        return std::nullopt;
      }
      options.deadline = *deadline;
    } else if (arg.starts_with(kCases)) {
      options.cases = arg.substr(kCases.size());
    } else if (arg == kCasesOnly) {
      options.cases_only = true;
    } else if (arg.starts_with(kLacks)) {
      std::string_view names = arg.substr(kLacks.size());
      // Names are split at commas: "a,b" yields a then b, a trailing comma just ends the loop, and
      // an empty name as in "a,,b" is rejected as unknown.
      while (!names.empty()) {
        const std::string_view name = names.substr(0, names.find(','));
        names.remove_prefix(std::min(names.size(), name.size() + 1));
        const auto feature = feature_named(name);
        if (!feature) {
          std::cerr << "--lacks: no feature named " << name << "\n";
          return std::nullopt;
        }
        options.lacking.push_back(*feature);
      }
    } else {
      // An option written without its '=', such as "--deadline", also ends up here.
      std::cerr << "unknown argument: " << arg << "\n"
                << "usage: runner [gtest flags] [--deadline=SECONDS] [--cases=FILE]"
                   " [--cases-only] [--lacks=FEATURE,...] [-- COMMAND ARGS...]\n";
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace ragozo::e2e

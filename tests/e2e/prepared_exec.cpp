/*
 * Builds the argv and envp arrays before fork so the child only has to call exec; when exec fails,
 * the child writes a message with plain write calls and exits with 127.
 */
#include "prepared_exec.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

extern char** environ;

namespace ragozo::e2e {

namespace {

bool is_locale_variable(std::string_view entry) {
  // An entry without '=' is taken whole as its name.
  const std::string_view name = entry.substr(0, entry.find('='));
  return name == "LANG" || name == "LANGUAGE" || name.starts_with("LC_");
}

}  // namespace

PreparedExec::PreparedExec(const std::vector<std::string>& command,
                           const std::map<std::string, std::string>& settings) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view text = *entry;
    const auto name = std::string(text.substr(0, text.find('=')));
    // Variables named in settings are dropped here so each appears once, with the value from
    // settings, appended below in the map's sorted order.
    if (!is_locale_variable(text) && !settings.contains(name)) {
      environment.emplace_back(text);
    }
  }
  for (const auto& [name, value] : settings) {
    environment.push_back(name + "=" + value);
  }

  // Both lists point into strings_, which does not grow after this.
  strings_ = command;
  strings_.insert(strings_.end(), environment.begin(), environment.end());
  // The pointers are taken only after strings_ holds every element, since a reallocation while
  // inserting could move the characters of short strings.
  for (std::size_t i = 0; i < strings_.size(); ++i) {
    (i < command.size() ? argv_ : envp_).push_back(strings_[i].data());
  }
  argv_.push_back(nullptr);
  envp_.push_back(nullptr);
}

void PreparedExec::exec() const {
  // With an empty command argv_ holds only the null terminator, and exec is skipped.
  if (argv_.front() != nullptr) {
    ::execvpe(argv_.front(), argv_.data(), envp_.data());
  }
  const char* reason = std::strerror(errno);
  const std::string_view parts[] = {"cannot start ", argv_.front() != nullptr ? argv_.front() : "",
                                    ": ", reason, "\n"};
  for (const auto part : parts) {
    [[maybe_unused]] const auto ignored = ::write(STDERR_FILENO, part.data(), part.size());
  }
  ::_exit(127);
}

}  // namespace ragozo::e2e

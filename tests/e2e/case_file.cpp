/*
 * Parses the line-based case file into ScriptedCase records. One Reader takes the lines in order,
 * keeping the case being built in current_ with flags for whether its stdout and status were seen.
 * A new [name] header or the end of input closes that case through finish_case. Values are
 * expanded as they are read, so {NAME} sees only definitions on earlier lines. include reads
 * another file through the same state, swapping only where_ and line_number_, and every mistake
 * throws std::runtime_error through fail.
 */
#include "case_file.hpp"

#include <charconv>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string_view>

namespace ragozo::e2e {

namespace {

// \r is among the blanks, so lines with CRLF ends read the same as LF ones.
constexpr std::string_view kBlanks = " \t\r";

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) {
    return {};
  }
  // first found a non-blank, so the last one exists too: "  ab " gives first 2, last 3, length 2.
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool is_name(std::string_view text) {
  if (text.empty()) {
    return false;
  }
  for (const char c : text) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!letter && !(c >= '0' && c <= '9') && c != '_') {
      return false;
    }
  }
  return true;
}

std::optional<int> number_of(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be the number: "12x" stops at x and is refused, as is an empty text.
  if (error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

class Reader {
 public:
  explicit Reader(std::filesystem::path directory) : directory_(std::move(directory)) {}

  std::vector<ScriptedCase> cases(std::istream& in) {
    read_lines(in);
    // The last case has no header after it, so it is closed here.
    finish_case();
    if (cases_.empty()) {
      fail("no cases");
    }
    return cases_;
  }

 private:
  [[noreturn]] void fail(const std::string& what) const {
    throw std::runtime_error(where_ + "line " + std::to_string(line_number_) + ": " + what);
  }

  void read_lines(std::istream& in) {
    std::string line;
    while (std::getline(in, line)) {
      ++line_number_;
      take(trimmed(line));
    }
  }

  // Reads the lines of another file, named from this file's folder, as if
  // they stood here; mistakes in it are reported with its name.
  void include(std::string_view name) {
    const auto path = directory_ / name;
    std::ifstream file(path);
    if (!file) {
      fail("cannot open " + path.string());
    }
    // Only the position is swapped, so a case or definition begun in an included file carries on
    // after it.
    const auto outer_where = where_;
    const auto outer_line = line_number_;
    where_ = path.string() + ": ";
    line_number_ = 0;
    read_lines(file);
    where_ = outer_where;
    line_number_ = outer_line;
  }

  void take(std::string_view line) {
    // A line is a comment only where # is its first non-blank, so # inside a value is kept.
    if (line.empty() || line.front() == '#') {
      return;
    }
    if (line.starts_with("include ")) {
      include(trimmed(line.substr(8)));
      return;
    }
    if (line.front() == '[' && line.back() == ']') {
      // The previous case is closed first, so its missing stdout or status is reported at this
      // header's line.
      finish_case();
      const auto name = line.substr(1, line.size() - 2);
      // names_ keeps every name read so far, included files too, so a repeated name fails.
      if (!is_name(name) || !names_.insert(std::string(name)).second) {
        fail("a case needs a name of its own made of letters, digits and _");
      }
      current_.emplace();
      current_->name = name;
      // Inside an included file this is the line number within that file.
      current_->line = line_number_;
      return;
    }
    // The split is at the first =, so a value may itself hold one, as in env = LANG=C.
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) {
      fail("expected KEY = VALUE");
    }
    const auto key = trimmed(line.substr(0, equals));
    // The value is expanded before the key is looked at, so a bad reference fails even in a
    // define.
    const std::string value = expand(trimmed(line.substr(equals + 1)));
    if (key.starts_with("define ")) {
      const auto name = trimmed(key.substr(7));
      if (!is_name(name)) {
        fail("a defined text needs a name");
      }
      // A later define of the same name replaces it, for values on later lines only.
      definitions_[std::string(name)] = value;
      return;
    }
    if (!current_) {
      fail("\"" + std::string(key) + "\" before the first [case]");
    }
    set(key, value);
  }

  void set(std::string_view key, const std::string& value) {
    if (key == "stdin") {
      current_->input += value;
    } else if (key == "stdout") {
      current_->output += value;
      // The flag, not the text, marks stdout as given, so "stdout =" with nothing after it expects
      // empty output.
      has_output_ = true;
    } else if (key == "status") {
      const auto status = number_of(value);
      if (!status) {
        fail("status must be a number");
      }
      current_->status = *status;
      has_status_ = true;
    } else if (key == "unread") {
      current_->unread = value;
    } else if (key == "needs") {
      const auto feature = feature_named(value);
      if (!feature) {
        fail("needs names no platform feature");
      }
      current_->needs.push_back(*feature);
    } else if (key == "env") {
      const auto equals = value.find('=');
      // equals == 0 refuses an empty name, as in "=x".
      if (equals == std::string::npos || equals == 0) {
        fail("env needs NAME=VALUE");
      }
      // "A=b=c" sets A to "b=c".
      current_->env[value.substr(0, equals)] = value.substr(equals + 1);
    } else {
      fail("unknown key \"" + std::string(key) + "\"");
    }
  }

  void finish_case() {
    if (!current_) {
      return;
    }
    if (!has_output_ || !has_status_) {
      fail("case " + current_->name + " needs stdout and status");
    }
    // LANG is set only when the case has no env line at all.
    if (current_->env.empty()) {
      current_->env["LANG"] = "C.UTF-8";
    }
    cases_.push_back(std::move(*current_));
    current_.reset();
    has_output_ = false;
    has_status_ = false;
  }

  std::string expand(std::string_view value) const {
    std::string out;
    std::size_t i = 0;
    while (i < value.size()) {
      const char c = value[i];
      if (c == '\\') {
        i = escape(value, i + 1, out);
      } else if (c == '{') {
        // The first } closes the reference, and its inside is taken raw, with no escapes or nested
        // references.
        const auto close = value.find('}', i);
        if (close == std::string_view::npos) {
          fail("\"{\" without \"}\"");
        }
        out += reference(value.substr(i + 1, close - i - 1));
        i = close + 1;
      } else {
        out.push_back(c);
        ++i;
      }
    }
    return out;
  }

  // Adds the byte of the escape that starts at `at`; gives the index after it.
  std::size_t escape(std::string_view value, std::size_t at, std::string& out) const {
    if (at >= value.size()) {
      fail("\"\\\" at the end of a value");
    }
    switch (value[at]) {
      case 'n':
        out.push_back('\n');
        return at + 1;
      case 'r':
        out.push_back('\r');
        return at + 1;
      case 't':
        out.push_back('\t');
        return at + 1;
      case '\\':
      case '{':
      case '}':
        out.push_back(value[at]);
        return at + 1;
      case 'x': {
        unsigned byte = 0;
        const char* first = value.data() + at + 1;
        // last is capped at the end of the value, so "\x4" at the end reads one digit and fails
        // the end check.
        const char* last = value.data() + std::min(value.size(), at + 3);
        const auto [end, error] = std::from_chars(first, last, byte, 16);
        if (error != std::errc() || end != first + 2) {
          fail("\\x needs two hexadecimal digits");
        }
        out.push_back(static_cast<char>(byte));
        // at points at the x, so at + 3 passes it and both digits; "\x20" adds a blank.
        return at + 3;
      }
      default:
        fail("unknown escape \\" + std::string(1, value[at]));
    }
  }

  std::string reference(std::string_view inside) const {
    const auto star = inside.find('*');
    if (star != std::string_view::npos) {
      const auto count = number_of(inside.substr(0, star));
      // "{0*a}" gives an empty text; a negative or missing count fails.
      if (!count || *count < 0) {
        fail("{COUNT*TEXT} needs a count");
      }
      std::string out;
      for (int n = 0; n < *count; ++n) {
        out += inside.substr(star + 1);
      }
      return out;
    }
    // The name is not checked by is_name here, so "{a b}" fails as an undefined text.
    const auto found = definitions_.find(std::string(inside));
    if (found == definitions_.end()) {
      fail("no text is defined as " + std::string(inside));
    }
    return found->second;
  }

  std::filesystem::path directory_;
  std::string where_;
  int line_number_ = 0;
  std::map<std::string, std::string> definitions_;
  std::set<std::string> names_;
  std::optional<ScriptedCase> current_;
  bool has_output_ = false;
  bool has_status_ = false;
  std::vector<ScriptedCase> cases_;
};

}  // namespace

std::vector<ScriptedCase> read_cases(std::istream& in, const std::filesystem::path& directory) {
  // A fresh Reader per call keeps definitions, names and positions from carrying over between
  // files.
  return Reader(directory).cases(in);
}

}  // namespace ragozo::e2e

/*
 * Picks the carried table for the locale's codeset. Both sides of each comparison are normalised,
 * and each carried charset is matched by its name or by one of its aliases. UTF-8 is the answer
 * for the name UTF8 and for anything unmatched.
 */
#include "runtime/posix/locale_codec.hpp"

#include <langinfo.h>

#include <clocale>

#include "runtime/cp852_utf8.hpp"
#include "runtime/posix/locale_charsets.hpp"

namespace ragozo::posix {

namespace {

bool is_upper_alnum(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Whether a blank-separated list of names holds the name.
bool listed(std::string_view names, std::string_view name) {
  while (!names.empty()) {
    const std::size_t blank = names.find(' ');
    if (names.substr(0, blank) == name) {
      return true;
    }
    // The last name has no blank after it, so npos empties the list and ends the loop.
    names.remove_prefix(blank == std::string_view::npos ? names.size() : blank + 1);
  }
  return false;
}

}  // namespace

std::string normalized_codeset(std::string_view name) {
  std::string out;
  for (char c : name) {
    // Lower case is raised and punctuation dropped: "iso-8859-2" becomes "ISO88592".
    c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    if (is_upper_alnum(c)) {
      out.push_back(c);
    }
  }
  return out;
}

const Cp852Table& codeset_table(std::string_view codeset) {
  const std::string name = normalized_codeset(codeset);
  if (name == "UTF8") {
    return cp852_utf8_table();
  }
  for (const LocaleCharset& charset : locale_charsets()) {
    if (normalized_codeset(charset.name) == name || listed(charset.aliases, name)) {
      return charset.table;
    }
  }
  // An unknown codeset falls back to UTF-8.
  return cp852_utf8_table();
}

Cp852Codec make_locale_codec() {
  // Until setlocale takes the environment, nl_langinfo reports the C locale's codeset.
  std::setlocale(LC_CTYPE, "");
  return Cp852Codec(codeset_table(nl_langinfo(CODESET)));
}

}  // namespace ragozo::posix

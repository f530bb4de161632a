// The character sets of locales that the program carries: code page 852 in
// each of them, made from the system's converters when the program is
// developed (tools/make-locale-charsets.sh), so that no converter is loaded
// at run time. Each is kept in its compact form and only the one the locale
// needs is unpacked.
#pragma once

#include <span>
#include <string_view>

#include "core/text/cp852_table.hpp"

namespace ragozo::posix {

struct LocaleCharset {
  std::string_view name;     // as nl_langinfo(CODESET) gives it in a glibc locale
  std::string_view aliases;  // other names, normalised, separated by blanks
  Grouping grouping;
  std::string_view packed;  // as Cp852Table::unpacked takes it

  [[nodiscard]] constexpr Cp852Table table() const {
    return Cp852Table::unpacked(grouping, packed);
  }
};

std::span<const LocaleCharset> locale_charsets();

}  // namespace ragozo::posix

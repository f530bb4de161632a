// The character sets of locales that the program carries: code page 852 in
// each of them, made from the system's converters when the program is
// developed (tools/make-locale-charsets.sh), so that no converter is loaded
// at run time.
#pragma once

#include <span>
#include <string_view>

#include "runtime/cp852_table.hpp"

namespace ragozo::posix {

struct LocaleCharset {
  std::string_view name;     // as nl_langinfo(CODESET) gives it in a glibc locale
  std::string_view aliases;  // other names, normalised, separated by blanks
  const Cp852Table& table;
};

std::span<const LocaleCharset> locale_charsets();

}  // namespace ragozo::posix

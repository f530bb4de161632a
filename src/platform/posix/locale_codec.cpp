#include "platform/posix/locale_codec.hpp"

#include <iconv.h>
#include <langinfo.h>

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "core/text/cp852_utf8.hpp"
#include "platform/posix/locale_charsets.hpp"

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
    names.remove_prefix(blank == std::string_view::npos ? names.size() : blank + 1);
  }
  return false;
}

// UTF-8 itself, and the names of plain ASCII, such as the C locale's codeset:
// UTF-8 is the nearest that can show the program's letters.
constexpr std::string_view kUtf8OrAscii = "UTF8 ANSIX341968 ASCII USASCII 646";

// Code page 852 itself needs no conversion: the program's own table.
constexpr std::string_view kCp852Names = "IBM852 CP852 852 CSPCP852 PCLATIN2";
constexpr Cp852Table kCp852Itself = [] {
  Cp852Encodings encodings{};
  for (std::size_t b = 0; b < encodings.size(); ++b) {
    encodings[b].bytes[0] = static_cast<char>(b);
    encodings[b].size = 1;
  }
  return Cp852Table(grouping::kSingleByte, encodings);
}();

// Code page 852 in a character set the program does not carry, by the
// system's converter (the locale's own), and grouped by the locale's rules.
// std::nullopt when the system cannot convert to it.
std::optional<Cp852Table> converted_table(const char* codeset) {
  const iconv_t converter = iconv_open(codeset, "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    return std::nullopt;
  }
  Cp852Encodings encodings{};
  for (std::size_t b = 0; b < encodings.size(); ++b) {
    std::string utf8(cp852_utf8_table().encoding(static_cast<unsigned char>(b)).view());
    EncodedChar& out = encodings[b];
    char* in = utf8.data();
    std::size_t in_left = utf8.size();
    char* put = out.bytes.data();
    std::size_t put_left = out.bytes.size();
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    const bool converted = iconv(converter, &in, &in_left, &put, &put_left) == 0 &&
                           iconv(converter, nullptr, nullptr, &put, &put_left) == 0;
    out.size = converted ? static_cast<std::uint8_t>(out.bytes.size() - put_left) : 0;
  }
  iconv_close(converter);
  const Grouping rules = MB_CUR_MAX == 1 ? grouping::kSingleByte : grouping::kByLocale;
  return Cp852Table(rules, encodings);
}

}  // namespace

std::string normalized_codeset(std::string_view name) {
  std::string out;
  for (char c : name) {
    c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    if (is_upper_alnum(c)) {
      out.push_back(c);
    }
  }
  return out;
}

std::optional<Cp852Table> carried_table(std::string_view codeset) {
  const std::string name = normalized_codeset(codeset);
  if (name.empty() || listed(kUtf8OrAscii, name)) {
    return cp852_utf8_table();
  }
  if (listed(kCp852Names, name)) {
    return kCp852Itself;
  }
  for (const LocaleCharset& charset : locale_charsets()) {
    if (normalized_codeset(charset.name) == name || listed(charset.aliases, name)) {
      return charset.table();
    }
  }
  return std::nullopt;
}

Cp852Codec make_locale_codec() {
  std::setlocale(LC_CTYPE, "");
  const char* const codeset = nl_langinfo(CODESET);
  // Made once, at the start: the carried table unpacked, or else one made
  // from the locale itself.
  static const std::optional<Cp852Table> table = [codeset] {
    std::optional<Cp852Table> carried = carried_table(codeset);
    return carried ? carried : converted_table(codeset);
  }();
  return Cp852Codec(table ? *table : cp852_utf8_table());
}

}  // namespace ragozo::posix

#include "runtime/posix/locale_codec.hpp"

#include <iconv.h>
#include <langinfo.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <clocale>
#include <string>

#include "runtime/cp852_utf8.hpp"

namespace ragozo::posix {

namespace {

// The codeset name in upper case without punctuation: "utf-8" -> "UTF8".
std::string normalized(std::string_view name) {
  std::string out;
  for (const char c : name) {
    if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
      out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
  }
  return out;
}

bool is_plain_ascii(const std::string& name) {
  const std::string n = normalized(name);
  return n.empty() || n == "ANSIX341968" || n == "ASCII" || n == "USASCII" || n == "646";
}

// Converts each code page 852 byte on its own; a byte the target cannot hold
// stays empty.
bool fill_encodings(const char* codeset, std::array<std::string, 256>& encodings) {
  iconv_t cd = iconv_open(codeset, "CP852");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    return false;
  }
  for (std::size_t b = 0; b < encodings.size(); ++b) {
    char in = static_cast<char>(b);
    std::array<char, 16> out{};
    char* in_ptr = &in;
    std::size_t in_left = 1;
    char* out_ptr = out.data();
    std::size_t out_left = out.size();
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left) != static_cast<std::size_t>(-1)) {
      encodings[b].assign(out.data(), out.size() - out_left);
    }
  }
  iconv_close(cd);
  return true;
}

}  // namespace

Cp852Codec make_locale_codec() {
  std::setlocale(LC_CTYPE, "");
  const std::string codeset = nl_langinfo(CODESET);
  // UTF-8 comes from the table held in the program; iconv serves the rest.
  std::array<std::string, 256> encodings;
  if (is_plain_ascii(codeset) || normalized(codeset) == "UTF8" ||
      !fill_encodings(codeset.c_str(), encodings)) {
    // An encoding iconv does not know falls back to UTF-8 too.
    return Cp852Codec(Grouping::kUtf8, cp852_utf8_encodings());
  }
  return Cp852Codec(Grouping::kSingleByte, encodings);
}

}  // namespace ragozo::posix

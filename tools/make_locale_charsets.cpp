// Writes src/platform/posix/locale_charsets.cpp: for each character set that
// locales use, how each code page 852 character is spelled in it, taken from
// the build machine's iconv. The program carries the result and needs no
// conversion modules at run time. Run tools/make-locale-charsets.sh.
#include <iconv.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Charset {
  std::string name;      // as iconv and locales (nl_langinfo(CODESET)) spell it
  std::string grouping;  // the Grouping constant
  std::string aliases;   // further names, space-separated
};

const std::vector<Charset> kCharsets = {
    {"ISO-8859-1", "grouping::kSingleByte", "LATIN1 L1 ISO-IR-100 CP819"},
    {"ISO-8859-2", "grouping::kSingleByte", "LATIN2 L2 ISO-IR-101"},
    {"ISO-8859-3", "grouping::kSingleByte", "LATIN3 L3 ISO-IR-109"},
    {"ISO-8859-4", "grouping::kSingleByte", "LATIN4 L4 ISO-IR-110"},
    {"ISO-8859-5", "grouping::kSingleByte", "CYRILLIC ISO-IR-144"},
    {"ISO-8859-6", "grouping::kSingleByte", "ARABIC ISO-IR-127"},
    {"ISO-8859-7", "grouping::kSingleByte", "GREEK ISO-IR-126"},
    {"ISO-8859-8", "grouping::kSingleByte", "HEBREW ISO-IR-138"},
    {"ISO-8859-9", "grouping::kSingleByte", "LATIN5 L5 ISO-IR-148"},
    {"ISO-8859-10", "grouping::kSingleByte", "LATIN6 L6 ISO-IR-157"},
    {"ISO-8859-11", "grouping::kSingleByte", ""},
    {"ISO-8859-13", "grouping::kSingleByte", "LATIN7 L7 ISO-IR-179"},
    {"ISO-8859-14", "grouping::kSingleByte", "LATIN8 L8 ISO-IR-199"},
    {"ISO-8859-15", "grouping::kSingleByte", "LATIN9 ISO-IR-203"},
    {"ISO-8859-16", "grouping::kSingleByte", "LATIN10 L10 ISO-IR-226"},
    {"KOI8-R", "grouping::kSingleByte", ""},
    {"KOI8-U", "grouping::kSingleByte", ""},
    {"KOI8-T", "grouping::kSingleByte", ""},
    {"CP1250", "grouping::kSingleByte", "WINDOWS-1250 MS-EE"},
    {"CP1251", "grouping::kSingleByte", "WINDOWS-1251 MS-CYRL"},
    {"CP1252", "grouping::kSingleByte", "WINDOWS-1252 MS-ANSI"},
    {"CP1253", "grouping::kSingleByte", "WINDOWS-1253 MS-GREEK"},
    {"CP1254", "grouping::kSingleByte", "WINDOWS-1254 MS-TURK"},
    {"CP1255", "grouping::kSingleByte", "WINDOWS-1255 MS-HEBR"},
    {"CP1256", "grouping::kSingleByte", "WINDOWS-1256 MS-ARAB"},
    {"CP1257", "grouping::kSingleByte", "WINDOWS-1257 WINBALTRIM"},
    {"CP1258", "grouping::kSingleByte", "WINDOWS-1258"},
    {"TIS-620", "grouping::kSingleByte", "TIS620-0 ISO-IR-166"},
    {"ARMSCII-8", "grouping::kSingleByte", ""},
    {"GEORGIAN-PS", "grouping::kSingleByte", ""},
    {"PT154", "grouping::kSingleByte", "PTCP154 CP154"},
    {"RK1048", "grouping::kSingleByte", "KZ-1048 STRK1048-2002"},
    {"TCVN5712-1", "grouping::kSingleByte", "TCVN TCVN-5712"},
    {"GB18030", "locale_grouping::kGb18030", ""},
    {"GBK", "locale_grouping::kGbk", "CP936"},
    {"GB2312", "locale_grouping::kEucCn", "EUC-CN"},
    {"EUC-KR", "locale_grouping::kEucKr", ""},
    {"EUC-JP", "locale_grouping::kEucJp", "UJIS"},
    {"EUC-TW", "locale_grouping::kEucTw", ""},
    {"BIG5", "locale_grouping::kBig5", "BIG-FIVE CN-BIG5"},
    {"BIG5-HKSCS", "locale_grouping::kBig5Hkscs", ""},
    {"SHIFT_JIS", "locale_grouping::kShiftJis", "SJIS MS_KANJI"},
    {"WINDOWS-31J", "locale_grouping::kShiftJis", "CP932 MS932"},
};

// The codeset name in upper case without punctuation, as the program
// compares names: "utf-8" -> "UTF8".
std::string normalized(const std::string& name) {
  std::string out;
  for (const char c : name) {
    if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
      out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
  }
  return out;
}

// "ISO-8859-2" -> "kIso8859_2", "SHIFT_JIS" -> "locale_grouping::kShiftJis"
std::string constant_name(const std::string& name) {
  std::string out = "k";
  bool word_start = true;  // after punctuation or a digit
  bool after_punctuation = false;
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) == 0) {
      word_start = true;
      after_punctuation = true;
      continue;
    }
    if (after_punctuation && std::isdigit(u) != 0 &&
        std::isdigit(static_cast<unsigned char>(out.back())) != 0) {
      out.push_back('_');
    }
    out.push_back(static_cast<char>(word_start ? std::toupper(u) : std::tolower(u)));
    word_start = std::isdigit(u) != 0;
    after_punctuation = false;
  }
  return out;
}

// Code page 852 byte b in the target set, or nothing.
std::string convert(iconv_t cd, unsigned char byte) {
  char in = static_cast<char>(byte);
  std::array<char, 16> out{};
  char* in_ptr = &in;
  std::size_t in_left = 1;
  char* out_ptr = out.data();
  std::size_t out_left = out.size();
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left) == static_cast<std::size_t>(-1)) {
    return {};
  }
  // A set with shift states returns to its initial state at the end.
  iconv(cd, nullptr, nullptr, &out_ptr, &out_left);
  return {out.data(), out.size() - out_left};
}

// Every byte as a hexadecimal escape, so that no escape runs into the next
// character.
std::string escaped(const std::string& bytes) {
  std::string out;
  for (const char c : bytes) {
    std::array<char, 5> hex{};
    std::snprintf(hex.data(), hex.size(), "\\x%02X", static_cast<unsigned char>(c));
    out += hex.data();
  }
  return out;
}

}  // namespace

int main() {
  std::cout << "// Code page 852 in the character sets of locales, generated by\n"
               "// tools/make_locale_charsets.cpp from the build machine's iconv. Do not edit;\n"
               "// run tools/make-locale-charsets.sh to write it again.\n"
               "#include \"platform/posix/locale_charsets.hpp\"\n\n"
               "#include \"platform/posix/locale_groupings.hpp\"\n\n"
               "namespace ragozo::posix {\n\nnamespace {\n\n"
               "using namespace std::string_view_literals;\n\n"
               "// Each table is checked when the program is compiled: it unpacks, its bytes\n"
               "// in the order of their spellings and each spelling whole.\n\n";
  for (const Charset& charset : kCharsets) {
    const iconv_t cd = iconv_open(charset.name.c_str(), "CP852");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
      std::cerr << "iconv does not know " << charset.name << "\n";
      return 1;
    }
    // The bytes that have a spelling, ordered by it (the lower byte first
    // where two share one), each with its spelling's length and the spelling.
    std::vector<std::pair<std::string, unsigned>> spellings;
    for (unsigned b = 0; b < 256; ++b) {
      std::string bytes = convert(cd, static_cast<unsigned char>(b));
      if (bytes.size() > 4) {
        std::cerr << charset.name << ": byte " << b << " needs more than four bytes\n";
        return 1;
      }
      if (!bytes.empty()) {
        spellings.emplace_back(std::move(bytes), b);
      }
    }
    std::sort(spellings.begin(), spellings.end());
    std::cout << "// clang-format off\nconstexpr std::string_view " << constant_name(charset.name)
              << " =\n";
    std::string line;
    for (const auto& [bytes, b] : spellings) {
      const std::string entry =
          escaped(std::string{static_cast<char>(b), static_cast<char>(bytes.size())} + bytes);
      if (line.size() + entry.size() > 88) {
        std::cout << "    \"" << line << "\"\n";
        line.clear();
      }
      line += entry;
    }
    std::cout << "    \"" << line << "\"sv;\n// clang-format on\n"
              << "static_assert(Cp852Table::unpacks(" << charset.grouping << ", "
              << constant_name(charset.name) << "));\n\n";
    iconv_close(cd);
  }
  std::cout << "constexpr std::array kCharsets{\n";
  for (const Charset& charset : kCharsets) {
    std::string aliases;
    std::string word;
    for (const char c : charset.aliases + " ") {
      if (c != ' ') {
        word.push_back(c);
      } else if (!word.empty()) {
        aliases += (aliases.empty() ? "" : " ") + normalized(word);
        word.clear();
      }
    }
    std::cout << "    LocaleCharset{\"" << charset.name << "\", \"" << aliases << "\", "
              << charset.grouping << ", " << constant_name(charset.name) << "},\n";
  }
  std::cout << "};\n\n"
               "}  // namespace\n\n"
               "std::span<const LocaleCharset> locale_charsets() {\n"
               "  return kCharsets;\n}\n\n}  // namespace ragozo::posix\n";
  return 0;
}

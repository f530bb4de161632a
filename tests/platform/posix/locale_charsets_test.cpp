// The carried character sets against the system's own converters: the tables
// must hold what iconv gives for every code page 852 byte, and the grouping
// rules must take every character iconv writes in a multi-byte set as one.
#include "platform/posix/locale_charsets.hpp"

#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/cp852_utf8.hpp"
#include "platform/posix/locale_codec.hpp"

namespace ragozo::posix {
namespace {

// A converter between two sets, closed at the end of the scope.
class Converter {
 public:
  // Both the constructor and the destructor rest on ok(): iconv_open returns (iconv_t)-1 when the
  // system has no converter between the two sets, and only a converter that was opened is closed.
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) {
      iconv_close(cd_);
    }
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  [[nodiscard]] bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // The converted bytes, or std::nullopt when the target cannot hold them.
  std::optional<std::string> operator()(std::string in) {
    // Each input here is one byte or one four-byte code point; an output that would not fit in 32
    // bytes makes iconv fail, and the call then gives std::nullopt.
    std::array<char, 32> out{};
    char* in_ptr = in.data();
    std::size_t in_left = in.size();
    char* out_ptr = out.data();
    std::size_t out_left = out.size();
    // Resets the converter's shift state, so a state left over from the previous character cannot
    // change how this one is written.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    // The second call, with no input, flushes any closing shift sequence that a stateful set
    // needs. An unconvertible or illegal input, or a full buffer, makes either call return -1.
    if (iconv(cd_, &in_ptr, &in_left, &out_ptr, &out_left) == static_cast<std::size_t>(-1) ||
        iconv(cd_, nullptr, nullptr, &out_ptr, &out_left) == static_cast<std::size_t>(-1)) {
      return std::nullopt;
    }
    // iconv counts out_left down as it writes, so the difference is the number of bytes written.
    return std::string(out.data(), out.size() - out_left);
  }

 private:
  iconv_t cd_;
};

// Lays the code point out lowest byte first, as the "UTF-32LE" converter reads it: 0x151 becomes
// 51 01 00 00.
std::string utf32(std::uint32_t code_point) {
  std::string out(4, '\0');
  for (int i = 0; i < 4; ++i) {
    out[i] = static_cast<char>((code_point >> (8 * i)) & 0xFFU);
  }
  return out;
}

// A byte that iconv cannot convert to the set must have an empty encoding in the table, because a
// failed conversion is compared as "".
TEST(LocaleCharsets, HoldWhatTheSystemConverterGivesForEveryByte) {
  for (const LocaleCharset& charset : locale_charsets()) {
    const std::string name(charset.name);
    Converter from_cp852(name.c_str(), "CP852");
    ASSERT_TRUE(from_cp852.ok()) << "the system cannot convert to " << name;
    for (unsigned b = 0; b < 256; ++b) {
      const auto expected = from_cp852(std::string(1, static_cast<char>(b)));
      EXPECT_EQ(charset.table().encoding(static_cast<unsigned char>(b)).view(),
                expected.value_or(""))
          << name << ", byte " << b;
    }
  }
}

TEST(LocaleCharsets, GroupEveryCharacterOfAMultiByteSetAsOne) {
  for (const LocaleCharset& charset : locale_charsets()) {
    // Single-byte sets are skipped, since their grouping has no characters of several bytes to
    // join.
    if (!is_multi_byte(charset.table().grouping())) {
      continue;
    }
    const std::string name(charset.name);
    Converter from_unicode(name.c_str(), "UTF-32LE");
    ASSERT_TRUE(from_unicode.ok()) << name;
    int wrong = 0;
    // Surrogates are skipped because they are not characters and iconv rejects them. The scan
    // stops after five wrong characters so that one faulty rule does not flood the output.
    for (std::uint32_t code_point = 0; code_point <= 0x10FFFF && wrong < 5; ++code_point) {
      if (code_point >= 0xD800 && code_point <= 0xDFFF) {
        continue;
      }
      const auto bytes = from_unicode(utf32(code_point));
      // Code points the set cannot hold, and those it writes as nothing, have no bytes to group.
      if (!bytes || bytes->empty()) {
        continue;
      }
      // A fresh assembler for each character, so a state left by the previous one cannot hide an
      // error.
      CharAssembler assembler(charset.table().grouping());
      bool whole = true;
      for (std::size_t i = 0; i < bytes->size(); ++i) {
        const auto step = assembler.feed(static_cast<unsigned char>((*bytes)[i]));
        const bool last = i + 1 == bytes->size();
        // Every byte but the last must leave the character incomplete, and the last must complete
        // it. A character that ends early or runs on fails here.
        whole = whole &&
                step == (last ? CharAssembler::Step::kComplete : CharAssembler::Step::kIncomplete);
      }
      // The assembler must also give back exactly the bytes that iconv wrote.
      if (!whole || assembler.character() != *bytes) {
        ++wrong;
        ADD_FAILURE() << name << ": U+" << std::hex << code_point << " is not one character";
      }
    }
  }
}

// Codeset names as locales of various systems spell them, each with the
// character set whose table it must give (nullptr: UTF-8; "": none).
TEST(LocaleCodec, FindsTheTableByCodesetName) {
  // A name with no carried set records a failure, and the UTF-8 table stands in so that the
  // comparison below can still run.
  const auto carried = [](std::string_view name) {
    const auto charsets = locale_charsets();
    const auto found = std::find_if(charsets.begin(), charsets.end(),
                                    [name](const LocaleCharset& c) { return c.name == name; });
    EXPECT_NE(found, charsets.end()) << name;
    return found == charsets.end() ? cp852_utf8_table() : found->table();
  };
  // Tables are compared through the spellings of all 256 bytes, giving the content of each table.
  const auto spellings = [](const Cp852Table& table) {
    std::vector<std::string_view> out;
    for (unsigned b = 0; b < 256; ++b) {
      out.push_back(table.encoding(static_cast<unsigned char>(b)).view());
    }
    return out;
  };
  const std::pair<const char*, const char*> cases[] = {
      {"UTF-8", nullptr},           {"utf8", nullptr},
      {"ANSI_X3.4-1968", nullptr},  // the C locale
      {"US-ASCII", nullptr},        {"", nullptr},
      {"no such set", ""},          {"IBM850", ""},
      {"ISO-8859-2", "ISO-8859-2"}, {"iso88592", "ISO-8859-2"},
      {"ISO8859-2", "ISO-8859-2"},  {"LATIN2", "ISO-8859-2"},
      {"ISO-8859-1", "ISO-8859-1"}, {"KOI8-R", "KOI8-R"},
      {"CP1250", "CP1250"},         {"windows-1250", "CP1250"},
      {"GB18030", "GB18030"},       {"EUC-CN", "GB2312"},
      {"eucJP", "EUC-JP"},          {"BIG5-HKSCS", "BIG5-HKSCS"},
      {"Big5HKSCS", "BIG5-HKSCS"},  {"SJIS", "SHIFT_JIS"},
      {"Shift_JIS", "SHIFT_JIS"},   {"CP932", "WINDOWS-31J"},
  };
  for (const auto& [name, charset_name] : cases) {
    const std::optional<Cp852Table> table = carried_table(name);
    // An empty expected name marks a codeset name that must give no table at all.
    if (charset_name != nullptr && *charset_name == '\0') {
      EXPECT_FALSE(table) << name;
      continue;
    }
    ASSERT_TRUE(table) << name;
    const Cp852Table expected =
        charset_name == nullptr ? cp852_utf8_table() : carried(charset_name);
    // Grouping rules are compared by the address of their data, so both tables must share the same
    // rule table.
    EXPECT_EQ(table->grouping().data(), expected.grouping().data()) << name;
    EXPECT_EQ(spellings(*table), spellings(expected)) << name;
  }
}

// Code page 852 itself is served by the program's own table: every byte
// stands for itself.
TEST(LocaleCodec, CodePage852ItselfNeedsNoConversion) {
  for (const char* name : {"IBM852", "CP852", "cp852", "852"}) {
    const std::optional<Cp852Table> table = carried_table(name);
    ASSERT_TRUE(table) << name;
    EXPECT_FALSE(is_multi_byte(table->grouping()));
    // In code page 852 each byte is its own one-byte spelling.
    for (unsigned b = 0; b < 256; ++b) {
      EXPECT_EQ(table->encoding(static_cast<unsigned char>(b)).view(),
                std::string(1, static_cast<char>(b)))
          << name << ", byte " << b;
    }
  }
}

}  // namespace
}  // namespace ragozo::posix

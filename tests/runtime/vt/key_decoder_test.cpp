#include "runtime/vt/key_decoder.hpp"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "test_support.hpp"

namespace ragozo {
namespace {

// The keys the bytes make, written as testing::key_text() does. A trailing
// pause ends an unfinished key where the decoder allows it; "+" marks bytes
// still held.
std::string keys_of(const std::string& bytes) {
  static const Cp852Codec codec = testing::utf8_codec();
  KeyDecoder decoder(codec);
  std::string out;
  auto put = [&out](const Key& key) { out += testing::key_text(key); };
  for (const char c : bytes) {
    for (const Key& key : decoder.feed(static_cast<unsigned char>(c))) {
      put(key);
    }
  }
  if (decoder.ends_on_pause()) {
    put(*decoder.pause());
  } else if (decoder.pending()) {
    out += '+';
  }
  return out;
}

struct Case {
  const char* bytes;
  const char* keys;
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
  for (const char ch : std::string(c.bytes)) {
    out << "\\x" << std::hex << (static_cast<unsigned>(ch) & 0xFFu);
  }
  return out;
}

class KeyDecoding : public ::testing::TestWithParam<Case> {};

TEST_P(KeyDecoding, MakesWholeKeys) {
  EXPECT_EQ(keys_of(GetParam().bytes), GetParam().keys);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, KeyDecoding,
    ::testing::Values(
        // Characters, Tab, Backspace both ways, Enter both ways, control keys.
        Case{"ab 1", "ab 1"}, Case{"\t", "\t"}, Case{"\x7f\x08", "BB"}, Case{"\r\n", "EE"},
        Case{"\x01\x04\x1a", "*D*"}, Case{"főz", "főz"},
        // A letter and a combining accent: the accented letter takes its place,
        // unless another key came between them.
        Case{"fu\u030Bz", "fu=űz"}, Case{"o\x7f\u0301", "oB*"}, Case{"o\t\u0301", "o\t*"},
        Case{"o\x1b[D\u0301", "o**"}, Case{"a\x1bo\u0301", "a**"},
        // Characters code page 852 cannot hold, and cut ones.
        Case{"€x", "*x"}, Case{"\xC5x", "*x"}, Case{"\xC5", "*"}, Case{"\x80", "*"},
        // A lead byte inside an unfinished character starts a new one, kept whole.
        Case{"\xC5\xC3\xA9", "*é"}, Case{"\xE2\x82\xC5\x91", "*ő"},
        // Arrows, function keys, keys with modifiers: one key each, nothing leaks.
        Case{"\x1b[Ax", "*x"}, Case{"\x1bOPx", "*x"}, Case{"\x1b[15~x", "*x"},
        Case{"\x1b[1;5Cx", "*x"}, Case{"\x1b[[Ax", "*x"}, Case{"\x1bO1;2Px", "*x"},
        Case{"\x1b[200~", "*"},
        // Esc alone (after a pause), Alt with a key, Alt with an arrow.
        Case{"\x1b", "*"}, Case{"\x1bx", "*"}, Case{"\x1b\x1b[Ax", "*x"}, Case{"\x1bőx", "*x"},
        Case{"\x1b\r", "*"}, Case{"\x1b\x1b", "*"}, Case{"\x1b\x1b\x1b", "**"},
        // A control sequence broken off by another escape or a control byte.
        Case{"\x1b[1\x1b[Bx", "**x"}, Case{"\x1b[1\rx", "*x"},
        // Inside a control sequence the decoder waits for its final byte.
        Case{"\x1b[1;", "+"}));

// Keys that come in pieces with a pause between them: Esc, Alt+[ and Alt+O
// end at the pause, and the next key counts in full.
TEST(KeyDecodingWithPauses, APauseEndsAnUnfinishedKey) {
  static const Cp852Codec codec = testing::utf8_codec();
  struct Case {
    std::vector<std::string> pieces;
    std::string keys;  // written as in keys_of()
  };
  for (const Case& c : {Case{{"\x1b[", "olvas"}, "*olvas"}, Case{{"\x1bO", "olvas"}, "*olvas"},
                        Case{{"\x1b", "[A"}, "*[A"}, Case{{"\xC5", "x"}, "*x"},
                        Case{{"\x1b[1;", "5C", "x"}, "*x"}}) {
    KeyDecoder decoder(codec);
    std::string out;
    for (const std::string& piece : c.pieces) {
      for (const char byte : piece) {
        for (const Key& key : decoder.feed(static_cast<unsigned char>(byte))) {
          out += testing::key_text(key);
        }
      }
      if (decoder.ends_on_pause()) {
        out += "*";
        decoder.pause();
      }
    }
    EXPECT_EQ(out, c.keys) << ::testing::PrintToString(c.pieces);
  }
}

}  // namespace
}  // namespace ragozo

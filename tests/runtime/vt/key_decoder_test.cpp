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
  for (const Key& key : decoder.feed_piece(bytes)) {
    out += testing::key_text(key);
  }
  return decoder.pending() ? out + '+' : out;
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

// Keys that come in pieces with a pause after each, as a terminal on a page
// delivers them or as typed with pauses: Esc, Alt+[ and Alt+O end at the
// pause, and the next key counts in full.
struct PieceCase {
  const char* name;
  std::vector<std::string> pieces;
  std::string keys;  // written as in keys_of()
};

std::ostream& operator<<(std::ostream& out, const PieceCase& c) {
  return out << c.name;
}

class KeyDecodingInPieces : public ::testing::TestWithParam<PieceCase> {};

TEST_P(KeyDecodingInPieces, APauseEndsAnUnfinishedKey) {
  static const Cp852Codec codec = testing::utf8_codec();
  KeyDecoder decoder(codec);
  std::string out;
  for (const std::string& piece : GetParam().pieces) {
    for (const Key& key : decoder.feed_piece(piece)) {
      out += testing::key_text(key);
    }
  }
  EXPECT_EQ(out, GetParam().keys);
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, KeyDecodingInPieces,
    ::testing::Values(PieceCase{"EscAloneEndsWithItsPiece", {"\x1b"}, "*"},
                      PieceCase{"EscThenALetterAreTwoKeys", {"\x1b", "x"}, "*x"},
                      PieceCase{"EscThenBracketAndLetter", {"\x1b", "[A"}, "*[A"},
                      PieceCase{"AltWithALetterIsOneKey", {"\x1bx"}, "*"},
                      PieceCase{"ArrowAndFunctionKey", {"\x1b[A", "\x1bOP"}, "**"},
                      PieceCase{"AltWithAnArrow", {"\x1b\x1b[A"}, "*"},
                      PieceCase{"KeysBetweenCharacters", {"o", "l", "\x1b[D", "vas\r"}, "ol*vasE"},
                      PieceCase{"ComposedCharacter", {"\xc5\xb1"}, "\xc5\xb1"},
                      PieceCase{"BackspaceTabAndCtrlD", {"\x7f", "\t", "\x04"}, "B\tD"},
                      PieceCase{"PasteIsOnePiece", {"olvas\r2\r"}, "olvasE2E"},
                      // Begun parameters of a control sequence wait for its final
                      // byte; Esc [ and Esc O alone are Alt+[ and Alt+O.
                      PieceCase{"SequenceAcrossPieces", {"\x1b[1", ";5", "C"}, "*"},
                      PieceCase{"SequenceAcrossPiecesThenALetter", {"\x1b[1;", "5C", "x"}, "*x"},
                      PieceCase{"AltWithABracket", {"\x1b[", "olvas"}, "*olvas"},
                      PieceCase{"AltWithO", {"\x1bO", "olvas"}, "*olvas"},
                      PieceCase{"CutCharacterEndsWithItsPiece", {"\xc5", "a"}, "*a"}),
    [](const ::testing::TestParamInfo<PieceCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ragozo

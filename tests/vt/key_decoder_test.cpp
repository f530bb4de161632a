#include "vt/key_decoder.hpp"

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
        // A control sequence broken off by another escape, a control byte or
        // a character: the byte that broke it counts on its own.
        Case{"\x1b[1\x1b[Bx", "**x"}, Case{"\x1b[1\rx", "*Ex"}, Case{"\x1b[\r", "*E"},
        Case{"\x1b[\x7f", "*B"}, Case{"\x1b[1\x04", "*D"}, Case{"\x1bO\r", "*E"},
        Case{"\x1b[[\r", "*E"}, Case{"\x1b[1ő", "*ő"},
        // rxvt's shifted editing keys end with `$` (at a pause, or where no
        // final byte follows): one key, nothing swallowed.
        Case{"\x1b[3$\r", "*E"}, Case{"\x1b[7$", "*"}, Case{"\x1b[8$\x1b[2$", "**"},
        Case{"\x1b[5$\x7f", "*B"}, Case{"\x1b[6$ő", "*ő"}, Case{"\x1b[23$\t", "*\t"},
        Case{"\x1b[3^x", "*x"}, Case{"\x1b[3@x", "*x"},
        // Replies of the terminal to questions others asked are no typing:
        // mode reports (`$` before the final byte), and control strings (OSC,
        // DCS, APC, PM, SOS) up to ST or BEL, whatever they hold.
        Case{"\x1b[?2004;2$yx", "*x"}, Case{"\x1b[4;2$yx", "*x"}, Case{"\x1b[?1;2$yok", "*ok"},
        Case{"\x1b]11;rgb:0000/0000/0000\x1b\\x", "*x"},
        Case{"\x1b]11;rgb:ffff/ffff/ffff\ax", "*x"}, Case{"\x1bP>|XTerm(388)\x1b\\x", "*x"},
        Case{"\x1bP1$r0m\x1b\\ok", "*ok"}, Case{"\x1b_Gi=1;OK\x1b\\x", "*x"},
        Case{"\x1b^private\x1b\\x", "*x"}, Case{"\x1bXstring\r\x7f\x1b\\x", "*x"},
        Case{"\x1b]0;t\xc5\x91\ax", "*x"},
        // A control string whose ST is broken off by another Esc ends there.
        Case{"\x1b]11;rgb\x1b[Ax", "**x"},
        // Alt with P, ], X, ^ or _ alone is one key.
        Case{"\x1bP", "*"}, Case{"\x1b]", "*"},
        // Inside a control sequence only a longer pause ends the key.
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

// An erase character set with `stty erase` erases as DEL and BS do, and only
// where a key starts.
TEST(KeyDecodingWithErase, TheChosenEraseCharacterIsBackspace) {
  static const Cp852Codec codec = testing::utf8_codec();
  struct Case {
    unsigned char erase;
    std::string bytes;
    std::string keys;
  };
  for (const Case& c :
       {Case{0x15,
             "ab\x15"
             "c",
             "abBc"},
        Case{'#', "a#\x7f", "aBB"}, Case{0x17, "\x1b\x17x", "*x"}, Case{0x1b, "\x1b[Ax", "*x"}}) {
    KeyDecoder decoder(codec, c.erase);
    std::string out;
    for (const char byte : c.bytes) {
      for (const Key& key : decoder.feed(static_cast<unsigned char>(byte))) {
        out += testing::key_text(key);
      }
    }
    EXPECT_EQ(out, c.keys) << ::testing::PrintToString(c.bytes);
  }
}

// A longer pause ends any unfinished key, a control sequence under way
// included: what it had is one key, and what comes after the pause counts in
// full.
// A control string whose end was lost ends at a cap, and what follows counts.
TEST(KeyDecodingControlStrings, AStringPastTheCapEnds) {
  static const Cp852Codec codec = testing::utf8_codec();
  KeyDecoder decoder(codec);
  const std::vector<Key> keys = decoder.feed("\x1b]" + std::string(5000, 'a') + "ok");
  std::string out;
  for (const Key& key : keys) {
    out += testing::key_text(key);
  }
  ASSERT_GE(out.size(), 3U);
  EXPECT_EQ(out.front(), '*');
  EXPECT_EQ(out.substr(out.size() - 2), "ok");
  EXPECT_LT(out.size(), 1000U) << "the string's bytes are typed from its start";
}

TEST(KeyDecodingWithPauses, ALongerPauseEndsASequenceUnderWay) {
  static const Cp852Codec codec = testing::utf8_codec();
  for (const auto& [held, keys] :
       std::vector<std::pair<std::string, std::string>>{{"\x1b[1", "*c"},
                                                        {"\x1b[1;", "*c"},
                                                        {"\x1bO1;2", "*c"},
                                                        {"\x1b[", "*c"},
                                                        {"\x1b]11;rgb:", "*c"},
                                                        {"\x1bP>|", "*c"}}) {
    KeyDecoder decoder(codec);
    std::string out;
    for (const char byte : held) {
      for (const Key& key : decoder.feed(static_cast<unsigned char>(byte))) {
        out += testing::key_text(key);
      }
    }
    ASSERT_TRUE(decoder.pending());
    out += testing::key_text(decoder.pause().value());
    for (const Key& key : decoder.feed('c')) {
      out += testing::key_text(key);
    }
    EXPECT_EQ(out, keys) << ::testing::PrintToString(held);
    EXPECT_FALSE(decoder.pending());
  }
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
    ::testing::Values(
        PieceCase{"EscAloneEndsWithItsPiece", {"\x1b"}, "*"},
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
        PieceCase{"CutCharacterEndsWithItsPiece", {"\xc5", "a"}, "*a"},
        // rxvt's Shift+Delete, Shift+Home and Shift+End.
        PieceCase{"RxvtKeysEndAtTheDollar", {"\x1b[3$", "\x1b[7$", "x", "\x1b[8$", "y"}, "**x*y"},
        PieceCase{"AltWithPThenLetters", {"\x1bP", "ok"}, "*ok"},
        // A terminal's reply split by a slow connection is still one.
        PieceCase{"ReplyAcrossPieces", {"\x1b]11;rgb:00", "00/0000/0000\x1b", "\\x"}, "*x"}),
    [](const ::testing::TestParamInfo<PieceCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ragozo

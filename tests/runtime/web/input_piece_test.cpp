#include "runtime/web/input_piece.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "test_support.hpp"

namespace ragozo::web {
namespace {

// The keys the pieces make, one piece after the other through one decoder,
// written as testing::key_text() does.
std::string keys_of(const std::vector<std::string>& pieces) {
  static const Cp852Codec codec = testing::utf8_codec();
  KeyDecoder decoder(codec);
  std::deque<Key> keys;
  for (const std::string& piece : pieces) {
    decode_piece(decoder, piece, keys);
  }
  std::string out;
  for (const Key& key : keys) {
    out += testing::key_text(key);
  }
  return out;
}

struct PieceCase {
  const char* name;
  std::vector<std::string> pieces;
  std::string keys;
};

std::ostream& operator<<(std::ostream& out, const PieceCase& c) {
  return out << c.name;
}

class InputPieces : public ::testing::TestWithParam<PieceCase> {};

TEST_P(InputPieces, GiveTheKeys) {
  EXPECT_EQ(keys_of(GetParam().pieces), GetParam().keys);
}

INSTANTIATE_TEST_SUITE_P(
    Web, InputPieces,
    ::testing::Values(PieceCase{"EscAloneEndsWithItsPiece", {"\x1b"}, "*"},
                      PieceCase{"EscThenALetterAreTwoKeys", {"\x1b", "x"}, "*x"},
                      PieceCase{"AltWithALetterIsOneKey", {"\x1bx"}, "*"},
                      PieceCase{"ArrowAndFunctionKey", {"\x1b[A", "\x1bOP"}, "**"},
                      PieceCase{"AltWithAnArrow", {"\x1b\x1b[A"}, "*"},
                      PieceCase{"KeysBetweenCharacters", {"o", "l", "\x1b[D", "vas\r"}, "ol*vasE"},
                      PieceCase{"ComposedCharacter", {"\xc5\xb1"}, "\xc5\xb1"},
                      PieceCase{"BackspaceTabAndCtrlD", {"\x7f", "\t", "\x04"}, "B\tD"},
                      PieceCase{"PasteIsOnePiece", {"olvas\r2\r"}, "olvasE2E"},
                      // Begun parameters of a control sequence wait for its final byte, as
                      // on a terminal; Esc [ alone is Alt+[ and ends with its piece.
                      PieceCase{"SequenceAcrossPieces", {"\x1b[1", ";5", "C"}, "*"},
                      PieceCase{"AltWithABracket", {"\x1b[", "x"}, "*x"},
                      PieceCase{"CutCharacterEndsWithItsPiece", {"\xc5", "a"}, "*a"}),
    [](const ::testing::TestParamInfo<PieceCase>& info) { return info.param.name; });

}  // namespace
}  // namespace ragozo::web

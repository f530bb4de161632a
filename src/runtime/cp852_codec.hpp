// Conversion between code page 852, in which the program holds its texts, and
// the character encoding of the terminal or of redirected input and output.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace ragozo {

// How the outside encoding groups bytes into characters.
enum class Grouping : std::uint8_t { kSingleByte, kUtf8 };

// Groups incoming bytes into whole characters. UTF-8 characters are one lead
// byte and its continuation bytes; malformed sequences come out as they stand
// so that the codec can refuse them.
class CharAssembler {
 public:
  explicit CharAssembler(Grouping grouping) : grouping_(grouping) {}

  enum class Step : std::uint8_t { kIncomplete, kComplete, kCompleteAndRetry };

  // Adds one byte. kComplete: character() holds a whole character.
  // kCompleteAndRetry: character() holds a broken sequence and the byte was
  // not used; feed it again.
  Step feed(unsigned char byte);
  [[nodiscard]] const std::string& character() const { return done_; }
  [[nodiscard]] bool pending() const { return !partial_.empty(); }
  // Ends a partial character (at end of input or after a pause); returns it.
  std::string flush();

 private:
  Grouping grouping_;
  std::string partial_;
  std::string done_;
  std::size_t expected_ = 0;
};

class Cp852Codec {
 public:
  // encodings[b] is code page 852 byte b in the outside encoding, or empty
  // when that encoding cannot hold it.
  Cp852Codec(Grouping grouping, const std::array<std::string, 256>& encodings);

  [[nodiscard]] Grouping grouping() const { return grouping_; }

  // Code page 852 text in the outside encoding; characters it cannot hold
  // become "?".
  [[nodiscard]] std::string encode(std::string_view cp852) const;
  // One whole outside character as a code page 852 byte, if it has one.
  [[nodiscard]] std::optional<unsigned char> decode(std::string_view character) const;

 private:
  Grouping grouping_;
  std::array<std::string, 256> encodings_;
  std::map<std::string, unsigned char, std::less<>> decodings_;
};

}  // namespace ragozo

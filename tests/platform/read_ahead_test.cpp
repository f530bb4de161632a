#include "platform/read_ahead.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace ragozo {
namespace {

// A file that hands out at most `piece` bytes per read, as a slow device
// or a short read does.
class PieceFile {
 public:
  PieceFile(std::string_view bytes, std::size_t piece) : bytes_(bytes), piece_(piece) {}

  std::size_t operator()(std::span<char> into) {
    const std::size_t count = std::min({into.size(), piece_, bytes_.size() - at_});
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(at_), count, into.begin());
    at_ += count;
    return count;
  }
  [[nodiscard]] std::size_t position() const { return at_; }

 private:
  std::string_view bytes_;
  std::size_t piece_;
  std::size_t at_ = 0;
};

std::string read_all(ReadAhead& buffer, PieceFile& file) {
  std::string got;
  for (int byte = buffer.next(std::ref(file)); byte >= 0; byte = buffer.next(std::ref(file))) {
    got.push_back(static_cast<char>(byte));
  }
  return got;
}

TEST(ReadAhead, GivesEveryByteOnceWhateverTheReadsHandOut) {
  for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, ReadAhead::kBlockSize}) {
    const std::string bytes = "olvas\r\n2\r\n\xff\x80" + std::string(40000, 'x');
    PieceFile file(bytes, piece);
    ReadAhead buffer;
    EXPECT_EQ(read_all(buffer, file), bytes) << "piece " << piece;
    EXPECT_EQ(buffer.give_back(), 0U);
  }
}

// Passing over the rest of a line takes the bytes up to its first CR or LF
// and that line end, and not a byte more, however the reads cut the input.
TEST(ReadAhead, PassesOverALineUpToItsEndAndNoFurther) {
  struct Case {
    const char* name;
    std::string content;
    int end;  // the line end given, -1 for the end of input
    std::string after;
  };
  const Case cases[] = {
      {"LF", "olvas\nNEXT", '\n', "NEXT"},
      {"CR", "olvas\rNEXT", '\r', "NEXT"},
      {"CR before LF", "olvas\r\nNEXT", '\r', "\nNEXT"},
      {"LF before CR", "olvas\n\rNEXT", '\n', "\rNEXT"},
      {"line end first", "\nNEXT", '\n', "NEXT"},
      {"end of input", "olvas", -1, ""},
      {"past a block", std::string(ReadAhead::kBlockSize + 5, 'x') + "\rNEXT", '\r', "NEXT"},
      {"on a block's last byte", std::string(ReadAhead::kBlockSize - 1, 'x') + "\nNEXT", '\n',
       "NEXT"},
  };
  for (const Case& c : cases) {
    for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, ReadAhead::kBlockSize}) {
      PieceFile file(c.content, piece);
      ReadAhead buffer;
      EXPECT_EQ(buffer.pass_over_line(std::ref(file)), c.end) << c.name << ", piece " << piece;
      EXPECT_EQ(read_all(buffer, file), c.after) << c.name << ", piece " << piece;
    }
  }
}

// The position the next reader starts at is the file's position less what is
// given back.
TEST(ReadAhead, GivesBackWhatWasReadAheadAndNotTaken) {
  struct Case {
    const char* name;
    std::string_view content;
    std::size_t piece;
    char take;
    std::size_t next_reader_at;
  };
  for (const Case& c : {Case{"line feed in the same block", "3\r\nNEXT\r\n", 64, '\n', 3},
                        Case{"line feed in the next read", "3\r\nNEXT\r\n", 2, '\n', 3},
                        Case{"another byte is left", "3\r\nNEXT\r\n", 64, 'N', 2},
                        Case{"nothing after the line end", "3\r\n", 64, '\n', 3},
                        Case{"end of input after the CR", "3\r", 64, '\n', 2}}) {
    PieceFile file(c.content, c.piece);
    ReadAhead buffer;
    ASSERT_EQ(buffer.next(std::ref(file)), '3');
    ASSERT_EQ(buffer.next(std::ref(file)), '\r');
    buffer.take_if(c.take, std::ref(file));
    EXPECT_EQ(file.position() - buffer.give_back(), c.next_reader_at) << c.name;
  }
}

}  // namespace
}  // namespace ragozo

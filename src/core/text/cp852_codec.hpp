// Conversion between code page 852, in which the program holds its texts, and
// the character encoding of the terminal or of redirected input and output.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/text/char_assembler.hpp"
#include "core/text/cp852_table.hpp"

namespace ragozo {

class Cp852Codec {
 public:
  // Over a table held in the program: nothing is copied.
  explicit Cp852Codec(const Cp852Table& table) : table_(&table) {}

  [[nodiscard]] Grouping grouping() const { return table_->grouping(); }

  // Code page 852 text in the outside encoding; characters it cannot hold
  // become "?".
  [[nodiscard]] std::string encode(std::string_view cp852) const;
  // One whole outside character as a code page 852 byte, if it has one.
  [[nodiscard]] std::optional<unsigned char> decode(std::string_view character) const {
    return table_->decode(character);
  }

 private:
  const Cp852Table* table_;
};

}  // namespace ragozo

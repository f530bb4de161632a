/*
 * Encodes code page 852 text into an outside encoding through a table of fixed-size byte
 * spellings, one for each of the 256 bytes. The codec owns the table through a shared pointer.
 */
#include "runtime/cp852_codec.hpp"

namespace ragozo {

namespace {

Cp852Encodings fixed_size(const std::array<std::string, 256>& encodings) {
  Cp852Encodings out{};
  for (std::size_t b = 0; b < encodings.size(); ++b) {
    const std::string& e = encodings[b];
    // A spelling longer than the fixed slot is not copied, and its entry keeps the zero size it
    // started with.
    if (e.size() <= out[b].bytes.size()) {
      std::copy(e.begin(), e.end(), out[b].bytes.begin());
      out[b].size = static_cast<std::uint8_t>(e.size());
    }
  }
  return out;
}

}  // namespace

Cp852Codec::Cp852Codec(Grouping grouping, const std::array<std::string, 256>& encodings)
    : owned_(std::make_shared<const Cp852Table>(grouping, fixed_size(encodings))),
      table_(owned_.get()) {}

std::string Cp852Codec::encode(std::string_view cp852) const {
  std::string out;
  // Two bytes for each character is only a first reserve. Longer spellings make the string grow.
  out.reserve(cp852.size() * 2);
  for (const char c : cp852) {
    const EncodedChar& encoded = table_->encoding(static_cast<unsigned char>(c));
    out += encoded.empty() ? std::string_view("?") : encoded.view();
  }
  return out;
}

}  // namespace ragozo

/*
 * Turns code page 852 text into the outside encoding by looking up each byte's spelling in the
 * codec's table.
 */
#include "core/text/cp852_codec.hpp"

namespace ragozo {

std::string Cp852Codec::encode(std::string_view cp852) const {
  std::string out;
  out.reserve(cp852.size() * 2);
  for (const char c : cp852) {
    const EncodedChar& encoded = table_->encoding(static_cast<unsigned char>(c));
    // An empty spelling means the encoding cannot hold that byte, so it comes out as one "?".
    out += encoded.empty() ? std::string_view("?") : encoded.view();
  }
  return out;
}

}  // namespace ragozo

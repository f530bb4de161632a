/*
 * Converts between code page 852 bytes and UTF-16 with the 256-entry table. It also keeps a
 * reverse lookup for narrowing and builds a UTF-8 codec from the same table.
 */
#include "runtime/windows/wide_cp852.hpp"

#include <cstdint>

#include "runtime/cp852_utf8.hpp"

namespace ragozo::windows {

WideCp852::WideCp852(const std::array<wchar_t, 256>& wide) : wide_(wide) {
  for (std::size_t b = 0; b < wide_.size(); ++b) {
    if (wide_[b] != kNone) {
      narrow_.emplace(wide_[b], static_cast<unsigned char>(b));
    }
  }
}

std::wstring WideCp852::widen(std::string_view cp852) const {
  std::wstring out;
  out.reserve(cp852.size());
  for (const char c : cp852) {
    const wchar_t w = wide_[static_cast<unsigned char>(c)];
    // A byte with no character shows as '?', so the wide text has exactly one character per byte.
    out.push_back(w == kNone ? L'?' : w);
  }
  return out;
}

std::optional<unsigned char> WideCp852::narrow(wchar_t character) const {
  const auto found = narrow_.find(character);
  if (found == narrow_.end()) {
    return std::nullopt;
  }
  return found->second;
}

Cp852Codec WideCp852::utf8_codec() const {
  std::array<std::string, 256> encodings;
  for (std::size_t b = 0; b < wide_.size(); ++b) {
    if (wide_[b] != kNone) {
      // Bytes without a wide character keep an empty encoding.
      encodings[b] = utf8_of(static_cast<std::uint16_t>(wide_[b]));
    }
  }
  return Cp852Codec(Grouping::kUtf8, encodings);
}

}  // namespace ragozo::windows

/*
 * Holds one compile-time table from code page 852 bytes to wide characters, built from
 * kCp852CodePoints, and widens text through it.
 */
#include "platform/windows/wide_cp852.hpp"

#include "core/text/cp852_code_points.hpp"

namespace ragozo::windows {

namespace {

constexpr WideCp852 kProgramCp852 = [] {
  std::array<wchar_t, 256> wide{};
  for (std::size_t b = 0; b < wide.size(); ++b) {
    wide[b] = static_cast<wchar_t>(kCp852CodePoints[b]);
  }
  return WideCp852(wide);
}();

}  // namespace

std::wstring WideCp852::widen(std::string_view cp852) const {
  std::wstring out;
  out.reserve(cp852.size());
  for (const char c : cp852) {
    const WideChar w = map_.spelling(static_cast<unsigned char>(c));
    // Bytes without a wide character become "?", so there is one wide character for each input
    // byte.
    out.push_back(w.empty() ? L'?' : w.value);
  }
  return out;
}

const WideCp852& program_cp852() {
  return kProgramCp852;
}

}  // namespace ragozo::windows

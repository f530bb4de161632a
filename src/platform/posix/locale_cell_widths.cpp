/*
 * Starts from one cell per character and marks as two cells each code page 852 character, from
 * 0x20 up, that wcwidth counts wide in the locale's encoding.
 */
#include "platform/posix/locale_cell_widths.hpp"

#include <cwchar>
#include <string>

namespace ragozo::posix {

CellWidths locale_cell_widths(const Cp852Codec& codec) {
  CellWidths widths = single_cell_widths();
  for (unsigned c = 0x20; c < widths.size(); ++c) {
    const std::string bytes = codec.encode(std::string(1, static_cast<char>(c)));
    std::mbstate_t state{};
    wchar_t wide = 0;
    const std::size_t got = std::mbrtowc(&wide, bytes.data(), bytes.size(), &state);
    // A null character or a sequence that mbrtowc cannot finish keeps its width of one.
    if (got == 0 || got > bytes.size()) {
      continue;
    }
    if (::wcwidth(wide) == 2) {
      widths.at(c) = 2;
    }
  }
  return widths;
}

}  // namespace ragozo::posix

// The cells the terminal gives each character, as the locale tells them: a
// locale of an East Asian encoding counts accented Latin letters two cells
// wide, and a terminal in that locale draws them so.
#pragma once

#include "core/console/cell_layout.hpp"
#include "core/text/cp852_codec.hpp"

namespace ragozo::posix {

// Each code page 852 character, written with `codec`, measured by the
// character type category of the current locale (set by make_locale_codec).
CellWidths locale_cell_widths(const Cp852Codec& codec);

}  // namespace ragozo::posix

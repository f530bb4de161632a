// The code page 852 codec for the character encoding of the user's locale.
#pragma once

#include "runtime/cp852_codec.hpp"

namespace ragozo::posix {

// Sets the character type category from the environment and builds the codec
// for its encoding; a plain ASCII locale (such as C) is taken as UTF-8.
Cp852Codec make_locale_codec();

}  // namespace ragozo::posix

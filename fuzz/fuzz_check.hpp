// Property checks inside fuzz targets: a broken property ends the run the way
// a crash does, so that libFuzzer keeps the input that broke it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace ragozo::fuzz {

inline void require(bool holds, std::string_view property) {
  if (!holds) {
    std::fprintf(stderr, "property broken: %.*s\n", static_cast<int>(property.size()),
                 property.data());
    std::abort();
  }
}

}  // namespace ragozo::fuzz

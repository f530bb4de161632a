// The 256 characters of code page 852 in one outside form (the bytes of an
// encoding, or the wide characters of a console) as a table the compiler
// builds: each byte's spelling, and the bytes ordered by spelling for the
// way back.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace ragozo {

// Spelling: ordered by <, and empty() for a byte the outside form cannot
// hold.
template <class Spelling>
class Cp852Map {
 public:
  // spellings[b]: the spelling of code page 852 byte b.
  using Spellings = std::array<Spelling, 256>;

  constexpr explicit Cp852Map(const Spellings& spellings) : spellings_(spellings) {
    for (std::size_t b = 0; b < spellings_.size(); ++b) {
      if (!spellings_[b].empty()) {
        by_spelling_[count_++] = static_cast<unsigned char>(b);
      }
    }
    std::sort(by_spelling_.begin(), by_spelling_.begin() + count_,
              [this](unsigned char a, unsigned char b) { return spelled_before(a, b); });
  }

  // With the bytes that have a spelling given in their order already, as a
  // generated table gives them (every byte with a spelling, once): the
  // compiler only checks the order.
  constexpr Cp852Map(const Spellings& spellings, std::span<const unsigned char> ordered)
      : spellings_(spellings) {
    for (const unsigned char b : ordered) {
      if (spellings_[b].empty() || (count_ > 0 && !spelled_before(by_spelling_[count_ - 1], b))) {
        throw "the bytes are not in the order of their spellings";
      }
      by_spelling_[count_++] = b;
    }
  }

  [[nodiscard]] constexpr const Spelling& spelling(unsigned char cp852) const {
    return spellings_[cp852];
  }

  // The code page 852 byte of a spelling; when two bytes share it, the
  // lower one.
  [[nodiscard]] constexpr std::optional<unsigned char> byte_of(const Spelling& spelling) const {
    const auto* const end = by_spelling_.begin() + count_;
    const auto* const found =
        std::lower_bound(by_spelling_.begin(), end, spelling,
                         [this](unsigned char b, const Spelling& s) { return spellings_[b] < s; });
    if (found == end || spelling < spellings_[*found]) {
      return std::nullopt;
    }
    return *found;
  }

 private:
  [[nodiscard]] constexpr bool spelled_before(unsigned char a, unsigned char b) const {
    const Spelling& x = spellings_[a];
    const Spelling& y = spellings_[b];
    return x < y || (!(y < x) && a < b);
  }

  Spellings spellings_;
  std::array<unsigned char, 256> by_spelling_{};  // the bytes with a spelling, ordered by it
  std::ptrdiff_t count_ = 0;
};

}  // namespace ragozo

#include "core/text/char_assembler.hpp"

#include <algorithm>
#include <cwchar>
#include <optional>
#include <string_view>

namespace ragozo {

namespace {

// The letters of code page 852 that a base letter and a combining accent
// spell: for each accent (in UTF-8), the base letters it goes on and the
// composed letters in the same order, two UTF-8 bytes each.
struct Accent {
  std::string_view mark;
  std::string_view bases;
  std::string_view composed;
};

constexpr std::array kAccents{
    Accent{"\u0301", "AaCcEeIiLlNnOoRrSsUuYyZz",
           "\u00C1\u00E1\u0106\u0107\u00C9\u00E9\u00CD\u00ED\u0139\u013A\u0143\u0144"
           "\u00D3\u00F3\u0154\u0155\u015A\u015B\u00DA\u00FA\u00DD\u00FD\u0179\u017A"},
    Accent{"\u0302", "AaIiOo", "\u00C2\u00E2\u00CE\u00EE\u00D4\u00F4"},
    Accent{"\u0306", "Aa", "\u0102\u0103"},
    Accent{"\u0307", "Zz", "\u017B\u017C"},
    Accent{"\u0308", "AaEeOoUu", "\u00C4\u00E4\u00CB\u00EB\u00D6\u00F6\u00DC\u00FC"},
    Accent{"\u030A", "Uu", "\u016E\u016F"},
    Accent{"\u030B", "OoUu", "\u0150\u0151\u0170\u0171"},
    Accent{"\u030C", "CcDdEeLlNnRrSsTtZz",
           "\u010C\u010D\u010E\u010F\u011A\u011B\u013D\u013E\u0147\u0148\u0158\u0159"
           "\u0160\u0161\u0164\u0165\u017D\u017E"},
    Accent{"\u0327", "CcSsTt", "\u00C7\u00E7\u015E\u015F\u0162\u0163"},
    Accent{"\u0328", "AaEe", "\u0104\u0105\u0118\u0119"},
};

// Whether a UTF-8 character is one of the combining accents U+0300..U+033F,
// which all the accents above are: most characters are not, and need no
// look at the table.
constexpr bool is_combining_accent(std::string_view character) {
  return character.size() == 2 && character.front() == '\xCC';
}
static_assert(std::all_of(kAccents.begin(), kAccents.end(),
                          [](const Accent& a) { return is_combining_accent(a.mark); }));

// The composed letter of a base letter and a combining accent, if code page
// 852 has one.
std::optional<std::string_view> compose(char base, std::string_view mark) {
  for (const Accent& accent : kAccents) {
    if (accent.mark != mark) {
      continue;
    }
    const std::size_t at = accent.bases.find(base);
    if (at == std::string_view::npos) {
      return std::nullopt;
    }
    return accent.composed.substr(at * 2, 2);
  }
  return std::nullopt;
}

// Whether the pattern starts with the given bytes.
bool starts_with(const BytePattern& pattern, std::string_view bytes) {
  if (bytes.size() > pattern.length) {
    return false;
  }
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (!pattern.bytes[i].holds(static_cast<unsigned char>(bytes[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

CharAssembler::Step CharAssembler::feed(unsigned char byte) {
  // Bytes that followed the lead byte of a broken sequence are looked at
  // again first: each may be, or start, a character of its own.
  while (!held_back_.empty()) {
    const auto held = static_cast<unsigned char>(held_back_.front());
    held_back_.erase(0, 1);
    const std::size_t before = held_back_.size();
    switch (take(held)) {
      case Step::kIncomplete:
        continue;
      case Step::kComplete:
      case Step::kComposed:
        return Step::kCompleteAndRetry;
      case Step::kCompleteAndRetry:
        // `held` was not used: it follows what its break held back.
        held_back_.insert(held_back_.size() - before, 1, static_cast<char>(held));
        return Step::kCompleteAndRetry;
    }
  }
  return take(byte);
}

CharAssembler::Step CharAssembler::take(unsigned char byte) {
  broken_ = false;
  // Most characters are single bytes of the first pattern: a short way.
  if (partial_.empty() && !patterns_.empty() && patterns_.front().length == 1 &&
      patterns_.front().bytes[0].holds(byte)) {
    const char single = static_cast<char>(byte);
    return complete(std::string_view(&single, 1));
  }
  partial_.push_back(static_cast<char>(byte));
  switch (fit(partial_)) {
    case Fit::kWhole:
      return complete(flush());
    case Fit::kPrefix:
      return Step::kIncomplete;
    case Fit::kNone:
      break;
  }
  previous_letter_ = '\0';
  if (partial_.size() == 1) {
    done_ = flush();  // a byte that starts no character stands alone
    return Step::kComplete;
  }
  // The broken character ends before the first of its later bytes that can
  // start a character: from there on the bytes are held back to be looked
  // at again, so that a malformed sequence never takes a valid character
  // with it.
  partial_.pop_back();
  std::size_t end = 1;
  while (end < partial_.size() && !starts_a_character(static_cast<unsigned char>(partial_[end]))) {
    ++end;
  }
  done_ = partial_.substr(0, end);
  held_back_.insert(0, partial_.substr(end));
  partial_.clear();
  broken_ = true;
  return Step::kCompleteAndRetry;
}

CharAssembler::Fit CharAssembler::fit(std::string_view bytes) const {
  if (patterns_.empty()) {
    std::mbstate_t state{};
    wchar_t wide = 0;
    const std::size_t used = std::mbrtowc(&wide, bytes.data(), bytes.size(), &state);
    if (used == static_cast<std::size_t>(-2)) {
      return Fit::kPrefix;
    }
    return used == static_cast<std::size_t>(-1) ? Fit::kNone : Fit::kWhole;
  }
  bool longer = false;
  for (const BytePattern& pattern : patterns_) {
    if (starts_with(pattern, bytes)) {
      if (pattern.length == bytes.size()) {
        return Fit::kWhole;
      }
      longer = true;
    }
  }
  return longer ? Fit::kPrefix : Fit::kNone;
}

bool CharAssembler::starts_a_character(unsigned char byte) const {
  const char first = static_cast<char>(byte);
  return fit(std::string_view(&first, 1)) != Fit::kNone;
}

CharAssembler::Step CharAssembler::complete(std::string_view character) {
  if (composes_ && previous_letter_ != '\0' && is_combining_accent(character)) {
    if (const auto composed = compose(previous_letter_, character)) {
      set_done(*composed);
      previous_letter_ = '\0';  // one accent to a letter
      return Step::kComposed;
    }
  }
  set_done(character);
  previous_letter_ = composes_ && character.size() == 1 ? character.front() : '\0';
  return Step::kComplete;
}

// Cleared and appended rather than assigned: the common single byte needs no
// general copy, and GCC 12 warns of an overlap that cannot happen in assign()
// when it is inlined.
void CharAssembler::set_done(std::string_view character) {
  done_.clear();
  if (character.size() == 1) {
    done_.push_back(character.front());
  } else {
    done_.append(character);
  }
}

std::string CharAssembler::flush() {
  std::string out;
  out.swap(partial_);
  out += held_back_;
  held_back_.clear();
  return out;
}

}  // namespace ragozo

#include "runtime/cp852_codec.hpp"

namespace ragozo {

namespace {

// The number of continuation bytes a UTF-8 lead byte announces; 0 for ASCII
// and for bytes that cannot start a character.
std::size_t continuation_count(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) {
    return 1;
  }
  if (lead >= 0xE0 && lead <= 0xEF) {
    return 2;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    return 3;
  }
  return 0;
}

bool is_continuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

}  // namespace

CharAssembler::Step CharAssembler::feed(unsigned char byte) {
  if (partial_.empty()) {
    expected_ = grouping_ == Grouping::kUtf8 ? continuation_count(byte) : 0;
    if (expected_ == 0) {
      done_.assign(1, static_cast<char>(byte));
      return Step::kComplete;
    }
    partial_.assign(1, static_cast<char>(byte));
    return Step::kIncomplete;
  }
  if (!is_continuation(byte)) {
    done_ = flush();
    return Step::kCompleteAndRetry;
  }
  partial_.push_back(static_cast<char>(byte));
  if (partial_.size() == expected_ + 1) {
    done_ = flush();
    return Step::kComplete;
  }
  return Step::kIncomplete;
}

std::string CharAssembler::flush() {
  std::string out;
  out.swap(partial_);
  expected_ = 0;
  return out;
}

Cp852Codec::Cp852Codec(Grouping grouping, const std::array<std::string, 256>& encodings)
    : grouping_(grouping), encodings_(encodings) {
  for (std::size_t b = 0; b < encodings_.size(); ++b) {
    if (!encodings_[b].empty()) {
      decodings_.emplace(encodings_[b], static_cast<unsigned char>(b));
    }
  }
}

std::string Cp852Codec::encode(std::string_view cp852) const {
  std::string out;
  out.reserve(cp852.size() * 2);
  for (const char c : cp852) {
    const std::string& encoded = encodings_[static_cast<unsigned char>(c)];
    out += encoded.empty() ? std::string_view("?") : std::string_view(encoded);
  }
  return out;
}

std::optional<unsigned char> Cp852Codec::decode(std::string_view character) const {
  const auto found = decodings_.find(character);
  if (found == decodings_.end()) {
    return std::nullopt;
  }
  return found->second;
}

}  // namespace ragozo

#include "vt/renderer.hpp"

namespace ragozo {

namespace {

std::string csi(int count, char final_byte) {
  return "\x1b[" + std::to_string(count) + final_byte;
}

// What a terminal without cursor control is given: text, line ends and
// stepping back within the row.
bool shown_without_cursor_control(ScreenOp::Kind kind) {
  return kind == ScreenOp::Kind::kText || kind == ScreenOp::Kind::kCarriageReturn ||
         kind == ScreenOp::Kind::kLineFeed || kind == ScreenOp::Kind::kBackOver;
}

}  // namespace

std::string VtRenderer::render(const ScreenOps& ops) const {
  std::string out;
  for (const ScreenOp& o : ops) {
    if (dumb_ && !shown_without_cursor_control(o.kind)) {
      continue;
    }
    switch (o.kind) {
      case ScreenOp::Kind::kText:
        out += codec_.encode(o.text);
        break;
      case ScreenOp::Kind::kCarriageReturn:
        out += '\r';
        break;
      case ScreenOp::Kind::kLineFeed:
        out += '\n';
        break;
      case ScreenOp::Kind::kUp:
        out += csi(o.count, 'A');
        break;
      case ScreenOp::Kind::kRight:
        out += csi(o.count, 'C');
        break;
      case ScreenOp::Kind::kEraseRow:
        out += "\x1b[K";
        break;
      case ScreenOp::Kind::kEraseBelow:
        out += "\x1b[J";
        break;
      case ScreenOp::Kind::kClear:
        // Home, then erase the visible screen; scroll-back and colours stay.
        out += "\x1b[H\x1b[2J";
        break;
      case ScreenOp::Kind::kBlankRows:
        // Row by row: an erase of the whole screen from its top-left corner
        // (ED 2, or ED 0 there) is what a multiplexer moves into its history.
        out += "\x1b[H";
        for (int row = 0; row < o.count; ++row) {
          out += row > 0 ? "\x1b[B\x1b[2K" : "\x1b[2K";
        }
        out += "\x1b[H";
        break;
      case ScreenOp::Kind::kBackOver:
        for (int i = 0; i < o.count; ++i) {
          out += "\b \b";
        }
        break;
    }
  }
  return out;
}

}  // namespace ragozo

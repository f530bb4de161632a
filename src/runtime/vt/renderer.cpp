/*
 * Builds one string of bytes from a list of screen operations: texts encoded by codec_, cursor
 * moves and erases as CSI sequences. With dumb_ set, only texts, carriage returns, line feeds and
 * back-overs are written, because these need no control sequence.
 */
#include "runtime/vt/renderer.hpp"

namespace ragozo {

namespace {

// E.g. csi(3, 'A') gives ESC [ 3 A, three rows up.
std::string csi(int count, char final_byte) {
  return "\x1b[" + std::to_string(count) + final_byte;
}

}  // namespace

std::string VtRenderer::render(const ScreenOps& ops) const {
  std::string out;
  for (const ScreenOp& o : ops) {
    // Each back-over cell is backspace, blank, backspace: the cell is cleared and the cursor ends
    // on it. It comes before the dumb_ check, so plain terminals get it too.
    if (o.kind == ScreenOp::Kind::kBackOver) {
      for (int i = 0; i < o.count; ++i) {
        out += "\b \b";
      }
      continue;
    }
    if (dumb_ && o.kind != ScreenOp::Kind::kText && o.kind != ScreenOp::Kind::kCarriageReturn &&
        o.kind != ScreenOp::Kind::kLineFeed) {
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
      // Already written above; listed so the switch covers every kind.
      case ScreenOp::Kind::kBackOver:
        break;
    }
  }
  return out;
}

}  // namespace ragozo

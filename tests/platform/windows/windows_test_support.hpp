// Helpers for the tests of the Windows back end's platform-independent parts.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/windows/wide_cp852.hpp"
#include "platform/windows/window_text.hpp"
#include "test_support.hpp"

namespace ragozo::windows {

inline void PrintTo(const Cell& cell, std::ostream* out) {
  *out << "column " << cell.column << ", row " << cell.row;
}

}  // namespace ragozo::windows

namespace ragozo::testing {

// Code page 852 as wide characters, as the program holds it.
inline const windows::WideCp852& wide_cp852() {
  return windows::program_cp852();
}

using Rows = std::vector<std::wstring>;

// A screen buffer of characters, '.' where nothing was drawn yet. Drawing
// outside the window that is shown fails the test.
class ScreenGrid final : public windows::ScreenBuffer {
 public:
  ScreenGrid(int columns, int rows, windows::Window window)
      : window_(window),
        rows_(static_cast<std::size_t>(rows),
              std::wstring(static_cast<std::size_t>(columns), L'.')) {}

  void put(windows::Cell at, std::wstring_view characters) override {
    check(at, characters.size());
    row(at).replace(column(at), characters.size(), characters);
  }
  void blank(windows::Cell at, int count) override {
    check(at, static_cast<std::size_t>(count));
    row(at).replace(column(at), static_cast<std::size_t>(count), static_cast<std::size_t>(count),
                    L' ');
  }
  void show_cursor(windows::Cell at) override { cursor = at; }
  [[nodiscard]] int buffer_rows() const override { return static_cast<int>(rows_.size()); }
  [[nodiscard]] std::optional<windows::Window> shown_window() const override { return window_; }
  void show_window(const windows::Window& window) override { window_ = window; }
  void scroll_buffer_up() override {
    rows_.erase(rows_.begin());
    rows_.emplace_back(rows_.front().size(), L' ');
  }
  // The console or its user changed the window.
  void resize_window(const windows::Window& window) { window_ = window; }

  [[nodiscard]] const Rows& rows() const { return rows_; }
  [[nodiscard]] const windows::Window& window() const { return window_; }
  windows::Cell cursor;

 private:
  void check(windows::Cell at, std::size_t count) const {
    EXPECT_TRUE(at.row >= window_.top && at.row <= window_.bottom && at.column >= window_.left &&
                at.column + static_cast<int>(count) - 1 <= window_.right)
        << "drawn outside the window at " << at.column << "," << at.row << ", " << count
        << " cells";
  }
  std::wstring& row(windows::Cell at) { return rows_.at(static_cast<std::size_t>(at.row)); }
  static std::size_t column(windows::Cell at) { return static_cast<std::size_t>(at.column); }

  windows::Window window_;
  Rows rows_;
};

}  // namespace ragozo::testing

// The cells of each character as the locale counts them: a Japanese locale
// in EUC-JP gives accented Latin letters two cells, a UTF-8 locale one.
#include "platform/posix/locale_cell_widths.hpp"

#include <gtest/gtest.h>
#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/posix/locale_codec.hpp"
#include "test_support.hpp"

namespace ragozo::posix {
namespace {

// The character type category of a locale for the length of a scope; the C
// locale afterwards.
class LocaleScope {
 public:
  explicit LocaleScope(const char* name) : set_(std::setlocale(LC_CTYPE, name) != nullptr) {}
  ~LocaleScope() { std::setlocale(LC_CTYPE, "C"); }
  LocaleScope(const LocaleScope&) = delete;
  LocaleScope& operator=(const LocaleScope&) = delete;
  [[nodiscard]] bool set() const { return set_; }

 private:
  bool set_;
};

unsigned cells_of(const CellWidths& widths, const std::string& utf8) {
  return widths.at(static_cast<unsigned char>(testing::cp852(utf8).front()));
}

TEST(LocaleCellWidths, AccentedLettersTakeTwoCellsInEucJp) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("ragozo-locales-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string make =
      "localedef -i ja_JP -f EUC-JP '" + (dir / "ja_JP.EUC-JP").string() + "' >/dev/null 2>&1";
  const bool made = std::system(make.c_str()) == 0;
  ::setenv("LOCPATH", dir.c_str(), 1);
  {
    const LocaleScope japanese("ja_JP.EUC-JP");
    if (made && japanese.set()) {
      const CellWidths widths =
          locale_cell_widths(Cp852Codec(*carried_table(nl_langinfo(CODESET))));
      EXPECT_EQ(cells_of(widths, "é"), 2U);
      EXPECT_EQ(cells_of(widths, "ő"), 2U);
      EXPECT_EQ(cells_of(widths, "a"), 1U);
      EXPECT_EQ(cells_of(widths, "!"), 1U);
    }
  }
  ::unsetenv("LOCPATH");
  std::filesystem::remove_all(dir);
  if (!made) {
    GTEST_SKIP() << "no localedef or no ja_JP locale source (package locales)";
  }
}

TEST(LocaleCellWidths, EveryCharacterTakesOneCellInUtf8) {
  const LocaleScope utf8("C.UTF-8");
  ASSERT_TRUE(utf8.set());
  const CellWidths widths = locale_cell_widths(Cp852Codec(*carried_table(nl_langinfo(CODESET))));
  EXPECT_EQ(widths, single_cell_widths());
}

}  // namespace
}  // namespace ragozo::posix

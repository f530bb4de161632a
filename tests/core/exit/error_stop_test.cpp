/*
 * Checks the text of the run-time error report and that the check locations all differ. The report
 * has four CRLF-ended lines: a heading with the status and first location, each location indented,
 * and an empty line.
 */
#include "core/exit/error_stop.hpp"

#include <gtest/gtest.h>
#include <string>

#include "conjugation/check_sites.hpp"

namespace ragozo {
namespace {

TEST(ErrorReport, HasFourLinesWithTheLocationsInUpperCaseHex) {
  EXPECT_EQ(format_report(201, 0x0040120E, 0x00401000),
            "Runtime error 201 at $0040120E\r\n"
            "  $0040120E\r\n"
            "  $00401000\r\n"
            "\r\n");
  // The second case shows the zero padding to eight hex digits: 0x1 becomes $00000001.
  EXPECT_EQ(format_report(106, 0xABCDEF01, 0x1),
            "Runtime error 106 at $ABCDEF01\r\n  $ABCDEF01\r\n  $00000001\r\n\r\n");
}

TEST(ErrorReport, EveryCheckHasALocationOfItsOwn) {
  const std::uint32_t sites[] = {site::kEntry,        site::kNumberFormat, site::kNumberRange,
                                 site::kPersonFormat, site::kPersonRange,  site::kSuffixSum,
                                 site::kSuffixIndex};
  // Each pair is compared once, since j starts after i, so the seven locations give 21
  // comparisons.
  for (std::size_t i = 0; i < std::size(sites); ++i) {
    for (std::size_t j = i + 1; j < std::size(sites); ++j) {
      EXPECT_NE(sites[i], sites[j]);
    }
  }
}

}  // namespace
}  // namespace ragozo

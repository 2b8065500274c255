// What a design window's sheet bears on its pages: the day, from the clock
// or SOURCE_DATE_EPOCH, and the run file's name.

#include <gtest/gtest.h>

#include <ctime>
#include <optional>
#include <string>

#include "SheetExport.h"

namespace {

// SOURCE_DATE_EPOCH set, or unset, for one test.
class TSourceDateEpoch {
public:
  explicit TSourceDateEpoch(const char *value) { Set(value); }
  ~TSourceDateEpoch() { Set(nullptr); }
  TSourceDateEpoch(const TSourceDateEpoch &) = delete;
  TSourceDateEpoch &operator=(const TSourceDateEpoch &) = delete;

private:
  static void Set(const char *value) {
#ifdef _WIN32
    _putenv_s("SOURCE_DATE_EPOCH", value == nullptr ? "" : value);
#else
    if (value == nullptr)
      unsetenv("SOURCE_DATE_EPOCH");
    else
      setenv("SOURCE_DATE_EPOCH", value, 1);
#endif
  }
};

TEST(SheetExport, TheDayIsSourceDateEpochsUtcDayOrNoneForAnythingButWholeSeconds) {
  const struct {
    const char *Epoch;
    std::optional<std::string> Date;
  } cases[] = {
      {"1715000000", "6. 5. 2024"}, // 12:53 UTC
      {"1743465599", "31. 3. 2025"},
      {"0", "1. 1. 1970"},
      {"yesterday", std::nullopt},
      {"-1", std::nullopt},
      {"12.5", std::nullopt},
      {"1715000000 ", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Epoch);
    const TSourceDateEpoch epoch(c.Epoch);
    const std::optional<TSheetDay> day = SheetDayNow();
    ASSERT_EQ(day.has_value(), c.Date.has_value());
    if (day) {
      EXPECT_EQ(SheetStampOf(*day, "", TLanguage::Czech).Date, *c.Date);
    }
  }
}

TEST(SheetExport, WithoutSourceDateEpochTheDayIsTodaysLocalDate) {
  const TSourceDateEpoch epoch(nullptr);
  const auto today = [] {
    const std::time_t now = std::time(nullptr);
    return *std::localtime(&now);
  };
  const std::tm before = today();
  const std::optional<TSheetDay> day = SheetDayNow();
  const std::tm after = today();
  ASSERT_TRUE(day);
  // Midnight may pass between the two readings of the clock.
  const auto isDay = [&](const std::tm &local) {
    return day->Year == local.tm_year + 1900 && day->Month == local.tm_mon + 1 &&
           day->Day == local.tm_mday;
  };
  EXPECT_TRUE(isDay(before) || isDay(after));
}

TEST(SheetExport, TheStampNamesTheRunFileWithoutItsFolder) {
  const TSheetDay day{2025, 4, 1};
  EXPECT_EQ(SheetStampOf(day, "", TLanguage::Czech).RunFile, "");
  EXPECT_EQ(SheetStampOf(day, "Trasa č. 1.json", TLanguage::Czech).RunFile, "Trasa č. 1.json");
#ifdef _WIN32
  EXPECT_EQ(SheetStampOf(day, "C:\\Projekty\\Dům\\Trasa č. 1.json", TLanguage::Czech).RunFile,
            "Trasa č. 1.json");
#else
  EXPECT_EQ(SheetStampOf(day, "/home/projekty/Dům/Trasa č. 1.json", TLanguage::Czech).RunFile,
            "Trasa č. 1.json");
#endif
  EXPECT_EQ(SheetStampOf(day, "", TLanguage::Czech).Date, "1. 4. 2025");
  EXPECT_FALSE(SheetStampOf(day, "", TLanguage::Czech).Version.empty());
}

} // namespace

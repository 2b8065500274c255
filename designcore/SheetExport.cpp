#include "SheetExport.h"

#include <charconv>
#include <cstdlib>
#include <ctime>
#include <string_view>

#include "CivilDate.h"
#include "DesignPlatform.h"

std::optional<TSheetDay> SheetDay() {
  const char *epoch = std::getenv("SOURCE_DATE_EPOCH");
  if (epoch == nullptr) {
    const std::tm today = LocalTime(std::time(nullptr));
    return TSheetDay{today.tm_year + 1900, today.tm_mon + 1, today.tm_mday};
  }
  const std::string_view text(epoch);
  long long seconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || seconds < 0)
    return std::nullopt;
  const TCivilTime day = CivilTime(seconds);
  return TSheetDay{static_cast<int>(day.Year), static_cast<int>(day.Month),
                   static_cast<int>(day.Day)};
}

TSheetStamp SheetStamp(const TSheetDay &day, const std::string &runFile) {
  return {CzechDate(day.Year, day.Month, day.Day), ARVEQ_VERSION,
          Utf8Of(PathOf(runFile).filename())};
}

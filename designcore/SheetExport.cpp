#include "SheetExport.h"

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string_view>

#include "CivilDate.h"
#include "DesignDocument.h"
#include "DesignPlatform.h"
#include "DesignWords.h"
#include "RunCheck.h"
#include "RunFileName.h"
#include "RunFiles.h"
#include "Texts.h"

namespace {

TSheetDay LocalToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// Seconds since 1970 at the start of the UTC day.
long long DayStart(const TSheetDay &day) {
  using namespace std::chrono;
  const sys_days start{year(day.Year) / month(static_cast<unsigned>(day.Month)) /
                       std::chrono::day(static_cast<unsigned>(day.Day))};
  return duration_cast<seconds>(start.time_since_epoch()).count();
}

} // namespace

std::optional<TSheetDay> SheetDayNow() {
  const char *epoch = std::getenv("SOURCE_DATE_EPOCH");
  if (epoch == nullptr)
    return LocalToday();
  const std::string_view text(epoch);
  long long seconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || seconds < 0)
    return std::nullopt;
  const TCivilTime time = CivilTime(seconds);
  return TSheetDay{static_cast<int>(time.Year), static_cast<int>(time.Month),
                   static_cast<int>(time.Day)};
}

std::string SheetProblem(const TDesignDocument &document, TSheetDay &day) {
  TRunProblem problem;
  if (!CheckRun(document.Run(), problem))
    return FormatText(Tr("Trasu nelze spočítat: {0}"), {ProblemWords(problem)});
  const std::optional<TSheetDay> now = SheetDayNow();
  if (!now)
    return std::string(
        Tr("Datum výpočtu nelze určit: SOURCE_DATE_EPOCH musí být celý počet sekund."));
  day = *now;
  return {};
}

TSheetStamp SheetStampOf(const TSheetDay &day, const std::string &runFile, TLanguage language) {
  return {CzechDate(day.Year, day.Month, day.Day), ARVEQ_VERSION,
          runFile.empty() ? std::string() : Utf8Of(PathOf(runFile).filename()), language};
}

bool ExportSheetPdf(const TDesignDocument &document, const TSheetDay &day, TLanguage language,
                    const std::string &path, std::string &error) {
  std::error_code ignored;
  if (std::filesystem::is_directory(PathOf(path), ignored)) {
    error = FormatText(Tr("soubor {0} nelze uložit: je to složka"),
                       {QuotedWords(Utf8Of(PathOf(path).filename()))});
    return false;
  }
  error = SaveWholeFile(path,
                        SheetPdf(document.Run(), document.Result(),
                                 SheetStampOf(day, document.FilePath(), language), DayStart(day)));
  return error.empty();
}

std::string SheetPdfName(const TDesignDocument &document) {
  return SuggestedFileStem(document.FilePath(), document.Run().Name) + ".pdf";
}

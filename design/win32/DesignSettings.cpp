#include "DesignSettings.h"

#include <filesystem>
#include <map>
#include <sstream>

#include "FileOnDisk.h"
#include "Language.h"
#include "SaveFile.h"
#include "WideText.h"

namespace {

constexpr std::size_t kMostBytes = 64 * 1024;

std::optional<WINDOWPLACEMENT> PlacementOf(std::istringstream &line, UINT &dpi) {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  RECT &place = placement.rcNormalPosition;
  int maximized = 0;
  if (!(line >> place.left >> place.top >> place.right >> place.bottom >> maximized))
    return std::nullopt;
  if (place.right <= place.left || place.bottom <= place.top)
    return std::nullopt;
  placement.showCmd = maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
  // Older settings name no dpi.
  if (!(line >> dpi))
    dpi = 0;
  return placement;
}

// "3 120": the column's number and the width a person gave it.
void ReadWidth(const std::string &value, std::map<TRunColumn, int> &widths) {
  std::istringstream numbers(value);
  int column = -1, width = 0;
  if (numbers >> column >> width && column >= 0 && column < RunColumnCount && width > 0)
    widths[static_cast<TRunColumn>(column)] = width;
}

} // namespace

std::wstring DesignSettingsPath() {
  const wchar_t *roaming = _wgetenv(L"APPDATA");
  if (!roaming || !*roaming)
    return {};
  return std::wstring(roaming) + L"\\ARVEQ\\arveq-pipe-design.txt";
}

TWindowSettings ReadDesignSettings(const std::wstring &path) {
  TWindowSettings settings;
  std::string bytes, reason;
  TFileStamp stamp;
  if (path.empty() ||
      ReadFileWhole(Utf8(path), kMostBytes, bytes, stamp, reason) != TFileRead::Read)
    return settings;
  std::istringstream lines(bytes);
  for (std::string line; std::getline(lines, line);) {
    const auto blank = line.find(' ');
    const std::string key = line.substr(0, blank);
    const std::string value = blank == std::string::npos ? std::string() : line.substr(blank + 1);
    if (key == "recent" && !value.empty())
      settings.Design.RecentFiles.push_back(value);
    else if (key == "width")
      ReadWidth(value, settings.Design.ColumnWidths);
    else if (key == "language")
      settings.Design.Language = LanguageOfCode(value);
    else if (key == "sheet-language")
      settings.Design.SheetLanguage = LanguageOfCode(value);
    else if (key == "placement") {
      std::istringstream numbers(value);
      settings.Placement = PlacementOf(numbers, settings.PlacementDpi);
    }
  }
  return settings;
}

bool WriteDesignSettings(const std::wstring &path, const TWindowSettings &settings) {
  if (path.empty())
    return false;
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  std::ostringstream text;
  if (settings.Placement) {
    const RECT &place = settings.Placement->rcNormalPosition;
    text << "placement " << place.left << ' ' << place.top << ' ' << place.right << ' '
         << place.bottom << ' ' << (settings.Placement->showCmd == SW_SHOWMAXIMIZED ? 1 : 0) << ' '
         << settings.PlacementDpi << '\n';
  }
  for (const std::string &file : settings.Design.RecentFiles)
    text << "recent " << file << '\n';
  for (const auto &[column, width] : settings.Design.ColumnWidths)
    text << "width " << static_cast<int>(column) << ' ' << width << '\n';
  if (settings.Design.Language)
    text << "language " << LanguageCode(*settings.Design.Language) << '\n';
  if (settings.Design.SheetLanguage)
    text << "sheet-language " << LanguageCode(*settings.Design.SheetLanguage) << '\n';
  return SaveFileWhole(Utf8(path), text.str()).empty();
}

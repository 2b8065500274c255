#include "DesignSettings.h"

#include <filesystem>
#include <sstream>

#include "FileOnDisk.h"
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

} // namespace

std::wstring DesignSettingsPath() {
  const wchar_t *roaming = _wgetenv(L"APPDATA");
  if (!roaming || !*roaming)
    return {};
  return std::wstring(roaming) + L"\\ARVEQ\\arveq-pipe-design.txt";
}

TDesignSettings ReadDesignSettings(const std::wstring &path) {
  TDesignSettings settings;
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
      settings.RecentFiles.push_back(value);
    else if (key == "placement") {
      std::istringstream numbers(value);
      settings.Placement = PlacementOf(numbers, settings.PlacementDpi);
    }
  }
  return settings;
}

bool WriteDesignSettings(const std::wstring &path, const TDesignSettings &settings) {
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
  for (const std::string &file : settings.RecentFiles)
    text << "recent " << file << '\n';
  return SaveFileWhole(Utf8(path), text.str()).empty();
}

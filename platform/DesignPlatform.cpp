#include "DesignPlatform.h"

#include <cstdlib>
#include <ctime>

#ifdef _WIN32
#include <windows.h>

#include <shlobj.h>
#else
#include <unistd.h>
#endif

std::string LocalTimeWords(long long secondsSinceEpoch) {
  const auto moment = static_cast<std::time_t>(secondsSinceEpoch);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &moment);
#else
  localtime_r(&moment, &local);
#endif
  char text[32];
  std::strftime(text, sizeof text, "%d. %m. %Y %H:%M", &local);
  return text;
}

std::filesystem::path PathOf(std::string_view utf8) {
  return {std::u8string(utf8.begin(), utf8.end())};
}

std::string Utf8Of(const std::filesystem::path &path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

#ifdef _WIN32

std::filesystem::path RecoveryFolder() {
  // The user's own folder as the system knows it, not as the environment says.
  wchar_t *local = nullptr;
  std::filesystem::path folder;
  if (SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_CREATE, nullptr, &local) == S_OK)
    folder = std::filesystem::path(local) / L"ARVEQ" / L"Recovery";
  CoTaskMemFree(local);
  return folder;
}

long CurrentProcessId() { return static_cast<long>(GetCurrentProcessId()); }

#else

std::filesystem::path RecoveryFolder() {
  const char *state = std::getenv("XDG_STATE_HOME");
  if (state && *state == '/')
    return std::filesystem::path(state) / "ARVEQ" / "recovery";
  const char *home = std::getenv("HOME");
  if (!home || !*home)
    return {};
  return std::filesystem::path(home) / ".local" / "state" / "ARVEQ" / "recovery";
}

long CurrentProcessId() { return static_cast<long>(getpid()); }

#endif

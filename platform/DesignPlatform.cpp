#include "DesignPlatform.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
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
  const wchar_t *local = _wgetenv(L"LOCALAPPDATA");
  if (!local || !*local)
    return {};
  return std::filesystem::path(local) / L"ARVEQ" / L"Recovery";
}

long CurrentProcessId() { return static_cast<long>(GetCurrentProcessId()); }

bool ProcessRuns(long id) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(id));
  if (!process)
    return GetLastError() == ERROR_ACCESS_DENIED;
  DWORD code = 0;
  const bool runs = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
  CloseHandle(process);
  return runs;
}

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

bool ProcessRuns(long id) {
  return id > 0 && (kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM);
}

#endif

#include "DesignPlatform.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

std::filesystem::path TemporaryBeside(const std::filesystem::path &path) {
  std::filesystem::path temporary = path;
  temporary += ".tmp-" + std::to_string(CurrentProcessId());
  return temporary;
}

} // namespace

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

bool WriteFileWhole(const std::filesystem::path &path, std::string_view bytes, std::string &error) {
  const std::filesystem::path temporary = TemporaryBeside(path);
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      error = std::strerror(errno);
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return false;
    }
  }
  if (!MoveFileExW(temporary.c_str(), path.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    error = std::system_category().message(static_cast<int>(GetLastError()));
    DeleteFileW(temporary.c_str());
    return false;
  }
  return true;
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

bool WriteFileWhole(const std::filesystem::path &path, std::string_view bytes, std::string &error) {
  const std::filesystem::path temporary = TemporaryBeside(path);
  const int file = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (file < 0) {
    error = std::strerror(errno);
    return false;
  }
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = write(file, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      break;
    written += static_cast<std::size_t>(n);
  }
  const bool whole = written == bytes.size() && fsync(file) == 0;
  const int reason = errno;
  const bool closed = close(file) == 0;
  if (!whole || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
    error = std::strerror(whole && closed ? errno : reason);
    unlink(temporary.c_str());
    return false;
  }
  return true;
}

#endif

#include "SaveFile.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

fs::path PathOf(const std::string &utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::FILE *OpenForWriting(const fs::path &path) {
#ifdef _WIN32
  return _wfopen(path.c_str(), L"wb");
#else
  return std::fopen(path.c_str(), "wb");
#endif
}

// A name beside the target that no file has yet.
fs::path TemporaryBeside(const fs::path &target) {
  for (int attempt = 0;; ++attempt) {
    fs::path candidate = target;
    candidate += ".part" + std::to_string(attempt);
    std::error_code error;
    if (!fs::exists(fs::symlink_status(candidate, error)))
      return candidate;
  }
}

// Every byte into a new file, or the system's reason why not.
std::string WriteAll(const fs::path &path, std::string_view bytes) {
  std::FILE *file = OpenForWriting(path);
  if (file == nullptr)
    return std::strerror(errno);
  std::string reason;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fflush(file) != 0)
    reason = std::strerror(errno);
  if (std::fclose(file) != 0 && reason.empty())
    reason = std::strerror(errno);
  return reason;
}

} // namespace

std::string SaveFileWhole(const std::string &path, std::string_view bytes) {
#ifdef SIGXFSZ
  // Past a file size limit the write fails with a reason to report, rather
  // than ending the program by a signal that would tell the user nothing.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  std::error_code error; // a target that does not exist yet is no error
  fs::path target = PathOf(path);
  const fs::file_status status = fs::status(target, error);
  if (fs::exists(status) && !fs::is_regular_file(status))
    return "it exists and is not a regular file";
  // A link is kept: the file it leads to is replaced.
  if (fs::is_symlink(fs::symlink_status(target, error))) {
    target = fs::canonical(target, error);
    if (error)
      return error.message();
  }
  const fs::path temporary = TemporaryBeside(target);
  if (std::string reason = WriteAll(temporary, bytes); !reason.empty()) {
    fs::remove(temporary, error);
    return reason;
  }
  fs::rename(temporary, target, error);
  if (error) {
    std::string reason = error.message();
    fs::remove(temporary, error);
    return reason;
  }
  return "";
}

#include "FileOnDisk.h"

#include <algorithm>
#include <atomic>

namespace {

// Temporary files of one process differ by this count.
std::atomic<unsigned> TemporaryCount{0};

} // namespace

#ifdef _WIN32

#include <windows.h>

namespace {

std::wstring Wide(const std::string &text) {
  // A name that is not UTF-8 becomes an empty one, which names no file.
  const int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.c_str(), -1, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size > 0 ? size : 1), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.c_str(), -1, wide.data(), size);
  wide.pop_back(); // the terminating zero
  return wide;
}

std::string SystemReason(DWORD error = GetLastError()) {
  wchar_t *text = nullptr;
  FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                     FORMAT_MESSAGE_IGNORE_INSERTS,
                 nullptr, error, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
  if (text == nullptr)
    return "system error " + std::to_string(error);
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string reason(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, reason.data(), size, nullptr, nullptr);
  LocalFree(text);
  reason.pop_back();
  while (!reason.empty() &&
         (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.'))
    reason.pop_back();
  return reason;
}

// A handle closed when it goes.
class THandle {
public:
  explicit THandle(HANDLE handle) : Handle(handle) {}
  THandle(const THandle &) = delete;
  THandle &operator=(const THandle &) = delete;
  ~THandle() { Close(); }
  bool IsOpen() const { return Handle != INVALID_HANDLE_VALUE; }
  bool Close() {
    const bool isClosed = !IsOpen() || CloseHandle(Handle);
    Handle = INVALID_HANDLE_VALUE;
    return isClosed;
  }
  HANDLE Handle;
};

HANDLE OpenExisting(const std::wstring &path, DWORD access) {
  return CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// The stamp of an open handle and whether it is a regular file.
bool StampHandle(HANDLE handle, TFileStamp &stamp, bool &isRegular) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(handle, &info))
    return false;
  stamp.Device = info.dwVolumeSerialNumber;
  stamp.Index = (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  stamp.Size = (std::uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  stamp.Modified =
      static_cast<std::int64_t>((std::uint64_t(info.ftLastWriteTime.dwHighDateTime) << 32) |
                                info.ftLastWriteTime.dwLowDateTime);
  isRegular = GetFileType(handle) == FILE_TYPE_DISK &&
              (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
  return true;
}

} // namespace

std::optional<TFileStamp> StampOf(const std::string &path) {
  THandle file(OpenExisting(Wide(path), FILE_READ_ATTRIBUTES));
  TFileStamp stamp;
  bool isRegular = false;
  if (!file.IsOpen() || !StampHandle(file.Handle, stamp, isRegular))
    return std::nullopt;
  return stamp;
}

TFileRead ReadFileWhole(const std::string &path, std::size_t limit, std::string &bytes,
                        TFileStamp &stamp, std::string &reason) {
  THandle file(OpenExisting(Wide(path), GENERIC_READ));
  TFileStamp read;
  bool isRegular = false;
  if (!file.IsOpen() || !StampHandle(file.Handle, read, isRegular)) {
    reason = SystemReason();
    return TFileRead::Failed;
  }
  if (!isRegular)
    return TFileRead::NotRegular;
  if (read.Size > limit)
    return TFileRead::TooLarge;
  std::string text(static_cast<std::size_t>(read.Size), '\0');
  DWORD got = 0;
  if (!text.empty() &&
      (!ReadFile(file.Handle, text.data(), static_cast<DWORD>(text.size()), &got, nullptr) ||
       got != text.size())) {
    reason = SystemReason();
    return TFileRead::Failed;
  }
  bytes = std::move(text);
  stamp = read;
  return TFileRead::Read;
}

TFileWrite WriteFileWhole(const std::string &path, std::string_view bytes,
                          const std::optional<TFileStamp> &expected, TFileStamp &stamp,
                          std::string &reason) {
  const std::wstring target = Wide(path);
  {
    THandle existing(OpenExisting(target, FILE_READ_ATTRIBUTES));
    TFileStamp now;
    bool isRegular = false;
    if (existing.IsOpen() && StampHandle(existing.Handle, now, isRegular)) {
      if (!isRegular)
        return TFileWrite::NotRegular;
      if (expected && !(now == *expected))
        return TFileWrite::Changed;
    }
  }
  const std::wstring temporary = target + L".tmp" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                                 std::to_wstring(TemporaryCount++);
  THandle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.IsOpen()) {
    reason = SystemReason();
    return TFileWrite::Failed;
  }
  bool isWritten = true;
  for (std::string_view rest = bytes; isWritten && !rest.empty();) {
    DWORD put = 0;
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(rest.size(), 1u << 30));
    isWritten = WriteFile(file.Handle, rest.data(), wanted, &put, nullptr) && put > 0;
    rest.remove_prefix(put);
  }
  isWritten = isWritten && FlushFileBuffers(file.Handle);
  if (!isWritten)
    reason = SystemReason();
  isWritten = file.Close() && isWritten;
  if (isWritten && !MoveFileExW(temporary.c_str(), target.c_str(),
                                MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    reason = SystemReason();
    isWritten = false;
  }
  if (!isWritten) {
    DeleteFileW(temporary.c_str());
    return TFileWrite::Failed;
  }
  stamp = StampOf(path).value_or(TFileStamp{});
  return TFileWrite::Written;
}

#else

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string SystemReason(int error = errno) { return std::strerror(error); }

TFileStamp StampOfStat(const struct stat &status) {
  TFileStamp stamp;
  stamp.Device = status.st_dev;
  stamp.Index = status.st_ino;
  stamp.Size = static_cast<std::uint64_t>(status.st_size);
  stamp.Modified = status.st_mtim.tv_sec * std::int64_t(1000000000) + status.st_mtim.tv_nsec;
  return stamp;
}

// A descriptor closed when it goes.
class TDescriptor {
public:
  explicit TDescriptor(int descriptor) : Descriptor(descriptor) {}
  TDescriptor(const TDescriptor &) = delete;
  TDescriptor &operator=(const TDescriptor &) = delete;
  ~TDescriptor() { Close(); }
  bool Close() {
    const bool isClosed = Descriptor < 0 || close(Descriptor) == 0;
    Descriptor = -1;
    return isClosed;
  }
  int Descriptor;
};

// The path of the file a path names after its links; the path itself when
// there is no file yet.
std::string Resolved(const std::string &path) {
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

bool WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = write(descriptor, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR)
      continue;
    if (put <= 0)
      return false;
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

// A new file beside target, with the target's permissions where it exists,
// else those the umask leaves.
int CreateTemporary(const std::string &target, const struct stat *existing,
                    std::string &temporary) {
  const mode_t mode = existing != nullptr ? (existing->st_mode & 07777) : 0666;
  for (;;) {
    temporary = target + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(TemporaryCount++);
    const int descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (descriptor >= 0 || errno != EEXIST) {
      if (descriptor >= 0 && existing != nullptr)
        fchmod(descriptor, mode);
      return descriptor;
    }
  }
}

} // namespace

std::optional<TFileStamp> StampOf(const std::string &path) {
  struct stat status;
  if (stat(path.c_str(), &status) != 0)
    return std::nullopt;
  return StampOfStat(status);
}

TFileRead ReadFileWhole(const std::string &path, std::size_t limit, std::string &bytes,
                        TFileStamp &stamp, std::string &reason) {
  // Without O_NONBLOCK a FIFO would hold the open until a writer came.
  TDescriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat status;
  if (file.Descriptor < 0 || fstat(file.Descriptor, &status) != 0) {
    reason = SystemReason();
    return TFileRead::Failed;
  }
  if (!S_ISREG(status.st_mode))
    return TFileRead::NotRegular;
  if (static_cast<std::uint64_t>(status.st_size) > limit)
    return TFileRead::TooLarge;
  // One byte past the limit tells a file that grew while it was read.
  std::string text(std::min(static_cast<std::size_t>(status.st_size), limit) + 1, '\0');
  std::size_t held = 0;
  for (;;) {
    if (held == text.size())
      text.resize(std::min(text.size() * 2, limit + 1));
    const ssize_t got = read(file.Descriptor, text.data() + held, text.size() - held);
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0) {
      reason = SystemReason();
      return TFileRead::Failed;
    }
    held += static_cast<std::size_t>(got);
    if (held > limit)
      return TFileRead::TooLarge;
    if (got == 0)
      break;
  }
  text.resize(held);
  bytes = std::move(text);
  stamp = StampOfStat(status);
  return TFileRead::Read;
}

TFileWrite WriteFileWhole(const std::string &path, std::string_view bytes,
                          const std::optional<TFileStamp> &expected, TFileStamp &stamp,
                          std::string &reason) {
  const std::string target = Resolved(path);
  struct stat status;
  const bool exists = stat(target.c_str(), &status) == 0;
  if (exists && !S_ISREG(status.st_mode))
    return TFileWrite::NotRegular;
  if (exists && expected && !(StampOfStat(status) == *expected))
    return TFileWrite::Changed;
  std::string temporary;
  TDescriptor file(CreateTemporary(target, exists ? &status : nullptr, temporary));
  if (file.Descriptor < 0) {
    reason = SystemReason();
    return TFileWrite::Failed;
  }
  bool isWritten = WriteAll(file.Descriptor, bytes) && fsync(file.Descriptor) == 0;
  int error = errno;
  if (!file.Close() && isWritten) {
    error = errno;
    isWritten = false;
  }
  if (isWritten && rename(temporary.c_str(), target.c_str()) != 0) {
    error = errno;
    isWritten = false;
  }
  if (!isWritten) {
    unlink(temporary.c_str());
    reason = SystemReason(error);
    return TFileWrite::Failed;
  }
  stamp = StampOf(target).value_or(TFileStamp{});
  return TFileWrite::Written;
}

#endif

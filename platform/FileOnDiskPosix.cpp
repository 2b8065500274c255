// Files on disk through POSIX.

#ifndef _WIN32

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileOnDisk.h"
#include "FileOnDiskSystem.h"

namespace {

// Names beside a file differ within a process by this count.
std::atomic<unsigned> NameCount{0};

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

// The path of the file a path names after its links.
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

// Whether this user may not write the file. A rename replaces a file
// whatever its permissions: the program asks as the user would be asked.
bool IsReadOnly(const std::string &path) {
  if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0)
    return false;
  return errno == EACCES || errno == EROFS || errno == EPERM;
}

// The new file has the owner and group of the file it replaces, or is given
// them; false when the user may not give them.
bool KeepsOwner(int descriptor, const TWriteTarget &target) {
  struct stat status;
  if (fstat(descriptor, &status) != 0)
    return false;
  if (status.st_uid == target.Owner && status.st_gid == target.Group)
    return true;
  return fchown(descriptor, target.Owner, target.Group) == 0;
}

// The bytes into descriptor, synced, and the descriptor closed; false with
// the system's reason.
bool WriteAndClose(TDescriptor &file, std::string_view bytes, std::string &reason) {
  bool isWritten = WriteAll(file.Descriptor, bytes) && fsync(file.Descriptor) == 0;
  int error = errno;
  if (!file.Close() && isWritten) {
    error = errno;
    isWritten = false;
  }
  if (!isWritten)
    reason = SystemReason(error);
  return isWritten;
}

} // namespace

std::optional<TFileStamp> StampOf(const std::string &path) {
  struct stat status;
  if (stat(path.c_str(), &status) != 0)
    return std::nullopt;
  return StampOfStat(status);
}

bool IsStandardInput(const std::string &path) {
  struct stat input, target;
  return fstat(STDIN_FILENO, &input) == 0 && S_ISREG(input.st_mode) &&
         stat(path.c_str(), &target) == 0 && input.st_dev == target.st_dev &&
         input.st_ino == target.st_ino;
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
  const std::size_t room = limit == SIZE_MAX ? limit : limit + 1;
  std::string text(std::min(static_cast<std::size_t>(status.st_size), limit) + 1, '\0');
  std::size_t held = 0;
  for (;;) {
    if (held == text.size())
      text.resize(std::min(text.size() * 2, room));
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

bool InspectTarget(const std::string &path, TWriteTarget &target, std::string &) {
  target = TWriteTarget();
  target.Path = path;
  struct stat link;
  if (lstat(path.c_str(), &link) != 0)
    return true; // nothing there yet, or a folder on the way that the write will name
  struct stat status;
  if (stat(path.c_str(), &status) != 0) {
    target.IsBrokenLink = S_ISLNK(link.st_mode);
    return true;
  }
  target.Path = Resolved(path);
  target.Exists = true;
  target.IsRegular = S_ISREG(status.st_mode);
  target.IsReadOnly = target.IsRegular && IsReadOnly(target.Path);
  target.HasOtherLinks = target.IsRegular && status.st_nlink > 1;
  target.Stamp = StampOfStat(status);
  target.Mode = status.st_mode & 07777;
  target.Owner = status.st_uid;
  target.Group = status.st_gid;
  return true;
}

TReplace ReplaceByRename(const TWriteTarget &target, std::string_view bytes, std::string &reason) {
  const mode_t mode = target.Exists ? target.Mode : 0666;
  std::string temporary;
  int descriptor = -1;
  do {
    temporary = NameBeside(target.Path, ".tmp");
    descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  } while (descriptor < 0 && errno == EEXIST);
  TDescriptor file(descriptor);
  if (file.Descriptor < 0) {
    reason = SystemReason();
    return TReplace::Failed;
  }
  if (target.Exists && !KeepsOwner(file.Descriptor, target)) {
    file.Close();
    unlink(temporary.c_str());
    return TReplace::WouldChangeOwner;
  }
  // After the owner, whose change may clear the set-id bits; the umask
  // narrowed the mode that open gave.
  if (target.Exists)
    fchmod(file.Descriptor, mode);
  bool isWritten = WriteAndClose(file, bytes, reason);
  if (isWritten && rename(temporary.c_str(), target.Path.c_str()) != 0) {
    reason = SystemReason();
    isWritten = false;
  }
  if (!isWritten) {
    unlink(temporary.c_str());
    return TReplace::Failed;
  }
  return TReplace::Replaced;
}

TNewFile CreateNewFile(const std::string &path, std::string_view bytes, std::string &reason) {
  TDescriptor file(open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (file.Descriptor < 0 && errno == EEXIST)
    return TNewFile::Exists;
  if (file.Descriptor < 0) {
    reason = SystemReason();
    return TNewFile::Failed;
  }
  if (WriteAndClose(file, bytes, reason))
    return TNewFile::Created;
  unlink(path.c_str());
  return TNewFile::Failed;
}

bool OverwriteFile(const std::string &path, std::string_view bytes, std::string &reason) {
  TDescriptor file(open(path.c_str(), O_WRONLY | O_CLOEXEC));
  if (file.Descriptor < 0 || (!WriteAll(file.Descriptor, bytes) ||
                              ftruncate(file.Descriptor, static_cast<off_t>(bytes.size())) != 0)) {
    reason = SystemReason();
    return false;
  }
  return WriteAndClose(file, {}, reason);
}

void RemoveFile(const std::string &path) { unlink(path.c_str()); }

std::string NameBeside(const std::string &target, std::string_view kind) {
  return target + std::string(kind) + std::to_string(getpid()) + "-" + std::to_string(NameCount++);
}

#endif

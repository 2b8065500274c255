#include "PrivateFolder.h"

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t kOthers = S_IRWXG | S_IRWXO;
constexpr mode_t kOthersWrite = S_IWGRP | S_IWOTH;

std::string SystemReason(int error = errno) { return std::strerror(error); }

// A descriptor closed when it goes.
class TDescriptor {
public:
  explicit TDescriptor(int descriptor) : Fd(descriptor) {}
  TDescriptor(const TDescriptor &) = delete;
  TDescriptor &operator=(const TDescriptor &) = delete;
  ~TDescriptor() {
    if (Fd >= 0)
      close(Fd);
  }
  int Release() {
    const int fd = Fd;
    Fd = -1;
    return fd;
  }
  int Fd;
};

int Fd(std::intptr_t handle) { return static_cast<int>(handle); }

// Makes every missing folder of path for the user alone; folders there
// already are the user's way and stay as they are.
void MakeWay(const std::filesystem::path &path) {
  std::filesystem::path way;
  for (const std::filesystem::path &part : path) {
    way /= part;
    mkdir(way.c_str(), S_IRWXU);
  }
}

// The folder name in up, made for the user alone when missing; -1 with
// errno ELOOP when it is a link, EPERM when another user owns it.
int OpenOwnFolder(int up, const char *name) {
  if (mkdirat(up, name, S_IRWXU) != 0 && errno != EEXIST)
    return -1;
  const int fd = openat(up, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    // A link to a folder fails as ELOOP or ENOTDIR, as a file does.
    const int error = errno;
    struct stat entry {};
    const bool isLink =
        fstatat(up, name, &entry, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(entry.st_mode);
    errno = isLink ? ELOOP : error;
    return -1;
  }
  struct stat folder {};
  if (fstat(fd, &folder) != 0 || folder.st_uid != geteuid()) {
    close(fd);
    errno = EPERM;
    return -1;
  }
  if ((folder.st_mode & kOthers) != 0 && fchmod(fd, S_IRWXU) != 0) {
    const int error = errno;
    close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

// The folder holding the private one: tightened when the user's own but
// others may write into it, for they could then move the private folder
// away and put theirs in its place. A sticky folder such as /tmp keeps others
// from moving what is not theirs, and stays as it is.
void TightenHolder(int up) {
  struct stat holder {};
  if (fstat(up, &holder) == 0 && holder.st_uid == geteuid() &&
      (holder.st_mode & kOthersWrite) != 0 && (holder.st_mode & S_ISVTX) == 0)
    fchmod(up, S_IRWXU);
}

TEntryRead Classify(const struct stat &entry, std::size_t limit) {
  if (!S_ISREG(entry.st_mode))
    return TEntryRead::NotFile;
  if (entry.st_uid != geteuid())
    return TEntryRead::Foreign;
  if (static_cast<std::uintmax_t>(entry.st_size) > limit)
    return TEntryRead::TooLarge;
  return TEntryRead::Read;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0)
      return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool IsSameFile(const struct stat &a, const struct stat &b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::string TemporaryOf(const std::string &name) { return name + ".tmp"; }

} // namespace

std::shared_ptr<TPrivateFolder> TPrivateFolder::Open(const std::filesystem::path &path,
                                                     TFolderOpening &opening) {
  opening = {};
  const std::filesystem::path holder = path.parent_path().empty() ? "." : path.parent_path();
  MakeWay(holder);
  TDescriptor up(open(holder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (up.Fd < 0) {
    opening.Reason = SystemReason();
    return nullptr;
  }
  TightenHolder(up.Fd);
  std::filesystem::path where = path;
  int fd = OpenOwnFolder(up.Fd, path.filename().c_str());
  if (fd < 0 && (errno == ELOOP || errno == EPERM)) {
    opening.PassedBy = path;
    where += "-" + std::to_string(geteuid());
    fd = OpenOwnFolder(up.Fd, where.filename().c_str());
  }
  if (fd < 0) {
    opening.Reason = errno == EPERM || errno == ELOOP ? SystemReason(EPERM) : SystemReason();
    return nullptr;
  }
  return std::shared_ptr<TPrivateFolder>(new TPrivateFolder(where, fd));
}

TPrivateFolder::~TPrivateFolder() { close(Fd(Handle)); }

std::vector<std::string> TPrivateFolder::Names() const {
  std::vector<std::string> names;
  const int fd = openat(Fd(Handle), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR *folder = fd < 0 ? nullptr : fdopendir(fd);
  if (!folder) {
    if (fd >= 0)
      close(fd);
    return names;
  }
  while (const dirent *entry = readdir(folder)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..")
      names.emplace_back(name);
  }
  closedir(folder);
  return names;
}

TEntryRead TPrivateFolder::Look(const std::string &name, std::size_t limit) const {
  struct stat entry {};
  if (fstatat(Fd(Handle), name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT ? TEntryRead::Missing : TEntryRead::Failed;
  return Classify(entry, limit);
}

TEntryRead TPrivateFolder::Read(const std::string &name, std::size_t limit, std::string &bytes,
                                long long &modified, std::string &reason) const {
  // A FIFO or a device is known by its entry and never opened; one put in
  // its place meanwhile opens without waiting and is known by fstat.
  const TEntryRead look = Look(name, limit);
  if (look != TEntryRead::Read)
    return look;
  TDescriptor file(
      openat(Fd(Handle), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.Fd < 0) {
    if (errno == ENOENT)
      return TEntryRead::Missing;
    if (errno == ELOOP)
      return TEntryRead::NotFile;
    reason = SystemReason();
    return TEntryRead::Failed;
  }
  struct stat entry {};
  if (fstat(file.Fd, &entry) != 0) {
    reason = SystemReason();
    return TEntryRead::Failed;
  }
  if (const TEntryRead kind = Classify(entry, limit); kind != TEntryRead::Read)
    return kind;
  std::string read(static_cast<std::size_t>(entry.st_size) + 1, '\0');
  std::size_t got = 0;
  while (got < read.size()) {
    const ssize_t part = ::read(file.Fd, read.data() + got, read.size() - got);
    if (part < 0 && errno == EINTR)
      continue;
    if (part < 0) {
      reason = SystemReason();
      return TEntryRead::Failed;
    }
    if (part == 0)
      break;
    got += static_cast<std::size_t>(part);
  }
  // Grown since fstat: what the limit allows is all that is read.
  if (got > limit)
    return TEntryRead::TooLarge;
  read.resize(got);
  bytes = std::move(read);
  modified = entry.st_mtim.tv_sec;
  return TEntryRead::Read;
}

bool TPrivateFolder::Replace(const std::string &name, std::string_view bytes,
                             std::string &reason) const {
  const int folder = Fd(Handle);
  const std::string temporary = TemporaryOf(name);
  unlinkat(folder, temporary.c_str(), 0);
  TDescriptor file(openat(folder, temporary.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR));
  if (file.Fd < 0 || !WriteAll(file.Fd, bytes) || fsync(file.Fd) != 0 ||
      close(file.Release()) != 0 ||
      renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) {
    reason = SystemReason();
    unlinkat(folder, temporary.c_str(), 0);
    return false;
  }
  // The rename itself reaches the disk only with the folder.
  if (fsync(folder) != 0) {
    reason = SystemReason();
    return false;
  }
  return true;
}

void TPrivateFolder::Remove(const std::string &name) const {
  unlinkat(Fd(Handle), name.c_str(), 0);
  unlinkat(Fd(Handle), TemporaryOf(name).c_str(), 0);
}

bool TPrivateFolder::MoveInto(const std::string &folder, const std::string &name,
                              std::string &reason) const {
  const TDescriptor into(OpenOwnFolder(Fd(Handle), folder.c_str()));
  if (into.Fd < 0 || renameat(Fd(Handle), name.c_str(), into.Fd, name.c_str()) != 0 ||
      fsync(into.Fd) != 0 || fsync(Fd(Handle)) != 0) {
    reason = SystemReason();
    return false;
  }
  return true;
}

std::unique_ptr<TFileLock> TPrivateFolder::Lock(const std::string &name, bool isNew) const {
  const int folder = Fd(Handle);
  // O_NONBLOCK: a FIFO put in the lock's place does not hold the start.
  const int flags = O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (isNew ? O_EXCL : 0);
  TDescriptor file(openat(folder, name.c_str(), flags, S_IRUSR | S_IWUSR));
  struct stat held {
  }, named{};
  if (file.Fd < 0 || fstat(file.Fd, &held) != 0 || !S_ISREG(held.st_mode) ||
      held.st_uid != geteuid() || flock(file.Fd, LOCK_EX | LOCK_NB) != 0)
    return nullptr;
  // A holder that deletes the file while holding it leaves a lock on a file
  // no longer named so: that one is lost, as when the holder still held it.
  if (fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !IsSameFile(held, named))
    return nullptr;
  return std::unique_ptr<TFileLock>(new TFileLock(shared_from_this(), name, file.Release()));
}

TFileLock::~TFileLock() {
  if (Handle >= 0)
    close(Fd(Handle));
}

void TFileLock::Remove() {
  unlinkat(Fd(Folder->Handle), Name.c_str(), 0);
  close(Fd(Handle));
  Handle = -1;
}

#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A folder for its user alone, and the files in it: a program's own files
// that no other user may read, replace or point elsewhere. Every file is
// reached through the open folder (on Linux relative to its descriptor, on
// Windows through a handle that keeps the folder from being moved), no link
// or reparse point in it is followed, and nothing in it is left to another
// user's hands.

class TFileLock;

// What TPrivateFolder::Open found on its way.
struct TFolderOpening {
  // The folder at the path when another user owns it, or it is a link: passed
  // by for a folder of the user's own beside it.
  std::filesystem::path PassedBy;
  std::string Reason; // the system's, when no folder could be opened
};

// What an entry of the folder is, as far as a reader cares.
enum class TEntryRead {
  Read,     // a regular file of the user's own, within the limit
  Missing,  // gone
  NotFile,  // a folder, link, FIFO, device or reparse point
  TooLarge, // above the limit
  Foreign,  // another user's
  Failed,   // with the system's reason
};

class TPrivateFolder : public std::enable_shared_from_this<TPrivateFolder> {
public:
  // Opens the folder at path, making it and every missing folder on the way
  // for the user alone (0700; on Windows a protected DACL for the user and
  // SYSTEM). A folder of the user's own that others may write into is
  // tightened: the folder itself and, on Linux, the folder holding it. One
  // that another user owns (on Windows neither the user nor Administrators),
  // or that is a link, is passed by for "<name>-<user>" beside it. Null, with
  // the reason, when no folder can be opened.
  static std::shared_ptr<TPrivateFolder> Open(const std::filesystem::path &path,
                                              TFolderOpening &opening);
  ~TPrivateFolder();
  TPrivateFolder(const TPrivateFolder &) = delete;
  TPrivateFolder &operator=(const TPrivateFolder &) = delete;

  const std::filesystem::path &Path() const { return Where; }

  // The names of its entries, whatever they are.
  std::vector<std::string> Names() const;
  // What an entry is, from its directory entry alone, without opening it.
  TEntryRead Look(const std::string &name, std::size_t limit) const;
  // Reads a regular file of the user's own of at most limit bytes, never
  // following a link nor waiting on a FIFO or a device; modified is its time
  // in seconds since the epoch. Others may rename or delete it meanwhile.
  TEntryRead Read(const std::string &name, std::size_t limit, std::string &bytes,
                  long long &modified, std::string &reason) const;
  // Replaces the file by bytes, whole or not at all: written to a new file
  // (0600) beside it, synced, renamed over it, and the rename synced, so that
  // it survives a power cut.
  bool Replace(const std::string &name, std::string_view bytes, std::string &reason) const;
  // Removes the file, and what an unfinished Replace of it left.
  void Remove(const std::string &name) const;
  // Moves the file into the private folder of that name inside this one.
  bool MoveInto(const std::string &folder, const std::string &name, std::string &reason) const;

  // An operating-system lock on the file of that name (0600), which the
  // system releases when the process ends and no child inherits; null while
  // another holds it, or when it is no regular file of the user's own. New:
  // the file is made, and must not be there yet.
  std::unique_ptr<TFileLock> Lock(const std::string &name, bool isNew) const;

private:
  TPrivateFolder(std::filesystem::path where, std::intptr_t handle)
      : Where(std::move(where)), Handle(handle) {}
  friend class TFileLock;

  std::filesystem::path Where;
  std::intptr_t Handle; // a descriptor, or on Windows a HANDLE
};

// A held lock; released when it goes.
class TFileLock {
public:
  ~TFileLock();
  TFileLock(const TFileLock &) = delete;
  TFileLock &operator=(const TFileLock &) = delete;

  // Deletes the lock file while still holding its lock; the lock goes with
  // it. A lock file is deleted in no other way, so that a lock taken on a
  // file just deleted is known as lost (Lock checks the name still names it).
  void Remove();

private:
  friend class TPrivateFolder;
  TFileLock(std::shared_ptr<const TPrivateFolder> folder, std::string name, std::intptr_t handle)
      : Folder(std::move(folder)), Name(std::move(name)), Handle(handle) {}

  std::shared_ptr<const TPrivateFolder> Folder;
  std::string Name;
  std::intptr_t Handle;
};

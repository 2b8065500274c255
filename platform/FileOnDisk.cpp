#include "FileOnDisk.h"

#include <limits>

#include "FileOnDiskSystem.h"

namespace {

// A copy of the old file beside it; its name in backup.
bool BackUp(const std::string &target, const std::string &old, std::string &backup,
            std::string &reason) {
  for (;;) {
    backup = NameBeside(target, ".backup");
    switch (CreateNewFile(backup, old, reason)) {
    case TNewFile::Created:
      return true;
    case TNewFile::Exists:
      continue;
    case TNewFile::Failed:
      return false;
    }
  }
}

// As an editor writes a file that it must not replace: a copy of it beside
// it first, then the bytes over it. The copy goes once they are there, and
// also when they fail and the old bytes are put back; it stays, named in
// the reason, when even that fails, so that a crash or a full disk never
// leaves the file half written with nothing else to turn to.
bool WriteInPlace(const std::string &target, std::string_view bytes, std::string &reason) {
  std::string old;
  TFileStamp read;
  if (ReadFileWhole(target, std::numeric_limits<std::size_t>::max(), old, read, reason) !=
      TFileRead::Read)
    return false;
  std::string backup;
  if (!BackUp(target, old, backup, reason))
    return false;
  if (OverwriteFile(target, bytes, reason)) {
    RemoveFile(backup);
    return true;
  }
  std::string restoreReason;
  if (OverwriteFile(target, old, restoreReason))
    RemoveFile(backup);
  else
    reason += "; the file as it was is in " + backup;
  return false;
}

} // namespace

TFileWrite WriteFileWhole(const std::string &path, std::string_view bytes,
                          const std::optional<TFileStamp> &expected, TFileStamp &stamp,
                          std::string &reason) {
  TWriteTarget target;
  if (!InspectTarget(path, target, reason))
    return TFileWrite::Failed;
  if (target.IsBrokenLink)
    return TFileWrite::BrokenLink;
  if (target.Exists && !target.IsRegular)
    return TFileWrite::NotRegular;
  if (target.Exists && expected && !(target.Stamp == *expected))
    return TFileWrite::Changed;
  if (target.Exists && target.IsReadOnly)
    return TFileWrite::ReadOnly;
  bool isWritten = false;
  if (target.HasOtherLinks) {
    isWritten = WriteInPlace(target.Path, bytes, reason);
  } else {
    switch (ReplaceByRename(target, bytes, reason)) {
    case TReplace::Replaced:
      isWritten = true;
      break;
    case TReplace::WouldChangeOwner:
      isWritten = WriteInPlace(target.Path, bytes, reason);
      break;
    case TReplace::Failed:
      break;
    }
  }
  if (!isWritten)
    return TFileWrite::Failed;
  stamp = StampOf(target.Path).value_or(TFileStamp{});
  return TFileWrite::Written;
}

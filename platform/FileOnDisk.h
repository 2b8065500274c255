#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Run files and what is made of them, on disk: read and written whole, only
// where the path names a regular file after its links, and with the file's
// stamp, so that a writer can tell that another program changed the file
// since it was read or written, and that an output is not its own input.

// A file's identity (device and inode; on Windows volume serial and file
// index) with its size and time of change.
struct TFileStamp {
  std::uint64_t Device = 0;
  std::uint64_t Index = 0;
  std::uint64_t Size = 0;
  std::int64_t Modified = 0; // nanoseconds on Linux, 100 ns ticks on Windows

  bool IsSameFile(const TFileStamp &other) const {
    return Device == other.Device && Index == other.Index;
  }
  bool operator==(const TFileStamp &) const = default;
};

// The stamp of the file a path names after its links; nothing when there is
// no such file.
std::optional<TFileStamp> StampOf(const std::string &path);

enum class TFileRead { Read, NotRegular, TooLarge, Failed };

// Reads at most limit bytes of a regular file, never waiting on a FIFO or a
// device; Failed with the system's reason. bytes and stamp are set only on
// Read.
TFileRead ReadFileWhole(const std::string &path, std::size_t limit, std::string &bytes,
                        TFileStamp &stamp, std::string &reason);

enum class TFileWrite { Written, NotRegular, Changed, ReadOnly, BrokenLink, Failed };

// Replaces the file a path names after its links by bytes, whole or not at
// all: through a temporary file beside it, renamed over it once complete.
// Where a rename would part the file from its other hard links or give it
// another owner or group (a folder shared with colleagues), the bytes are
// written over the file itself instead, after a copy of it beside it that
// goes once they are there, as editors do. Refused, leaving the target as it
// was: one that exists and is not a regular file (NotRegular); with
// expected, one whose stamp is no longer that (Changed); one this user may
// not write, which a rename alone would replace all the same (ReadOnly); a
// link that leads to no file, or a loop of links (BrokenLink). Failed gives
// the system's reason. On Written, stamp is the new file's.
TFileWrite WriteFileWhole(const std::string &path, std::string_view bytes,
                          const std::optional<TFileStamp> &expected, TFileStamp &stamp,
                          std::string &reason);

// Whether the file a path names, after its links, is the one standard input
// reads; false when standard input is no file (a terminal, a pipe).
bool IsStandardInput(const std::string &path);

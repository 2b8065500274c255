#pragma once

// What FileOnDisk.cpp's writer asks of the system, one file for POSIX and
// one for Win32; the writer's policy over these steps is written once.

#include <cstdint>
#include <string>
#include <string_view>

#include "FileOnDisk.h"

// What stands where a write is to go.
struct TWriteTarget {
  std::string Path;           // the file after its links; the path as given when there is none
  bool Exists = false;        // a file (of any kind) is there
  bool IsRegular = false;     //
  bool IsBrokenLink = false;  // the path is a link to no file, or a loop of links
  bool IsReadOnly = false;    // this user may not write the file
  bool HasOtherLinks = false; // further hard links, which a rename would part from it
  TFileStamp Stamp;
  std::uint32_t Mode = 0, Owner = 0, Group = 0; // POSIX: kept by a new file that replaces it
};

// Looks at the path; false with the system's reason when it cannot.
bool InspectTarget(const std::string &path, TWriteTarget &target, std::string &reason);

enum class TReplace { Replaced, WouldChangeOwner, Failed };

// The bytes into a new file beside the target, synced and renamed over it,
// with its permissions. WouldChangeOwner, with nothing changed, when the new
// file could not have the existing one's owner and group.
TReplace ReplaceByRename(const TWriteTarget &target, std::string_view bytes, std::string &reason);

enum class TNewFile { Created, Exists, Failed };

// A new file for this user alone, written whole and synced; never over an
// existing one.
TNewFile CreateNewFile(const std::string &path, std::string_view bytes, std::string &reason);

// The bytes over an existing file's own contents, which then end there;
// synced.
bool OverwriteFile(const std::string &path, std::string_view bytes, std::string &reason);

void RemoveFile(const std::string &path);

// A name beside target no other file of this process has had: target, kind,
// the process's number and a count ("run.json.tmp4711-0").
std::string NameBeside(const std::string &target, std::string_view kind);

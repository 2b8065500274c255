#include "SaveFile.h"

#include <csignal>
#include <optional>

#include "FileOnDisk.h"

std::string SaveFileWhole(const std::string &path, std::string_view bytes) {
#ifdef SIGXFSZ
  // Past a file size limit the write fails with a reason to report, rather
  // than ending the program by a signal that would tell the user nothing.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  TFileStamp written;
  std::string reason;
  switch (WriteFileWhole(path, bytes, std::nullopt, written, reason)) {
  case TFileWrite::Written:
    return "";
  case TFileWrite::NotRegular:
    return "it exists and is not a regular file";
  case TFileWrite::ReadOnly:
    return "it is read-only";
  case TFileWrite::BrokenLink:
    return "it is a symbolic link that leads to no file";
  case TFileWrite::Changed:
  case TFileWrite::Failed:
    break;
  }
  return reason;
}

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "FileOnDisk.h"

#include "PipeRun.h"

// The design window's run files: read through the run file readers, written
// as JSON whole or not at all. Paths are UTF-8; every error is worded in
// Czech, naming the file and the line or member at fault.

// A run file read and checked, to be opened.
struct TOpenedRun {
  TRun Run;
  std::string Path;                // empty for a CSV run, since Save writes JSON
  std::optional<TFileStamp> Stamp; // the file as it was read, with Path
};

// Reads a run file as ReadRun does, leaving run as it was on a problem.
// Whether the run computes is CheckRun's to say.
// Only regular files are read, at most 16 MiB, without waiting on a FIFO.
bool ReadRunFile(const std::string &path, TRun &run, bool &isJson, std::string &error,
                 TFileStamp *stamp = nullptr);

// Reads a run file, JSON or CSV, that CheckDesignRun passes: a run saved
// while sections still lacked a flow reads back as it was.
bool ReadRunToOpen(const std::string &path, TOpenedRun &opened, std::string &error);

enum class TSaved { Saved, Changed, Failed };

// Writes the run as JSON, whole or not at all: a failure leaves the file as
// it was, and so does Changed: with expected, the file is no longer as it
// was then. A target that is not a regular file is refused. On Saved,
// written is the new file's stamp. Every save of the design window goes
// through here.
TSaved WriteRunFile(const std::string &path, const TRun &run,
                    const std::optional<TFileStamp> &expected, TFileStamp &written,
                    std::string &error);

// Writes bytes whole or not at all, as Save writes a run: the refusal in the
// window's words ("soubor „list.pdf“ nelze uložit: je jen pro čtení"), empty
// when the file is written.
std::string SaveWholeFile(const std::string &path, std::string_view bytes);

// What tells one state of a file from another: its identity, size and the
// time it was last written; empty when there is no such file.
std::string FileIdentityOf(const std::string &path);

// "soubor „trasa.json“"
std::string FileWords(const std::string &path);

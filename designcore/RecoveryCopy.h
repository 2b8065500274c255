#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "EditHistory.h"
#include "PipeRun.h"

// A recovery copy as bytes: a few header lines, a blank line and the run as
// its run file holds it.

// What a copy holds: the run, its file and that file's identity when the
// window opened or saved it, and what was being typed.
struct TRecoveryCopy {
  TRun Run;
  std::string FilePath;
  std::string FileIdentity;
  long long SavedAt = 0; // seconds since the epoch
  std::optional<TTypedText> Typed;
};

// The most a copy may hold: a run file's limit and room for its header. A
// start passes over anything larger unread, so a larger one is not written.
constexpr std::size_t kMaxRecoveryCopyBytes = (std::size_t(16) << 20) + (std::size_t(1) << 20);

std::string RecoveryCopyText(const TRecoveryCopy &copy);

enum class TCopyRead {
  Read,
  Damaged, // no copy, or its run does not compute
  Newer,   // of a later version of the program, which reads it
};

// Reads this version's copies and every earlier one; copy is set only on Read.
TCopyRead ReadRecoveryCopy(std::string_view text, TRecoveryCopy &copy);

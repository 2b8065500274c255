#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "PipeRun.h"

class TDesignDocument;

// Recovery copies: a window's run with unsaved changes, kept in the user's
// state folder so that a crash or a power cut loses no edit. One copy per
// window, with a lock file naming the window's process; a copy whose lock is
// gone, or names a process that no longer runs, is its window's leftover,
// offered at the next start.

// What a copy holds: the run, its file and that file's identity when the
// window opened or saved it.
struct TRecoveryCopy {
  TRun Run;
  std::string FilePath;
  std::string FileIdentity;
  long long SavedAt = 0; // seconds since the epoch
};

std::string RecoveryCopyText(const TRecoveryCopy &copy);
// False when the text is no recovery copy, or its run no run that computes.
bool ReadRecoveryCopy(std::string_view text, TRecoveryCopy &copy);

// Keeps the copy of one window's document. The skin calls Tick at least
// every TickSeconds; the copy is then at most that old. Writes whole or not
// at all; a run without unsaved changes has no copy.
class TRecoveryKeeper {
public:
  static constexpr int TickMilliseconds = 500;

  // Locks the window's copy in folder (made when missing).
  TRecoveryKeeper(const TDesignDocument &document, const std::filesystem::path &folder);
  // A clean close: the copy and its lock go.
  ~TRecoveryKeeper();
  TRecoveryKeeper(const TRecoveryKeeper &) = delete;
  TRecoveryKeeper &operator=(const TRecoveryKeeper &) = delete;

  // Writes the copy when the run changed since the last one, removes it
  // once the run is saved. False when a write fails; the next tick tries
  // again.
  bool Tick();

  const std::filesystem::path &CopyPath() const { return Copy; }

private:
  const TDesignDocument &Document;
  std::filesystem::path Copy, Lock;
  unsigned long Written = 0;
  bool HasCopy = false;
};

// A leftover copy, as a new start offers it.
struct TRecoveryOffer {
  std::filesystem::path Copy;
  TRecoveryCopy Content;
  std::string FileName;                 // "trasa.json", or "bez názvu"
  std::string Time;                     // when it was written
  std::vector<std::string> Differences; // the first ones from its file, or from a new run
};

// Every copy in folder that no living window holds, oldest first.
std::vector<TRecoveryOffer> FindRecoveryOffers(const std::filesystem::path &folder);

// The question a start asks of an offer: what was left, when, its first
// differences, and whether to bring it back.
std::string RecoveryOfferWords(const TRecoveryOffer &offer);

// Removes an offered copy with its stale lock; after it is restored too.
void DiscardRecoveryCopy(const TRecoveryOffer &offer);

// The first differences of after from before, in words: "úsek 2: délka 12
// → 50", "úseků 4 → 5".
std::vector<std::string> RunDifferences(const TRun &before, const TRun &after, std::size_t most);

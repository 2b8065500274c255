#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PipeRun.h"
#include "RecoveryCopy.h"

class TDesignDocument;
class TFileLock;
class TPrivateFolder;

// Recovery copies: a window's run with unsaved changes, kept in the user's
// private state folder so that a crash or a power cut loses no edit. Each
// window's copy has a lock file beside it that the window's process holds
// through an operating-system lock, which the system releases when the
// process ends, however it ends: a copy whose lock nobody holds is its
// window's leftover, offered at the next start. The copy itself is never
// locked, and the lock file never renamed.

// A leftover copy held for a start: its lock, taken when it was found and
// kept while it is offered and restored, so that no other start offers it.
class TRecoveryClaim {
public:
  TRecoveryClaim(std::shared_ptr<TPrivateFolder> folder, std::string name,
                 std::unique_ptr<TFileLock> lock);
  ~TRecoveryClaim();
  TRecoveryClaim(const TRecoveryClaim &) = delete;
  TRecoveryClaim &operator=(const TRecoveryClaim &) = delete;

  // Lets the copy go, as it is, for a later start.
  void Release();
  // Removes the copy, then its lock file while still holding it.
  void Discard();
  // Moves the copy into the folder's "damaged" folder, where it is offered
  // no more; false, and the copy still held, when it cannot be moved.
  bool SetAside();

private:
  std::shared_ptr<TPrivateFolder> Folder;
  std::string Name; // without its ending
  std::unique_ptr<TFileLock> Lock;
};

// A leftover copy, as a new start offers it.
struct TRecoveryOffer {
  std::filesystem::path Copy;
  bool IsDamaged = false; // a copy that no longer reads: Content holds only SavedAt
  TRecoveryCopy Content;
  std::string FileName;                 // "trasa.json", or "bez názvu"
  std::string Time;                     // when it was written
  std::vector<std::string> Differences; // the first ones from its file, or from a new run
  std::shared_ptr<TRecoveryClaim> Claim;
};

// Keeps the copy of one window's document. The skin calls Tick at least
// every TickMilliseconds; the copy is then at most that old. Writes whole or
// not at all; a run without unsaved changes has no copy.
class TRecoveryKeeper {
public:
  static constexpr int TickMilliseconds = 500;

  // Opens the private folder (made when missing) and takes the lock of the
  // window's copy there; Problem says why when it cannot.
  TRecoveryKeeper(const TDesignDocument &document, const std::filesystem::path &folder);
  // A clean close: the copy and its lock go, with a copy it took over.
  ~TRecoveryKeeper();
  TRecoveryKeeper(const TRecoveryKeeper &) = delete;
  TRecoveryKeeper &operator=(const TRecoveryKeeper &) = delete;

  // Where the text still being typed comes from; without one, none is kept.
  void SetTypedSource(std::function<std::optional<TTypedText>()> source);

  // Writes the copy when the run or the typed text changed since the last
  // one, removes it once the run is saved. False when a write fails, with
  // the reason in Problem; the next tick tries again.
  bool Tick();

  // Why copies cannot be written, for the window's status line and its
  // question on Close: empty while they can.
  const std::string &Problem() const { return Trouble; }
  // A word for the window when copies go elsewhere than the folder asked
  // for (another user owns it); empty otherwise.
  const std::string &Notice() const { return Note; }

  // The copy of a restored offer stays, held, until this keeper has written
  // its own copy of the restored run (or it is saved or closed), and goes
  // then. Ticks at once.
  void TakeOver(TRecoveryOffer offer);

  const std::filesystem::path &CopyPath() const { return Copy; }

private:
  bool Ready();
  bool Write();
  void FinishTakeOver();

  const TDesignDocument &Document;
  std::filesystem::path Asked, Copy;
  std::shared_ptr<TPrivateFolder> Folder;
  std::unique_ptr<TFileLock> Lock;
  std::string Name;
  std::function<std::optional<TTypedText>()> TypedSource;
  unsigned long Written = 0;
  std::optional<TTypedText> WrittenTyped;
  bool HasCopy = false;
  std::string Trouble, Note;
  std::optional<TRecoveryOffer> TakenOver;
};

// Every copy in folder that no living window and no other start holds,
// oldest first, each claimed; damaged ones too. Entries that are no copies
// (folders, links, FIFOs, devices, files too large or of another user) are
// passed over unopened, copies of a newer version untouched. Stale lock
// files are deleted while held.
std::vector<TRecoveryOffer> FindRecoveryOffers(const std::filesystem::path &folder);

// Removes an offered copy with its lock file; after it is restored too.
void DiscardRecoveryCopy(const TRecoveryOffer &offer);

// Brings a copy back into document, unsaved: under its file's name while the
// file on disk is still the one the window had, else without a name, so that
// Save asks where to write.
void RestoreRecoveryCopy(const TRecoveryCopy &copy, TDesignDocument &document);

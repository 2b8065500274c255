#include "Recovery.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <random>
#include <set>

#include "DesignDocument.h"
#include "DesignPlatform.h"
#include "PrivateFolder.h"
#include "RecoveryWords.h"
#include "RunFiles.h"
#include "Texts.h"

namespace {

constexpr std::string_view kCopyEnding = ".run";
constexpr std::string_view kLockEnding = ".lock";
constexpr std::string_view kDamagedFolder = "damaged";

std::string CopyOf(const std::string &name) { return name + std::string(kCopyEnding); }
std::string LockOf(const std::string &name) { return name + std::string(kLockEnding); }

bool EndsWith(std::string_view text, std::string_view ending) {
  return text.size() > ending.size() && text.substr(text.size() - ending.size()) == ending;
}

// The copies this process holds, its windows' and its starts', by path
// without ending. A scan never opens their lock files: a second descriptor
// of a held lock is no business of the process that holds it.
class THeldCopies {
public:
  void Add(const std::filesystem::path &copy) {
    const std::lock_guard<std::mutex> guard(Mutex);
    Copies.insert(copy);
  }
  void Remove(const std::filesystem::path &copy) {
    const std::lock_guard<std::mutex> guard(Mutex);
    Copies.erase(copy);
  }
  bool Holds(const std::filesystem::path &copy) {
    const std::lock_guard<std::mutex> guard(Mutex);
    return Copies.count(copy) != 0;
  }

private:
  std::mutex Mutex;
  std::set<std::filesystem::path> Copies;
};

THeldCopies &HeldCopies() {
  static THeldCopies held;
  return held;
}

long long Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// A name no other window has: 64 random bits. The lock file is made new, so
// the rare name that is taken is known and another drawn.
std::string RandomName() {
  static std::mutex mutex;
  static std::mt19937_64 numbers{std::random_device{}()};
  const std::lock_guard<std::mutex> guard(mutex);
  constexpr char kDigits[] = "0123456789abcdef";
  std::uint64_t number = numbers();
  std::string name(16, '0');
  for (char &digit : name) {
    digit = kDigits[number & 15];
    number >>= 4;
  }
  return name;
}

// What a start offers of a claimed copy, or nothing for a copy it leaves.
std::optional<TRecoveryOffer> OfferOf(const TPrivateFolder &folder, const std::string &name,
                                      std::shared_ptr<TRecoveryClaim> claim) {
  std::string bytes, reason;
  long long modified = 0;
  TRecoveryOffer offer;
  if (folder.Read(CopyOf(name), kMaxRecoveryCopyBytes, bytes, modified, reason) != TEntryRead::Read)
    return std::nullopt;
  switch (ReadRecoveryCopy(bytes, offer.Content)) {
  case TCopyRead::Newer:
    return std::nullopt;
  case TCopyRead::Damaged:
    offer.IsDamaged = true;
    offer.Content.SavedAt = modified;
    break;
  case TCopyRead::Read:
    break;
  }
  offer.Copy = folder.Path() / CopyOf(name);
  offer.Claim = std::move(claim);
  DescribeOffer(offer);
  return offer;
}

// A lock file whose copy is gone, as a window leaves that crashed before its
// first edit: deleted while held, with what an unfinished write left; one
// held by a living window stays.
void RemoveStaleLock(TPrivateFolder &folder, const std::string &name) {
  std::unique_ptr<TFileLock> lock = folder.Lock(LockOf(name), false);
  if (!lock || folder.Look(CopyOf(name), kMaxRecoveryCopyBytes) != TEntryRead::Missing)
    return;
  folder.Remove(CopyOf(name));
  lock->Remove();
}

} // namespace

TRecoveryClaim::TRecoveryClaim(std::shared_ptr<TPrivateFolder> folder, std::string name,
                               std::unique_ptr<TFileLock> lock)
    : Folder(std::move(folder)), Name(std::move(name)), Lock(std::move(lock)) {
  HeldCopies().Add(Folder->Path() / Name);
}

TRecoveryClaim::~TRecoveryClaim() { Release(); }

void TRecoveryClaim::Release() {
  if (!Lock)
    return;
  Lock.reset();
  HeldCopies().Remove(Folder->Path() / Name);
}

void TRecoveryClaim::Discard() {
  if (!Lock)
    return;
  Folder->Remove(CopyOf(Name));
  Lock->Remove();
  Release();
}

bool TRecoveryClaim::SetAside() {
  std::string reason;
  if (!Lock || !Folder->MoveInto(std::string(kDamagedFolder), CopyOf(Name), reason))
    return false;
  Lock->Remove();
  Release();
  return true;
}

TRecoveryKeeper::TRecoveryKeeper(const TDesignDocument &document,
                                 const std::filesystem::path &folder)
    : Document(document), Asked(folder), Written(document.Generation()) {
  Ready();
}

TRecoveryKeeper::~TRecoveryKeeper() {
  FinishTakeOver();
  if (!Lock)
    return;
  Folder->Remove(CopyOf(Name));
  Lock->Remove();
  HeldCopies().Remove(Folder->Path() / Name);
}

void TRecoveryKeeper::SetTypedSource(std::function<std::optional<TTypedText>()> source) {
  TypedSource = std::move(source);
}

// The folder open and the copy's lock held; tried again at every tick until
// they are.
bool TRecoveryKeeper::Ready() {
  if (Lock)
    return true;
  if (!Folder) {
    TFolderOpening opening;
    Folder = TPrivateFolder::Open(Asked, opening);
    if (!Folder) {
      Trouble = FormatText(Tr("Záložní kopii trasy nelze zapsat do „{0}“: {1}"),
                           {Utf8Of(Asked), opening.Reason});
      return false;
    }
    if (!opening.PassedBy.empty())
      Note = FormatText(Tr("Složka „{0}“ patří jinému uživateli; záložní kopie trasy se "
                           "zapisují do „{1}“."),
                        {Utf8Of(opening.PassedBy), Utf8Of(Folder->Path())});
  }
  for (int tries = 0; tries < 8 && !Lock; ++tries) {
    Name = RandomName();
    Lock = Folder->Lock(LockOf(Name), true);
  }
  if (!Lock) {
    Trouble = FormatText(Tr("Záložní kopii trasy nelze zapsat do „{0}“: {1}"),
                         {Utf8Of(Folder->Path()), Tr("zámek kopie nelze vytvořit")});
    return false;
  }
  Copy = Folder->Path() / CopyOf(Name);
  HeldCopies().Add(Folder->Path() / Name);
  Trouble.clear();
  return true;
}

bool TRecoveryKeeper::Tick() {
  if (!Ready())
    return false;
  if (!Document.IsModified()) {
    if (HasCopy)
      Folder->Remove(CopyOf(Name));
    HasCopy = false;
    Written = Document.Generation();
    FinishTakeOver();
    return true;
  }
  std::optional<TTypedText> typed = TypedSource ? TypedSource() : std::nullopt;
  if (HasCopy && Written == Document.Generation() && typed == WrittenTyped)
    return true;
  const TRecoveryCopy copy{Document.Run(), Document.FilePath(), Document.FileIdentity(), Now(),
                           typed};
  const std::string text = RecoveryCopyText(copy);
  std::string reason;
  if (text.size() > kMaxRecoveryCopyBytes)
    reason = Tr("trasa je na záložní kopii příliš velká");
  if (!reason.empty() || !Folder->Replace(CopyOf(Name), text, reason)) {
    Trouble = FormatText(Tr("Záložní kopii trasy nelze zapsat do „{0}“: {1}"),
                         {Utf8Of(Folder->Path()), reason});
    return false;
  }
  Trouble.clear();
  HasCopy = true;
  Written = Document.Generation();
  WrittenTyped = std::move(typed);
  FinishTakeOver();
  return true;
}

void TRecoveryKeeper::TakeOver(TRecoveryOffer offer) {
  FinishTakeOver();
  TakenOver = std::move(offer);
  Tick();
}

void TRecoveryKeeper::FinishTakeOver() {
  if (TakenOver)
    DiscardRecoveryCopy(*TakenOver);
  TakenOver.reset();
}

std::vector<TRecoveryOffer> FindRecoveryOffers(const std::filesystem::path &folder) {
  std::vector<TRecoveryOffer> offers;
  TFolderOpening opening;
  const std::shared_ptr<TPrivateFolder> opened = TPrivateFolder::Open(folder, opening);
  if (!opened)
    return offers;
  const std::vector<std::string> entries = opened->Names();
  const std::set<std::string> names(entries.begin(), entries.end());
  for (const std::string &entry : entries) {
    const bool isCopy = EndsWith(entry, kCopyEnding), isLock = EndsWith(entry, kLockEnding);
    const std::string name =
        entry.substr(0, entry.size() - (isCopy ? kCopyEnding : kLockEnding).size());
    if ((!isCopy && !isLock) || HeldCopies().Holds(opened->Path() / name))
      continue;
    if (isLock) {
      if (names.count(CopyOf(name)) == 0)
        RemoveStaleLock(*opened, name);
      continue;
    }
    // What is no copy is known from its entry, before its lock is taken.
    if (opened->Look(entry, kMaxRecoveryCopyBytes) != TEntryRead::Read)
      continue;
    std::unique_ptr<TFileLock> lock = opened->Lock(LockOf(name), false);
    if (!lock)
      continue;
    auto claim = std::make_shared<TRecoveryClaim>(opened, name, std::move(lock));
    if (std::optional<TRecoveryOffer> offer = OfferOf(*opened, name, claim))
      offers.push_back(std::move(*offer));
  }
  std::sort(offers.begin(), offers.end(), [](const TRecoveryOffer &a, const TRecoveryOffer &b) {
    return a.Content.SavedAt < b.Content.SavedAt;
  });
  return offers;
}

void DiscardRecoveryCopy(const TRecoveryOffer &offer) {
  if (offer.Claim)
    offer.Claim->Discard();
}

void RestoreRecoveryCopy(const TRecoveryCopy &copy, TDesignDocument &document) {
  const bool isSameFile =
      !copy.FilePath.empty() && FileIdentityOf(copy.FilePath) == copy.FileIdentity;
  document.Recover(copy.Run, isSameFile ? copy.FilePath : std::string(),
                   isSameFile ? copy.FileIdentity : std::string());
}

#include "Recovery.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <system_error>

#include "DesignDocument.h"
#include "DesignPlatform.h"
#include "DesignRun.h"
#include "DesignWords.h"
#include "FileOnDisk.h"
#include "RunCheck.h"
#include "RunFile.h"
#include "RunMembers.h"

namespace {

// Recovery files are written as run files are: whole or not at all.
bool WriteWhole(const std::filesystem::path &path, std::string_view bytes) {
  TFileStamp written;
  std::string reason;
  return WriteFileWhole(Utf8Of(path), bytes, std::nullopt, written, reason) == TFileWrite::Written;
}

constexpr std::string_view kFirstLine = "ARVEQ recovery 1";
constexpr std::string_view kCopyEnding = ".run";
constexpr std::string_view kLockEnding = ".lock";

// A header value on one line: '%', CR and LF as %25, %0D and %0A.
std::string Escaped(std::string_view text) {
  std::string escaped;
  for (const char c : text)
    escaped += c == '%' ? "%25" : c == '\n' ? "%0A" : c == '\r' ? "%0D" : std::string(1, c);
  return escaped;
}

std::string Unescaped(std::string_view text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const std::string_view code = text.substr(i + 1, 2);
      plain += code == "0A" ? '\n' : code == "0D" ? '\r' : '%';
      i += 2;
    } else {
      plain += text[i];
    }
  }
  return plain;
}

// The next line of text, which moves past it.
std::string_view NextLine(std::string_view &text) {
  const std::size_t end = text.find('\n');
  const std::string_view line = text.substr(0, end);
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  return line;
}

bool ReadFile(const std::filesystem::path &path, std::string &bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return false;
  bytes.assign(std::istreambuf_iterator<char>(in), {});
  return !in.bad();
}

long long Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// A name no other window of any process has: the process, a count and the time.
std::string CopyName() {
  static std::atomic<unsigned> count{0};
  return std::to_string(CurrentProcessId()) + '-' + std::to_string(++count) + '-' +
         std::to_string(Now());
}

std::filesystem::path LockOf(std::filesystem::path copy) {
  return copy.replace_extension(std::string(kLockEnding));
}

bool IsLocked(const std::filesystem::path &lock) {
  std::string text;
  if (!ReadFile(lock, text))
    return false;
  try {
    return ProcessRuns(std::stol(text));
  } catch (const std::exception &) {
    return false;
  }
}

std::string Change(std::string_view what, const std::string &before, const std::string &after) {
  const auto shown = [](const std::string &text) {
    return text.empty() ? std::string("(nic)") : QuotedWords(text);
  };
  return std::string(what) + ' ' + shown(before) + " → " + shown(after);
}

void RunFieldDifferences(const TRun &before, const TRun &after, std::vector<std::string> &found) {
  static const TRunMember kMembers[] = {
      TRunMember::Name,     TRunMember::Project,     TRunMember::Author,
      TRunMember::Note,     TRunMember::Type,        TRunMember::Supply,
      TRunMember::Residual, TRunMember::MaxVelocity, TRunMember::MaxPressureDrop};
  for (const TRunMember member : kMembers) {
    const std::string was = RunMemberText(before, member), is = RunMemberText(after, member);
    if (was != is)
      found.push_back(Change(MemberWords(member), was, is));
  }
  if (before.FittingK != after.FittingK)
    found.emplace_back("součinitele K tvarovek");
}

void SectionDifferences(std::size_t index, const TRunSection &before, const TRunSection &after,
                        std::vector<std::string> &found) {
  static const TRunMember kMembers[] = {
      TRunMember::Label,    TRunMember::Type,   TRunMember::Size,
      TRunMember::FlowRate, TRunMember::Length, TRunMember::Rise,
      TRunMember::Zeta,     TRunMember::Kv,     TRunMember::Extra};
  const std::string place = "úsek " + std::to_string(index + 1) + ": ";
  for (const TRunMember member : kMembers) {
    const std::string was = SectionMemberText(before, member);
    const std::string is = SectionMemberText(after, member);
    if (was != is)
      found.push_back(place + Change(MemberWords(member), was, is));
  }
  if (before.Fittings != after.Fittings)
    found.push_back(place + "tvarovky");
}

} // namespace

std::string RecoveryCopyText(const TRecoveryCopy &copy) {
  std::string text(kFirstLine);
  text += "\npath\t" + Escaped(copy.FilePath) + "\nidentity\t" + Escaped(copy.FileIdentity) +
          "\nsaved\t" + std::to_string(copy.SavedAt) + "\n\n";
  return text + WriteJsonRun(copy.Run);
}

bool ReadRecoveryCopy(std::string_view text, TRecoveryCopy &copy) {
  if (NextLine(text) != kFirstLine)
    return false;
  TRecoveryCopy read;
  for (std::string_view line = NextLine(text); !line.empty(); line = NextLine(text)) {
    const std::size_t tab = line.find('\t');
    const std::string_view key = line.substr(0, tab);
    const std::string value =
        tab == std::string_view::npos ? std::string() : Unescaped(line.substr(tab + 1));
    if (key == "path")
      read.FilePath = value;
    else if (key == "identity")
      read.FileIdentity = value;
    else if (key == "saved")
      read.SavedAt = std::atoll(value.c_str());
  }
  TRunProblem problem;
  if (!ReadRun(text, read.Run, problem) || !CheckDesignRun(read.Run, problem))
    return false;
  copy = std::move(read);
  return true;
}

TRecoveryKeeper::TRecoveryKeeper(const TDesignDocument &document,
                                 const std::filesystem::path &folder)
    : Document(document), Written(document.Generation()) {
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  Copy = folder / (CopyName() + std::string(kCopyEnding));
  Lock = LockOf(Copy);
  WriteWhole(Lock, std::to_string(CurrentProcessId()));
}

TRecoveryKeeper::~TRecoveryKeeper() {
  std::error_code ignored;
  std::filesystem::remove(Copy, ignored);
  std::filesystem::remove(Lock, ignored);
}

bool TRecoveryKeeper::Tick() {
  if (!Document.IsModified()) {
    if (HasCopy) {
      std::error_code ignored;
      HasCopy = !std::filesystem::remove(Copy, ignored) && std::filesystem::exists(Copy, ignored);
    }
    Written = Document.Generation();
    return true;
  }
  if (HasCopy && Written == Document.Generation())
    return true;
  const TRecoveryCopy copy{Document.Run(), Document.FilePath(), Document.FileIdentity(), Now()};
  if (!WriteWhole(Copy, RecoveryCopyText(copy)))
    return false;
  HasCopy = true;
  Written = Document.Generation();
  return true;
}

std::vector<TRecoveryOffer> FindRecoveryOffers(const std::filesystem::path &folder) {
  std::vector<TRecoveryOffer> offers;
  std::error_code code;
  for (const auto &entry : std::filesystem::directory_iterator(folder, code)) {
    const std::filesystem::path &path = entry.path();
    std::string text;
    TRecoveryOffer offer;
    if (path.extension() != kCopyEnding || IsLocked(LockOf(path)) || !ReadFile(path, text) ||
        !ReadRecoveryCopy(text, offer.Content))
      continue;
    offer.Copy = path;
    const std::string &file = offer.Content.FilePath;
    offer.FileName = file.empty() ? "bez názvu" : Utf8Of(PathOf(file).filename());
    offer.Time = LocalTimeWords(offer.Content.SavedAt);
    TRun base = NewRun();
    bool isJson = false;
    std::string error;
    if (!file.empty() && !ReadRunFile(file, base, isJson, error))
      base = NewRun();
    if (!file.empty() && FileIdentityOf(file) != offer.Content.FileIdentity)
      offer.Differences.emplace_back("soubor se od té doby změnil nebo chybí");
    for (std::string &difference : RunDifferences(base, offer.Content.Run, 5))
      offer.Differences.push_back(std::move(difference));
    offers.push_back(std::move(offer));
  }
  std::sort(offers.begin(), offers.end(), [](const TRecoveryOffer &a, const TRecoveryOffer &b) {
    return a.Content.SavedAt < b.Content.SavedAt;
  });
  return offers;
}

std::string RecoveryOfferWords(const TRecoveryOffer &offer) {
  std::string text = "Návrh potrubí nebyl řádně ukončen. Zůstala neuložená trasa " +
                     QuotedWords(offer.FileName) + " z " + offer.Time + '.';
  if (!offer.Differences.empty())
    text += offer.Content.FilePath.empty() ? "\n\nZměny oproti nové trase:"
                                           : "\n\nZměny oproti souboru:";
  for (const std::string &difference : offer.Differences)
    text += "\n– " + difference;
  return text + "\n\nObnovit ji?";
}

void DiscardRecoveryCopy(const TRecoveryOffer &offer) {
  std::error_code ignored;
  std::filesystem::remove(offer.Copy, ignored);
  std::filesystem::remove(LockOf(offer.Copy), ignored);
}

std::vector<std::string> RunDifferences(const TRun &before, const TRun &after, std::size_t most) {
  std::vector<std::string> found;
  RunFieldDifferences(before, after, found);
  if (before.Sections.size() != after.Sections.size())
    found.push_back("úseků " + std::to_string(before.Sections.size()) + " → " +
                    std::to_string(after.Sections.size()));
  const std::size_t common = std::min(before.Sections.size(), after.Sections.size());
  for (std::size_t i = 0; i < common && found.size() < most; ++i)
    SectionDifferences(i, before.Sections[i], after.Sections[i], found);
  if (found.size() > most)
    found.resize(most);
  return found;
}

#include "RunFiles.h"

#include "DesignPlatform.h"
#include "DesignRun.h"
#include "DesignWords.h"
#include "RunFile.h"
#include "Texts.h"

namespace {

// No run file is larger, as pipecalc reads them.
constexpr std::size_t kMaxBytes = std::size_t(16) << 20;

bool ReadBytes(const std::string &path, std::string &bytes, TFileStamp &stamp, std::string &error) {
  switch (ReadFileWhole(path, kMaxBytes, bytes, stamp, error)) {
  case TFileRead::Read:
    return true;
  case TFileRead::NotRegular:
    error = "není to obyčejný soubor";
    return false;
  case TFileRead::TooLarge:
    error = "je větší než 16 MiB";
    return false;
  case TFileRead::Failed:
    return false;
  }
  return false;
}

// Why a file was not written, in the window's words; reason is the
// system's, for a write that failed.
std::string WriteRefusal(const std::string &path, TFileWrite result, std::string reason) {
  switch (result) {
  case TFileWrite::NotRegular:
    reason = "není to obyčejný soubor";
    break;
  case TFileWrite::ReadOnly:
    reason = Tr("je jen pro čtení");
    break;
  case TFileWrite::BrokenLink:
    reason = Tr("je to odkaz, který nikam nevede");
    break;
  case TFileWrite::Written:
  case TFileWrite::Changed:
  case TFileWrite::Failed:
    break;
  }
  return FileWords(path) + " nelze uložit: " + reason;
}

} // namespace

std::string FileWords(const std::string &path) {
  return "soubor " + QuotedWords(Utf8Of(PathOf(path).filename()));
}

bool ReadRunFile(const std::string &path, TRun &run, bool &isJson, std::string &error,
                 TFileStamp *stamp) {
  std::string bytes, reason;
  TFileStamp read;
  if (!ReadBytes(path, bytes, read, reason)) {
    error = FileWords(path) + " nelze otevřít: " + reason;
    return false;
  }
  TRunProblem problem;
  TRunFormat format = TRunFormat::Json;
  if (!ReadRun(bytes, run, problem, format)) {
    error = FileWords(path) + " nelze načíst: " + ProblemWords(problem, TProblemAudience::File);
    return false;
  }
  isJson = format == TRunFormat::Json;
  if (stamp != nullptr)
    *stamp = read;
  return true;
}

bool ReadRunToOpen(const std::string &path, TOpenedRun &opened, std::string &error) {
  TRun run;
  bool isJson = false;
  TFileStamp stamp;
  if (!ReadRunFile(path, run, isJson, error, &stamp))
    return false;
  TRunProblem problem;
  if (!CheckDesignRun(run, problem)) {
    error = FileWords(path) + " nelze načíst: " + ProblemWords(problem, TProblemAudience::File);
    return false;
  }
  opened = {std::move(run), isJson ? path : std::string(),
            isJson ? std::optional<TFileStamp>(stamp) : std::nullopt};
  return true;
}

TSaved WriteRunFile(const std::string &path, const TRun &run,
                    const std::optional<TFileStamp> &expected, TFileStamp &written,
                    std::string &error) {
  std::string reason;
  const TFileWrite result = WriteFileWhole(path, WriteJsonRun(run), expected, written, reason);
  if (result == TFileWrite::Written)
    return TSaved::Saved;
  if (result == TFileWrite::Changed)
    return TSaved::Changed;
  error = WriteRefusal(path, result, reason);
  return TSaved::Failed;
}

std::string SaveWholeFile(const std::string &path, std::string_view bytes) {
  TFileStamp written;
  std::string reason;
  const TFileWrite result = WriteFileWhole(path, bytes, std::nullopt, written, reason);
  return result == TFileWrite::Written ? std::string() : WriteRefusal(path, result, reason);
}

std::string FileIdentityOf(const std::string &path) {
  const std::optional<TFileStamp> stamp = StampOf(path);
  if (!stamp)
    return {};
  return std::to_string(stamp->Device) + ' ' + std::to_string(stamp->Index) + ' ' +
         std::to_string(stamp->Size) + ' ' + std::to_string(stamp->Modified);
}

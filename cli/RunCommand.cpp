// pipecalc run: a pipe run from a run file, computed section by section and
// printed; with --pdf also drawn as a calculation sheet.

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "ArithmeticError.h"
#include "Commands.h"
#include "FileOnDisk.h"
#include "Platform.h"
#include "RunCheck.h"
#include "RunFile.h"
#include "RunResults.h"
#include "SaveFile.h"
#include "SheetLayout.h"
#include "Text.h"

namespace {

// A run file is text a person wrote; anything larger is not one.
constexpr std::size_t kLargestRunFile = std::size_t(16) * 1024 * 1024;

// The file as messages name it.
std::string FileWords(const std::string &file) {
  return file == "-" ? "standard input" : Echo(file);
}

// The options that set a run-level value, by the run member they set.
struct TOverrideOption {
  TOption Option;
  TRunMember Member;
  std::optional<std::string> TRunOverrides::*Value;
};

constexpr TOverrideOption kOverrideOptions[] = {
    {TOption::Name, TRunMember::Name, &TRunOverrides::Name},
    {TOption::Type, TRunMember::Type, &TRunOverrides::Type},
    {TOption::Supply, TRunMember::Supply, &TRunOverrides::Supply},
    {TOption::Residual, TRunMember::Residual, &TRunOverrides::Residual},
    {TOption::MaxV, TRunMember::MaxVelocity, &TRunOverrides::MaxVelocity},
    {TOption::MaxR, TRunMember::MaxPressureDrop, &TRunOverrides::MaxPressureDrop},
    {TOption::FlowMethod, TRunMember::FlowMethod, &TRunOverrides::FlowMethod},
    {TOption::Building, TRunMember::Building, &TRunOverrides::Building},
    {TOption::Series, TRunMember::Series, &TRunOverrides::Series},
    {TOption::Friction, TRunMember::Friction, &TRunOverrides::Friction},
    {TOption::Temperature, TRunMember::Temperature, &TRunOverrides::Temperature},
    {TOption::Water, TRunMember::Water, &TRunOverrides::Water},
    {TOption::OutletTable, TRunMember::OutletTable, &TRunOverrides::OutletTable},
};

// The option that gave a run-level value, for a problem with it.
std::string OptionOf(TRunMember member) {
  for (const TOverrideOption &o : kOverrideOptions)
    if (o.Member == member)
      return OptionName(o.Option);
  return OptionName(TOption::FittingK);
}

std::string FittingKindList() {
  std::string list;
  for (const TFittingKindInfo &info : FittingKinds)
    (list += list.empty() ? "" : ", ") += info.Name;
  return list;
}

// Each --fitting-k KIND=K; a kind may be given once.
bool ReadFittingK(const TCommandLine &line, TRunOverrides &overrides, int &status) {
  for (const std::string &value : line.Values(TOption::FittingK)) {
    const std::size_t assign = value.find('=');
    TFittingKind kind{};
    if (assign == std::string::npos || !FindFittingKind(value.substr(0, assign), kind)) {
      status = UsageError("--fitting-k takes KIND=K with a kind of " + FittingKindList() + ": '" +
                          Echo(value) + "'");
      return false;
    }
    std::optional<std::string> &k = overrides.FittingK[FittingIndex(kind)];
    if (k) {
      status = UsageError("--fitting-k " + std::string(FittingKindName(kind)) +
                          " is given more than once");
      return false;
    }
    k = value.substr(assign + 1);
  }
  return true;
}

TRunOverrides Overrides(const TCommandLine &line) {
  TRunOverrides overrides;
  for (const TOverrideOption &o : kOverrideOptions)
    if (line.IsSet(o.Option))
      overrides.*o.Value = line.Text(o.Option);
  return overrides;
}

// The bytes of standard input; a read error there is a stream failure, as
// for every command.
bool ReadStandardInput(std::string &bytes, TOutput &out, int &status) {
  int error = 0;
  const TWholeRead read = ReadWhole(stdin, kLargestRunFile, bytes, error);
  if (read == TWholeRead::Failed)
    throw EStreamError("cannot read standard input: " + SystemReason(error));
  if (read == TWholeRead::TooLarge)
    status = InputError(out, FileWords("-") + ": larger than 16 MiB, which no run file is");
  return read == TWholeRead::Read;
}

// The bytes of the file, or of standard input for "-"; a file's stamp tells
// an output that would overwrite it.
bool ReadRunFile(const std::string &file, std::string &bytes, std::optional<TFileStamp> &stamp,
                 TOutput &out, int &status) {
  if (file == "-")
    return ReadStandardInput(bytes, out, status);
  std::string reason;
  TFileStamp read;
  switch (ReadFileWhole(file, kLargestRunFile, bytes, read, reason)) {
  case TFileRead::Read:
    stamp = read;
    return true;
  case TFileRead::NotRegular:
    status = InputError(out, FileWords(file) + ": not a regular file, which a run file is");
    return false;
  case TFileRead::TooLarge:
    status = InputError(out, FileWords(file) + ": larger than 16 MiB, which no run file is");
    return false;
  case TFileRead::Failed:
    break;
  }
  status = InputError(out, "cannot read " + Echo(file) + ": " + reason);
  return false;
}

// The run as the file and the options give it, checked; a problem is one
// line naming its place.
bool ReadCheckedRun(const TCommandLine &line, const std::string &file, TRun &run,
                    std::optional<TFileStamp> &stamp, TOutput &out, int &status) {
  TRunOverrides overrides = Overrides(line);
  if (!ReadFittingK(line, overrides, status))
    return false;
  std::string bytes;
  if (!ReadRunFile(file, bytes, stamp, out, status))
    return false;
  TRunProblem problem;
  if (!ReadRun(bytes, run, problem)) {
    status = InputError(out, FileWords(file) + ": " + ProblemText(problem));
    return false;
  }
  if (line.IsSet(TOption::PipeSeries)) {
    const std::string &seriesFile = line.Text(TOption::PipeSeries);
    std::optional<TFileStamp> seriesStamp;
    std::string seriesBytes;
    if (!ReadRunFile(seriesFile, seriesBytes, seriesStamp, out, status))
      return false;
    if (!ReadPipeSeriesFile(seriesBytes, run, problem)) {
      status = InputError(out, FileWords(seriesFile) + ": " + ProblemText(problem));
      return false;
    }
  }
  if (!ApplyRunOverrides(run, overrides, problem)) {
    status = InputError(out, OptionOf(problem.Member) + ": " + ProblemReason(problem));
    return false;
  }
  if (!CheckRun(run, problem)) {
    // A CSV run has its limits only from the options.
    const std::string hint =
        problem.Kind == TProblemKind::AutoWithoutLimit ? ": give --max-v or --max-r" : "";
    status = InputError(out, FileWords(file) + ": " + ProblemText(problem) + hint);
    return false;
  }
  return true;
}

// Whether an output would be written over the run file itself, after links.
bool IsInputFile(const std::string &output, const std::optional<TFileStamp> &input) {
  const std::optional<TFileStamp> target = StampOf(output);
  return input && target && target->IsSameFile(*input);
}

// The sheet's time: SOURCE_DATE_EPOCH when set, so that a sheet can be made
// again alike, else now. False when it is set but no whole number of seconds.
bool SheetTime(std::optional<long long> &epoch, long long &now) {
  now = static_cast<long long>(std::time(nullptr));
  const char *given = std::getenv("SOURCE_DATE_EPOCH");
  if (given == nullptr)
    return true;
  const std::string_view text(given);
  long long seconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  epoch = seconds;
  return !text.empty() && error == std::errc() && end == text.data() + text.size() && seconds >= 0;
}

// The run file as the sheet's every page names it: its name without folders.
std::string SheetFileName(const std::string &file) {
  if (file == "-")
    return "standardní vstup";
  const std::size_t slash = file.find_last_of("/\\");
  return slash == std::string::npos ? file : file.substr(slash + 1);
}

// The calculation sheet, laid out and written here.
int WriteSheet(const std::string &pdf, const std::string &file, const TRun &run,
               const TRunResult &result, TOutput &out) {
  std::optional<long long> epoch;
  long long now = 0;
  if (!SheetTime(epoch, now))
    return UsageError("SOURCE_DATE_EPOCH must be a whole number of seconds since 1970");
  std::string date;
  if (epoch) {
    date = CzechDateOf(*epoch);
  } else {
    const std::time_t clock = static_cast<std::time_t>(now);
    const std::tm *local = std::localtime(&clock);
    date = CzechDate(local->tm_year + 1900, local->tm_mon + 1, local->tm_mday);
  }
  std::string bytes;
  try {
    bytes = SheetPdf(run, result, {date, ARVEQ_VERSION, SheetFileName(file)}, epoch.value_or(now));
  } catch (const EArithmeticError &fault) {
    return InputError(out, FileWords(file) + ": " + fault.what());
  }
  const std::string error = SaveFileWhole(pdf, bytes);
  return error.empty() ? kSuccess : InputError(out, "cannot write " + Echo(pdf) + ": " + error);
}

} // namespace

int RunPipeRunCommand(const TCommandLine &line, TOutput &out) {
  if (const std::optional<TOption> stray = line.Stray(
          {TOption::Name, TOption::Type, TOption::Supply, TOption::Residual, TOption::MaxV,
           TOption::MaxR, TOption::FittingK, TOption::FlowMethod, TOption::Building,
           TOption::Series, TOption::Friction, TOption::Temperature, TOption::Water,
           TOption::OutletTable, TOption::PipeSeries, TOption::Json, TOption::Csv, TOption::Pdf}))
    return UsageError("run does not take " + OptionName(*stray));
  if (line.Positional.size() < 2)
    return UsageError("run needs a run file, or - for standard input");
  if (line.Positional.size() > 2)
    return UsageError("unexpected argument '" + Echo(line.Positional[2]) + "'");
  if (line.IsSet(TOption::Json) && line.IsSet(TOption::Csv))
    return UsageError("--json and --csv exclude each other");

  const std::string &file = line.Positional[1];
  int status = kSuccess;
  TRun run;
  std::optional<TFileStamp> stamp;
  if (!ReadCheckedRun(line, file, run, stamp, out, status))
    return status;
  if (line.IsSet(TOption::Pdf) && IsInputFile(line.Text(TOption::Pdf), stamp))
    return InputError(out, "--pdf " + Echo(line.Text(TOption::Pdf)) + " is the run file " +
                               Echo(file) + ", which it would replace");
  TRunResult result;
  try {
    result = ComputeRun(run);
  } catch (const EArithmeticError &fault) {
    return InputError(out, FileWords(file) + ": " + fault.what());
  }
  // The sheet first: when it cannot be written, nothing is printed either.
  if (line.IsSet(TOption::Pdf) &&
      (status = WriteSheet(line.Text(TOption::Pdf), file, run, result, out)) != kSuccess)
    return status;
  if (line.IsSet(TOption::Json))
    WriteRunResultJson(run, result, out);
  else if (line.IsSet(TOption::Csv))
    out.Text.Append(RunResultCsv(run, result));
  else
    out.Text.Append(RunResultText(run, result));
  return kSuccess;
}

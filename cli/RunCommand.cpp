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
#include "Texts.h"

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
    {TOption::Project, TRunMember::Project, &TRunOverrides::Project},
    {TOption::Author, TRunMember::Author, &TRunOverrides::Author},
    {TOption::Note, TRunMember::Note, &TRunOverrides::Note},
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

// The bytes of a file that is a kind of file ("run file"); its stamp tells
// an output that would overwrite it.
bool ReadInputFile(const std::string &file, std::string_view kind, std::string &bytes,
                   std::optional<TFileStamp> &stamp, TOutput &out, int &status) {
  std::string reason;
  TFileStamp read;
  switch (ReadFileWhole(file, kLargestRunFile, bytes, read, reason)) {
  case TFileRead::Read:
    stamp = read;
    return true;
  case TFileRead::NotRegular:
    status = InputError(out, FileWords(file) + ": not a regular file, which a " +
                                 std::string(kind) + " is");
    return false;
  case TFileRead::TooLarge:
    status = InputError(out, FileWords(file) + ": larger than 16 MiB, which no " +
                                 std::string(kind) + " is");
    return false;
  case TFileRead::Failed:
    break;
  }
  status = InputError(out, "cannot read " + Echo(file) + ": " + reason);
  return false;
}

// The files a run is read from, each with its stamp when it is a file.
struct TRunInputs {
  std::string RunFile; // "-" for standard input
  std::optional<TFileStamp> RunStamp;
  std::optional<TFileStamp> OutletKindsStamp;
  std::optional<TFileStamp> PipeSeriesStamp;
};

// The run's own outlet kinds from the file of --outlet-kinds, the JSON object
// a run file's "outlet_kinds" holds: a CSV run has no other way to them.
bool ReadOutletKindsFile(const TCommandLine &line, TRunOverrides &overrides, TRunInputs &inputs,
                         TOutput &out, int &status) {
  if (!line.IsSet(TOption::OutletKinds))
    return true;
  const std::string &file = line.Text(TOption::OutletKinds);
  std::string bytes;
  if (!ReadInputFile(file, "file of outlet kinds", bytes, inputs.OutletKindsStamp, out, status))
    return false;
  TRunOutletKinds kinds;
  TRunProblem problem;
  if (!ReadOutletKindsJson(bytes, kinds, problem)) {
    // The file holds no run: a place in it is a line, never "run".
    const std::string words =
        problem.Place == TProblemPlace::Run ? ProblemReason(problem) : ProblemText(problem);
    status = InputError(out, FileWords(file) + ": " + words);
    return false;
  }
  overrides.OutletKinds = std::move(kinds);
  return true;
}

// The run's own pipe series from the file of --pipe-series, the JSON object
// a run file's "pipe_series" holds: a CSV run has no other way to them.
bool ReadPipeSeriesOption(const TCommandLine &line, TRun &run, TRunInputs &inputs, TOutput &out,
                          int &status) {
  if (!line.IsSet(TOption::PipeSeries))
    return true;
  const std::string &file = line.Text(TOption::PipeSeries);
  std::string bytes;
  if (!ReadInputFile(file, "file of pipe series", bytes, inputs.PipeSeriesStamp, out, status))
    return false;
  TRunProblem problem;
  if (!ReadPipeSeriesFile(bytes, run, problem)) {
    status = InputError(out, FileWords(file) + ": " + ProblemText(problem));
    return false;
  }
  return true;
}

bool IsOutletKindProblem(const TRunProblem &problem) {
  return problem.Place == TProblemPlace::Run &&
         (problem.Member == TRunMember::OutletKinds || !problem.Outlet.empty());
}

// A run that cannot be computed, named with the file or option to mend: a
// CSV run has its limits and method only from the options.
int RunProblemStatus(const TCommandLine &line, const TRunInputs &inputs, const TRunProblem &problem,
                     TOutput &out) {
  const bool isBuildingMissing =
      problem.Kind == TProblemKind::MissingMember && problem.Member == TRunMember::Building;
  if (isBuildingMissing && line.IsSet(TOption::FlowMethod))
    return UsageError("--flow-method " + Echo(line.Text(TOption::FlowMethod)) +
                      " needs --building: residential, hospital_ward, hotel, school, office or "
                      "care_home");
  if (line.IsSet(TOption::OutletKinds) && IsOutletKindProblem(problem))
    return InputError(out,
                      FileWords(line.Text(TOption::OutletKinds)) + ": " + ProblemReason(problem));
  const std::string hint = problem.Kind == TProblemKind::AutoWithoutLimit
                               ? ": give --max-v or --max-r"
                           : isBuildingMissing ? ": give --building"
                                               : "";
  return InputError(out, FileWords(inputs.RunFile) + ": " + ProblemText(problem) + hint);
}

// The run as the file and the options give it, checked, with the tree the
// check built; a problem is one line naming its place. A value an option
// gives that the run cannot take is a usage error, as every option's.
bool ReadCheckedRun(const TCommandLine &line, TRun &run, TRunTree &tree, TRunInputs &inputs,
                    TOutput &out, int &status) {
  TRunOverrides overrides = Overrides(line);
  if (!ReadFittingK(line, overrides, status) ||
      !ReadOutletKindsFile(line, overrides, inputs, out, status))
    return false;
  const std::string &file = inputs.RunFile;
  std::string bytes;
  if (file == "-" ? !ReadStandardInput(bytes, out, status)
                  : !ReadInputFile(file, "run file", bytes, inputs.RunStamp, out, status))
    return false;
  static const TRunOutletKinds kNoKinds;
  const TRunOutletKinds &ownKinds = overrides.OutletKinds ? *overrides.OutletKinds : kNoKinds;
  TRunProblem problem;
  if (!ReadRun(bytes, run, problem, ownKinds)) {
    status = InputError(out, FileWords(file) + ": " + ProblemText(problem));
    return false;
  }
  if (!ReadPipeSeriesOption(line, run, inputs, out, status))
    return false;
  if (!ApplyRunOverrides(run, overrides, problem)) {
    status = UsageError(OptionOf(problem.Member) + ": " + ProblemReason(problem));
    return false;
  }
  if (!CheckRun(run, problem, tree)) {
    status = RunProblemStatus(line, inputs, problem, out);
    return false;
  }
  return true;
}

// --building is the DIN method's alone: given for another, it changes
// nothing, which the user should know.
void WarnOfUnusedBuilding(const TCommandLine &line, const TRun &run, TOutput &out) {
  if (line.IsSet(TOption::Building) && run.FlowMethod != TFlowMethod::Din1988300)
    Say(out, "--building " + Echo(line.Text(TOption::Building)) +
                 " is not used: the flow method is " + std::string(FlowMethodName(run.FlowMethod)) +
                 ", and only din_1988_300 has buildings");
}

// "--pdf -" writes the sheet to standard output, which then holds nothing
// else and is no terminal; the usage error, empty when it may.
std::string SheetToStandardOutputFault(const TCommandLine &line) {
  if (line.IsSet(TOption::Json) || line.IsSet(TOption::Csv))
    return "--pdf - writes the sheet to standard output, where --json or --csv would go too";
  if (StandardOutputIsTerminal())
    return "--pdf - writes the sheet to standard output, which is a terminal here";
  return {};
}

// Why the sheet may not replace the file --pdf names: a file the run is
// read from, after links, or the file standard input reads. Empty when it
// may.
std::string SheetFileFault(const std::string &pdf, const TCommandLine &line,
                           const TRunInputs &inputs) {
  const std::optional<TFileStamp> target = StampOf(pdf);
  const auto isTarget = [&](const std::optional<TFileStamp> &input) {
    return input && target && target->IsSameFile(*input);
  };
  if (isTarget(inputs.RunStamp))
    return "--pdf " + Echo(pdf) + " is the run file " + Echo(inputs.RunFile) +
           ", which it would replace";
  if (isTarget(inputs.OutletKindsStamp))
    return "--pdf " + Echo(pdf) + " is the file of --outlet-kinds " +
           Echo(line.Text(TOption::OutletKinds)) + ", which it would replace";
  if (isTarget(inputs.PipeSeriesStamp))
    return "--pdf " + Echo(pdf) + " is the file of --pipe-series " +
           Echo(line.Text(TOption::PipeSeries)) + ", which it would replace";
  if (IsStandardInput(pdf))
    return "--pdf " + Echo(pdf) + " is the file standard input reads, which it would replace";
  return {};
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
    bytes = SheetPdf(run, result, {date, ARVEQ_VERSION, SheetFileName(file), UiTexts().Language()},
                     epoch.value_or(now));
  } catch (const EArithmeticError &fault) {
    return InputError(out, FileWords(file) + ": " + fault.what());
  }
  if (pdf == "-") {
    out.Text.Append(bytes);
    return kSuccess;
  }
  const std::string error = SaveFileWhole(pdf, bytes);
  return error.empty() ? kSuccess : InputError(out, "cannot write " + Echo(pdf) + ": " + error);
}

} // namespace

int RunPipeRunCommand(const TCommandLine &line, TOutput &out) {
  if (const std::optional<TOption> stray = line.Stray(
          {TOption::Name,     TOption::Type,        TOption::Supply,      TOption::Residual,
           TOption::MaxV,     TOption::MaxR,        TOption::FittingK,    TOption::FlowMethod,
           TOption::Building, TOption::Series,      TOption::Friction,    TOption::Temperature,
           TOption::Water,    TOption::OutletTable, TOption::PipeSeries,  TOption::Project,
           TOption::Author,   TOption::Note,        TOption::OutletKinds, TOption::Json,
           TOption::Csv,      TOption::Pdf}))
    return UsageError("run does not take " + OptionName(*stray));
  if (line.Positional.size() < 2)
    return UsageError("run needs a run file, or - for standard input");
  if (line.Positional.size() > 2)
    return UsageError("unexpected argument '" + Echo(line.Positional[2]) + "'");
  if (line.IsSet(TOption::Json) && line.IsSet(TOption::Csv))
    return UsageError("--json and --csv exclude each other");

  const bool isSheetToOutput = line.IsSet(TOption::Pdf) && line.Text(TOption::Pdf) == "-";
  if (isSheetToOutput)
    if (const std::string fault = SheetToStandardOutputFault(line); !fault.empty())
      return UsageError(fault);

  TRunInputs inputs{line.Positional[1], {}, {}, {}};
  const std::string &file = inputs.RunFile;
  int status = kSuccess;
  TRun run;
  TRunTree tree;
  if (!ReadCheckedRun(line, run, tree, inputs, out, status))
    return status;
  if (line.IsSet(TOption::Pdf) && !isSheetToOutput)
    if (const std::string fault = SheetFileFault(line.Text(TOption::Pdf), line, inputs);
        !fault.empty())
      return InputError(out, fault);
  WarnOfUnusedBuilding(line, run, out);
  TRunResult result;
  try {
    result = ComputeCheckedRun(run, tree);
  } catch (const EArithmeticError &fault) {
    return InputError(out, FileWords(file) + ": " + fault.what());
  }
  // The sheet first: when it cannot be written, nothing is printed either.
  if (line.IsSet(TOption::Pdf) &&
      (status = WriteSheet(line.Text(TOption::Pdf), file, run, result, out)) != kSuccess)
    return status;
  if (isSheetToOutput)
    return kSuccess;
  if (line.IsSet(TOption::Json))
    WriteRunResultJson(run, result, out);
  else if (line.IsSet(TOption::Csv))
    out.Text.Append(RunResultCsv(run, result));
  else
    out.Text.Append(RunResultText(run, result));
  return kSuccess;
}

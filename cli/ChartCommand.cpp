// pipecalc chart: checks every argument, then has the picture drawer draw.

#include <algorithm>
#include <cctype>

#include "ArithmeticError.h"
#include "Commands.h"
#include "Corrections.h"
#include "FlowState.h"
#include "JsonText.h"
#include "Platform.h"
#include "Report.h"
#include "Text.h"

namespace {

bool IsPictureFile(const std::string &path) {
  const std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || path.find('/', dot) != std::string::npos)
    return false;
  std::string suffix = path.substr(dot + 1);
  std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return suffix == "svg" || suffix == "png";
}

// The point to mark, as the calculate command bounds it: its flow rate and
// pressure drop in their shortest exact texts.
int ReadPoint(const TCommandLine &line, TOutput &out, std::vector<std::string> &arguments) {
  const TFormTexts given =
      InputTexts(line.Text(TOption::Type), "", line.Text(TOption::R), line.Text(TOption::Q), "");
  TFormTexts texts;
  TCorrections corrections;
  try {
    CalculateChecked(given, texts, corrections, false);
  } catch (const EArithmeticError &fault) {
    return InputError(out, fault.what());
  }
  if (!CalculationSucceeded(texts))
    return UsageError("--q and --r must be readable numbers");
  if (line.IsSet(TOption::Strict) && !corrections.empty())
    return InputError(out, RefusalMessage(corrections));
  for (const TCorrection &correction : corrections)
    Say(out, CorrectionNote(correction));
  arguments.push_back(ShortestText(FlowState.FlowRate));
  arguments.push_back(ShortestText(FlowState.PressureDrop));
  return kSuccess;
}

} // namespace

int RunChartCommand(const TCommandLine &line, TOutput &out) {
  if (!DrawerAvailable())
    return UsageError("chart is not available in this build");
  if (const std::optional<TOption> stray =
          line.Stray({TOption::Type, TOption::Output, TOption::Q, TOption::R, TOption::Strict}))
    return UsageError("chart does not take " + OptionName(*stray));
  int status = kSuccess;
  bool cpvc = false;
  if (!ReadType(line, cpvc, status))
    return status;
  if (!line.IsSet(TOption::Output))
    return UsageError("chart needs an output file: -o FILE.svg or -o FILE.png");
  if (line.IsSet(TOption::Q) != line.IsSet(TOption::R))
    return UsageError("to mark a point, give both --q and --r");

  const std::string &file = line.Text(TOption::Output);
  // The drawer's command line: chart TYPE FILE [Q R].
  std::vector<std::string> arguments = {"chart", cpvc ? "CPVC" : "PVC", file};
  if (line.IsSet(TOption::Q) && (status = ReadPoint(line, out, arguments)) != kSuccess)
    return status;
  if (!IsPictureFile(file))
    return InputError(out, "the chart file must end in .svg or .png: " + Echo(file));
  std::string error;
  status = RunDrawer(arguments, std::nullopt, error);
  return status >= 0 ? status : InputError(out, error);
}

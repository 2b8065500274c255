#include "SeriesOptions.h"

#include <utility>

#include "Commands.h"
#include "PipeRun.h"
#include "RunCheck.h"
#include "RunMembers.h"
#include "RunNumber.h"
#include "Text.h"

bool ReadSeriesOptions(const TCommandLine &line, TSeriesChart &chart, int &status) {
  TRun run;
  run.Series = line.Text(TOption::Series);
  TRunProblem problem;
  for (const auto &[option, member] : {std::pair{TOption::Friction, TRunMember::Friction},
                                       {TOption::Water, TRunMember::Water},
                                       {TOption::Temperature, TRunMember::Temperature}})
    if (line.IsSet(option) && !SetRunMember(run, member, line.Text(option), problem)) {
      status = UsageError(OptionName(option) + ": " + ProblemReason(problem));
      return false;
    }
  const TPipeSeries *series = FindBuiltInSeries(run.Series);
  if (series == nullptr) {
    status = UsageError("--series names no built-in series: '" + Echo(run.Series) + "'");
    return false;
  }
  if (!CheckRun(run, problem)) {
    status = UsageError(OptionName(TOption::Series) + ": " + ProblemReason(problem));
    return false;
  }
  chart = {*series, RunFrictionLaw(run), RunWater(run)};
  if (series->MaxTemperature && chart.Water.Temperature > *series->MaxTemperature) {
    status = UsageError("--series '" + Echo(series->Name) + "' is rated to " +
                        RunNumberText(*series->MaxTemperature) + " °C, below the water's " +
                        RunNumberText(chart.Water.Temperature) + " °C");
    return false;
  }
  return true;
}

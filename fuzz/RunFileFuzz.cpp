// The run-file readers on arbitrary bytes, each input read both as JSON and
// as CSV. A rejection names its place in one line; an accepted run that
// passes its check computes without an arithmetic fault and comes back from
// the writer unchanged.

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "ArithmeticError.h"
#include "Check.h"
#include "PipeRun.h"
#include "RunCheck.h"
#include "RunFile.h"

namespace {

void CheckProblem(const TRunProblem &problem) {
  const std::string text = ProblemText(problem);
  FUZZ_CHECK(!ProblemReason(problem).empty());
  FUZZ_CHECK(text.find('\n') == std::string::npos);
  switch (problem.Place) {
  case TProblemPlace::File:
    FUZZ_CHECK(problem.Section == 0);
    break;
  case TProblemPlace::Run:
    FUZZ_CHECK(text.starts_with("run: "));
    break;
  case TProblemPlace::Section:
    FUZZ_CHECK(problem.Section >= 1);
    FUZZ_CHECK(text.starts_with("section " + std::to_string(problem.Section)));
    break;
  }
}

void CheckFinite(std::initializer_list<double> values) {
  for (double value : values)
    FUZZ_CHECK(std::isfinite(value));
}

void CheckComputes(const TRun &run) {
  TRunResult result;
  try {
    result = ComputeRun(run);
  } catch (const EArithmeticError &) {
    FUZZ_CHECK(!"a checked run faulted");
  }
  FUZZ_CHECK(result.Sections.size() == run.Sections.size());
  for (const TSectionResult &r : result.Sections)
    CheckFinite({r.Diameter, r.Velocity, r.PressureDrop, r.KFittings, r.FrictionLoss, r.LocalLoss,
                 r.DeviceLoss, r.StaticLoss, r.Loss, r.PressureAfter.value_or(0)});
  for (const TSectionResult &r : result.Sections) {
    CheckFinite({r.FlowRate, r.OutletFlowSum, r.ContinuousFlow});
    FUZZ_CHECK(r.FlowRate >= 0.01 && r.FlowRate <= 10000);
  }
  const TRunTotals &t = result.Totals;
  CheckFinite({t.Length, t.FrictionLoss, t.LocalLoss, t.DeviceLoss, t.StaticLoss, t.Loss,
               t.RequiredSupply, t.EndPressure.value_or(0)});
  // Every run of sections has an end; the run needs at least what each needs.
  FUZZ_CHECK(result.Ends.empty() == run.Sections.empty());
  for (const TRunEnd &end : result.Ends) {
    CheckFinite({end.LeastPressure, end.RequiredSupply, end.Pressure.value_or(0)});
    FUZZ_CHECK(end.Section < run.Sections.size());
    FUZZ_CHECK(end.RequiredSupply <= t.RequiredSupply);
  }
  FUZZ_CHECK(result.Ends.empty() || result.CriticalEnd < result.Ends.size());
}

void CheckRoundTrip(const TRun &run) {
  TRun back;
  TRunProblem problem;
  FUZZ_CHECK(ReadJsonRun(WriteJsonRun(run), back, problem));
  FUZZ_CHECK(back == run);
}

void Read(std::string_view bytes, bool (*read)(std::string_view, TRun &, TRunProblem &)) {
  TRun run;
  TRunProblem problem;
  if (!read(bytes, run, problem)) {
    CheckProblem(problem);
    FUZZ_CHECK(run == TRun{});
    return;
  }
  if (!CheckRun(run, problem)) {
    CheckProblem(problem);
    FUZZ_CHECK(problem.Place != TProblemPlace::File);
    return;
  }
  CheckComputes(run);
  CheckRoundTrip(run);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char *>(data), size);
  Read(bytes, ReadJsonRun);
  Read(bytes, ReadCsvRun);
  return 0;
}

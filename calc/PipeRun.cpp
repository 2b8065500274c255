#include "PipeRun.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "ArithmeticError.h"
#include "ExtendedPrecision.h"
#include "FlowState.h"
#include "RunCheck.h"
#include "RunTree.h"
#include "SolveFlow.h"

const std::array<TFittingKindInfo, FittingKindCount> FittingKinds = {{
    {TFittingKind::Elbow90, "elbow_90", 30},
    {TFittingKind::Elbow90Long, "elbow_90_long", 20},
    {TFittingKind::Elbow45, "elbow_45", 16},
    {TFittingKind::TeeRun, "tee_run", 20},
    {TFittingKind::TeeBranch, "tee_branch", 60},
    {TFittingKind::GateValve, "gate_valve", 8},
    {TFittingKind::BallValve, "ball_valve", 3},
    {TFittingKind::GlobeValve, "globe_valve", 340},
    {TFittingKind::SwingCheckValve, "swing_check_valve", 100},
    {TFittingKind::ButterflyValve, "butterfly_valve", 45},
}};

const std::array<double, 11> TurbulentFrictionFactors = {0.027, 0.025, 0.023, 0.022, 0.021, 0.019,
                                                         0.018, 0.018, 0.017, 0.015, 0.014};

std::string_view FittingKindName(TFittingKind kind) {
  return FittingKinds[FittingIndex(kind)].Name;
}

bool FindFittingKind(std::string_view name, TFittingKind &kind) {
  for (const TFittingKindInfo &info : FittingKinds)
    if (info.Name == name) {
      kind = info.Kind;
      return true;
    }
  return false;
}

namespace {

bool IsCPVC(TPipeType type) { return type == TPipeType::CPVC; }

// A result is rounded to a double once, when it is stored.
double Stored(long double x) { return static_cast<double>(x); }

// The row of a nominal size in the catalogue tables, or -1.
int CatalogueRow(double nominal) {
  for (std::size_t row = 0; row < PVCSizes.size(); ++row)
    if (PVCSizes[row].Nominal == nominal)
      return static_cast<int>(row);
  return -1;
}

// The run borrows the calculator's state for the solver and gives it back.
class TBorrowedFlowState {
public:
  TBorrowedFlowState() = default;
  TBorrowedFlowState(const TBorrowedFlowState &) = delete;
  TBorrowedFlowState &operator=(const TBorrowedFlowState &) = delete;
  ~TBorrowedFlowState() { FlowState = std::move(Saved); }

private:
  TFlowState Saved = FlowState;
};

struct TFlow {
  double Diameter, Velocity, PressureDrop;
};

// d, v and R as the calculate command finds them for a size and flow rate.
TFlow SolveSizeAndFlow(TPipeType type, double nominal, double flowRate) {
  TFlowState &s = FlowState;
  s.HasVelocity = s.HasPressureDrop = false;
  s.HasFlowRate = s.HasNominalSize = true;
  s.IsCPVC = IsCPVC(type);
  s.NominalSize = nominal;
  s.FlowRate = flowRate;
  SolveFlow();
  return {s.InnerDiameter, s.Velocity, s.PressureDrop};
}

bool IsWithinLimits(const TRun &run, const TRunSection &section, const TFlow &flow) {
  const std::optional<double> maxVelocity = SectionMaxVelocity(run, section);
  const std::optional<double> maxPressureDrop = SectionMaxPressureDrop(run, section);
  return (!maxVelocity || flow.Velocity <= *maxVelocity) &&
         (!maxPressureDrop || flow.PressureDrop <= *maxPressureDrop);
}

// The size given, or the smallest offered one within the limits; when none
// is, the largest, flagged.
TFlow SizeSection(const TRun &run, const TRunSection &section, TSectionResult &result) {
  result.Type = SectionType(run, section);
  if (!section.IsAutoSize) {
    result.NominalSize = section.NominalSize;
    return SolveSizeAndFlow(result.Type, result.NominalSize, result.FlowRate);
  }
  const TSizeTable &sizes = SizesOf(IsCPVC(result.Type));
  const int rows = RowsInUse(IsCPVC(result.Type));
  TFlow flow{};
  for (int row = 0; row < rows; ++row) {
    result.NominalSize = sizes[row].Nominal;
    flow = SolveSizeAndFlow(result.Type, result.NominalSize, result.FlowRate);
    if (IsWithinLimits(run, section, flow))
      return flow;
  }
  result.IsAutoSizeOverLimits = true;
  return flow;
}

double FittingsK(const TRun &run, const TRunSection &section, double nominal) {
  long double sum = 0;
  // A kind not fitted adds an exact 0: leaving it out changes no bit.
  for (const TFittingKindInfo &info : FittingKinds)
    if (const int count = section.Fittings[FittingIndex(info.Kind)]; count != 0)
      sum += count * static_cast<long double>(FittingK(run, info.Kind, nominal));
  return Stored(sum);
}

double DeviceLoss(const TRunSection &section, double flowRate) {
  if (!section.Kv)
    return section.Extra;
  const long double ratio = 3.6L * flowRate / *section.Kv;
  return Stored(100 * ratio * ratio + section.Extra);
}

TSectionResult ComputeSection(const TRun &run, const TRunSection &section,
                              const TSectionFlow &carried) {
  TSectionResult r;
  r.FlowRate = carried.FlowRate;
  r.FlowSource = carried.Source;
  r.OutletFlowSum = carried.OutletFlowSum;
  r.ContinuousFlow = carried.ContinuousFlow;
  r.IsGivenBelowOutlets = carried.IsGivenBelowOutlets;
  const TFlow flow = SizeSection(run, section, r);
  r.Diameter = flow.Diameter;
  r.Velocity = flow.Velocity;
  r.PressureDrop = flow.PressureDrop;
  r.KFittings = FittingsK(run, section, r.NominalSize);
  r.FrictionLoss = Stored(static_cast<long double>(r.PressureDrop) * section.Length / 1000);
  r.LocalLoss = Stored((static_cast<long double>(r.KFittings) + section.Zeta) * WaterDensity *
                       r.Velocity * r.Velocity / 2 / 1000);
  r.DeviceLoss = DeviceLoss(section, r.FlowRate);
  r.StaticLoss = Stored(WaterDensity * GravityAcceleration * section.Rise / 1000);
  r.Loss =
      Stored(static_cast<long double>(r.FrictionLoss) + r.LocalLoss + r.DeviceLoss + r.StaticLoss);
  r.IsOverVelocity = r.Velocity > SectionMaxVelocity(run, section).value_or(WarningVelocity);
  const std::optional<double> maxPressureDrop = SectionMaxPressureDrop(run, section);
  r.IsOverPressureDrop = maxPressureDrop && r.PressureDrop > *maxPressureDrop;
  return r;
}

// The sums of the totals, kept in extended precision until they are stored.
struct TSums {
  long double Length = 0, FrictionLoss = 0, LocalLoss = 0, DeviceLoss = 0, StaticLoss = 0, Loss = 0;

  void Add(const TRunSection &section, const TSectionResult &r) {
    Length += section.Length;
    FrictionLoss += r.FrictionLoss;
    LocalLoss += r.LocalLoss;
    DeviceLoss += r.DeviceLoss;
    StaticLoss += r.StaticLoss;
    Loss += r.Loss;
  }
};

// An end's least pressure: its outlets' largest p_min, or the run's residual.
double LeastPressure(const TRun &run, const TRunSection &section, TOutletKindTable &kinds) {
  if (section.Outlets.empty())
    return run.Residual;
  double least = 0;
  for (const TOutletCount &outlet : section.Outlets)
    least = std::max(least, kinds.Find(outlet.Kind)->LeastPressure);
  return least;
}

// Each section's loss from the supply to its end, in extended precision.
using TPathLosses = std::vector<long double>;

// The ends in file order, and the critical one: the largest need, the first
// on a tie.
void FindEnds(const TRun &run, const std::vector<std::size_t> &starts, const TPathLosses &losses,
              TRunResult &result, long double &criticalNeed) {
  std::vector<bool> isFollowed(starts.size());
  for (const std::size_t start : starts)
    if (start != AtSupply)
      isFollowed[start] = true;
  criticalNeed = 0;
  TOutletKindTable kinds(run);
  for (std::size_t i = 0; i < starts.size(); ++i) {
    if (isFollowed[i] && run.Sections[i].Outlets.empty())
      continue;
    TRunEnd end;
    end.Section = i;
    end.LeastPressure = LeastPressure(run, run.Sections[i], kinds);
    const long double need = losses[i] + end.LeastPressure;
    end.RequiredSupply = Stored(need);
    if (run.Supply) {
      end.Pressure = Stored(*run.Supply - losses[i]);
      end.IsShort = *end.Pressure < end.LeastPressure;
    }
    if (result.Ends.empty() || need > criticalNeed) {
      result.CriticalEnd = result.Ends.size();
      criticalNeed = need;
    }
    result.Ends.push_back(end);
  }
}

// The sections from the supply to the critical end, marked, in that order.
std::vector<std::size_t> CriticalPath(const std::vector<std::size_t> &starts, TRunResult &result) {
  std::vector<std::size_t> path;
  for (std::size_t i = result.Ends[result.CriticalEnd].Section; i != AtSupply; i = starts[i]) {
    path.push_back(i);
    result.Sections[i].IsOnCriticalPath = true;
  }
  std::reverse(path.begin(), path.end());
  return path;
}

// The whole length, and the sums along the critical path as a run of one
// path has always had them.
TRunTotals Totals(const TRun &run, const std::vector<std::size_t> &path, const TRunResult &result) {
  TSums sums;
  for (const std::size_t i : path)
    sums.Add(run.Sections[i], result.Sections[i]);
  long double length = 0;
  for (const TRunSection &section : run.Sections)
    length += section.Length;
  TRunTotals t;
  t.Length = Stored(length);
  t.FrictionLoss = Stored(sums.FrictionLoss);
  t.LocalLoss = Stored(sums.LocalLoss);
  t.DeviceLoss = Stored(sums.DeviceLoss);
  t.StaticLoss = Stored(sums.StaticLoss);
  t.Loss = Stored(sums.Loss);
  if (run.Supply)
    t.EndPressure = Stored(*run.Supply - sums.Loss);
  return t;
}

// The supply the run needs: the critical end's, unless a section's end would
// fall below gauge 0 with it; that section is the high point.
void RequiredSupply(const TPathLosses &losses, long double criticalNeed, TRunResult &result) {
  long double need = criticalNeed;
  for (std::size_t i = 0; i < losses.size(); ++i)
    if (losses[i] > need) {
      need = losses[i];
      result.HighPoint = i;
    }
  result.Totals.RequiredSupply = Stored(need);
}

} // namespace

bool IsOfferedSize(TPipeType type, double nominal) {
  const int row = CatalogueRow(nominal);
  return row >= 0 && row < RowsInUse(IsCPVC(type));
}

double TurbulentFrictionFactor(double nominal) {
  const int row = CatalogueRow(nominal);
  if (row < 0)
    throw std::invalid_argument("no catalogue size");
  return TurbulentFrictionFactors[row];
}

double BuiltInK(TFittingKind kind, double nominal) {
  return Stored(static_cast<long double>(TurbulentFrictionFactor(nominal)) *
                FittingKinds[FittingIndex(kind)].LengthRatio);
}

TPipeType SectionType(const TRun &run, const TRunSection &section) {
  return section.Type.value_or(run.Type);
}

std::string SectionLabel(const TRunSection &section, std::size_t index) {
  return section.Label.empty() ? std::to_string(index + 1) : section.Label;
}

double FittingK(const TRun &run, TFittingKind kind, double nominal) {
  const std::optional<double> &replaced = run.FittingK[FittingIndex(kind)];
  return replaced ? *replaced : BuiltInK(kind, nominal);
}

std::optional<double> SectionMaxVelocity(const TRun &run, const TRunSection &section) {
  return section.MaxVelocity ? section.MaxVelocity : run.MaxVelocity;
}

std::optional<double> SectionMaxPressureDrop(const TRun &run, const TRunSection &section) {
  return section.MaxPressureDrop ? section.MaxPressureDrop : run.MaxPressureDrop;
}

TRunResult ComputeRun(const TRun &run) {
  TRunProblem problem;
  TRunTree tree;
  if (!CheckRun(run, problem, tree))
    throw std::invalid_argument(ProblemText(problem));
  const TExtendedPrecision precision;
  const TBorrowedFlowState borrowed;
  ClearArithmeticFaults();
  TRunResult result;
  result.Sections.reserve(run.Sections.size());
  TPathLosses losses(run.Sections.size());
  bool isAnySectionOver = false;
  for (std::size_t i = 0; i < run.Sections.size(); ++i) {
    TSectionResult r = ComputeSection(run, run.Sections[i], tree.Flows[i]);
    const std::size_t start = tree.Starts[i];
    if (start != AtSupply)
      r.Start = start;
    losses[i] = (start == AtSupply ? 0 : losses[start]) + r.Loss;
    if (run.Supply)
      r.PressureAfter = Stored(*run.Supply - losses[i]);
    isAnySectionOver = isAnySectionOver || r.IsOverVelocity || r.IsOverPressureDrop;
    CheckArithmeticFaults();
    result.Sections.push_back(r);
  }
  // A run of no sections ends at the supply.
  long double criticalNeed = run.Residual;
  std::vector<std::size_t> path;
  if (!result.Sections.empty()) {
    FindEnds(run, tree.Starts, losses, result, criticalNeed);
    path = CriticalPath(tree.Starts, result);
  }
  result.Totals = Totals(run, path, result);
  RequiredSupply(losses, criticalNeed, result);
  const bool isAnyEndShort =
      result.Ends.empty() ? result.Totals.EndPressure && *result.Totals.EndPressure < run.Residual
                          : std::any_of(result.Ends.begin(), result.Ends.end(),
                                        [](const TRunEnd &end) { return end.IsShort; });
  result.Totals.IsOk = !isAnySectionOver && !isAnyEndShort;
  CheckArithmeticFaults();
  return result;
}

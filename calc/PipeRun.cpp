#include "PipeRun.h"

#include <stdexcept>
#include <utility>

#include "ArithmeticError.h"
#include "ExtendedPrecision.h"
#include "FlowState.h"
#include "RunCheck.h"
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

bool IsWithinLimits(const TRun &run, const TFlow &flow) {
  return (!run.MaxVelocity || flow.Velocity <= *run.MaxVelocity) &&
         (!run.MaxPressureDrop || flow.PressureDrop <= *run.MaxPressureDrop);
}

// The size given, or the smallest offered one within the limits; when none
// is, the largest, flagged.
TFlow SizeSection(const TRun &run, const TRunSection &section, TSectionResult &result) {
  result.Type = SectionType(run, section);
  if (!section.IsAutoSize) {
    result.NominalSize = section.NominalSize;
    return SolveSizeAndFlow(result.Type, result.NominalSize, section.FlowRate);
  }
  const TSizeTable &sizes = SizesOf(IsCPVC(result.Type));
  const int rows = RowsInUse(IsCPVC(result.Type));
  TFlow flow{};
  for (int row = 0; row < rows; ++row) {
    result.NominalSize = sizes[row].Nominal;
    flow = SolveSizeAndFlow(result.Type, result.NominalSize, section.FlowRate);
    if (IsWithinLimits(run, flow))
      return flow;
  }
  result.IsAutoSizeOverLimits = true;
  return flow;
}

double FittingsK(const TRun &run, const TRunSection &section, double nominal) {
  long double sum = 0;
  for (const TFittingKindInfo &info : FittingKinds)
    sum += section.Fittings[FittingIndex(info.Kind)] *
           static_cast<long double>(FittingK(run, info.Kind, nominal));
  return Stored(sum);
}

double DeviceLoss(const TRunSection &section) {
  if (!section.Kv)
    return section.Extra;
  const long double ratio = 3.6L * section.FlowRate / *section.Kv;
  return Stored(100 * ratio * ratio + section.Extra);
}

TSectionResult ComputeSection(const TRun &run, const TRunSection &section) {
  TSectionResult r;
  const TFlow flow = SizeSection(run, section, r);
  r.Diameter = flow.Diameter;
  r.Velocity = flow.Velocity;
  r.PressureDrop = flow.PressureDrop;
  r.KFittings = FittingsK(run, section, r.NominalSize);
  r.FrictionLoss = Stored(static_cast<long double>(r.PressureDrop) * section.Length / 1000);
  r.LocalLoss = Stored((static_cast<long double>(r.KFittings) + section.Zeta) * WaterDensity *
                       r.Velocity * r.Velocity / 2 / 1000);
  r.DeviceLoss = DeviceLoss(section);
  r.StaticLoss = Stored(WaterDensity * GravityAcceleration * section.Rise / 1000);
  r.Loss =
      Stored(static_cast<long double>(r.FrictionLoss) + r.LocalLoss + r.DeviceLoss + r.StaticLoss);
  r.IsOverVelocity = r.Velocity > run.MaxVelocity.value_or(WarningVelocity);
  r.IsOverPressureDrop = run.MaxPressureDrop && r.PressureDrop > *run.MaxPressureDrop;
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

TRunTotals Totals(const TRun &run, const TSums &sums, bool isAnySectionOver) {
  TRunTotals t;
  t.Length = Stored(sums.Length);
  t.FrictionLoss = Stored(sums.FrictionLoss);
  t.LocalLoss = Stored(sums.LocalLoss);
  t.DeviceLoss = Stored(sums.DeviceLoss);
  t.StaticLoss = Stored(sums.StaticLoss);
  t.Loss = Stored(sums.Loss);
  t.RequiredSupply = Stored(run.Residual + sums.Loss);
  if (run.Supply)
    t.EndPressure = Stored(*run.Supply - sums.Loss);
  t.IsOk = !isAnySectionOver && (!t.EndPressure || *t.EndPressure >= run.Residual);
  return t;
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

TRunResult ComputeRun(const TRun &run) {
  TRunProblem problem;
  if (!CheckRun(run, problem))
    throw std::invalid_argument(ProblemText(problem));
  const TExtendedPrecision precision;
  const TBorrowedFlowState borrowed;
  ClearArithmeticFaults();
  TRunResult result;
  TSums sums;
  bool isAnySectionOver = false;
  for (const TRunSection &section : run.Sections) {
    TSectionResult r = ComputeSection(run, section);
    sums.Add(section, r);
    if (run.Supply)
      r.PressureAfter = Stored(*run.Supply - sums.Loss);
    isAnySectionOver = isAnySectionOver || r.IsOverVelocity || r.IsOverPressureDrop;
    CheckArithmeticFaults();
    result.Sections.push_back(r);
  }
  result.Totals = Totals(run, sums, isAnySectionOver);
  CheckArithmeticFaults();
  return result;
}

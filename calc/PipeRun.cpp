#include "PipeRun.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "ArithmeticError.h"
#include "ExtendedPrecision.h"
#include "InchCatalogue.h"
#include "RunCheck.h"
#include "RunNumber.h"
#include "RunTree.h"
#include "SolveFlow.h"

// L/D of Crane TP-410; a metric series' ζ is L/D × 0.02, the fully turbulent
// friction factor of 20 to 50 mm pipe, one value a kind whatever the size.
const std::array<TFittingKindInfo, FittingKindCount> FittingKinds = {{
    {TFittingKind::Elbow90, "elbow_90", 30, 0.6},
    {TFittingKind::Elbow90Long, "elbow_90_long", 20, 0.4},
    {TFittingKind::Elbow45, "elbow_45", 16, 0.32},
    {TFittingKind::TeeRun, "tee_run", 20, 0.4},
    {TFittingKind::TeeBranch, "tee_branch", 60, 1.2},
    {TFittingKind::GateValve, "gate_valve", 8, 0.16},
    {TFittingKind::BallValve, "ball_valve", 3, 0.06},
    {TFittingKind::GlobeValve, "globe_valve", 340, 6.8},
    {TFittingKind::SwingCheckValve, "swing_check_valve", 100, 2},
    {TFittingKind::ButterflyValve, "butterfly_valve", 45, 0.9},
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

struct TFlow {
  double Diameter, Velocity, PressureDrop;
  bool IsLaminar;
};

// What every section of a run shares: the law, the water, and the series
// in use with the one found last, which the next section mostly names too.
struct TRunConditions {
  TFrictionLaw Law;
  TWater Water;
  long double Density; // the catalogue law's is the extended 998.2, as it always was
  std::vector<TPipeSeries> Own;
  std::vector<TPipeSeries> &Used;
  std::string_view LastName;
  std::size_t Last = 0;

  std::size_t SeriesIndex(std::string_view name) {
    if (!Used.empty() && name == LastName)
      return Last;
    std::size_t index = 0;
    while (index < Used.size() && Used[index].Name != name)
      ++index;
    if (index == Used.size()) {
      const TPipeSeries *series = FindSeries(Own, name);
      if (series == nullptr)
        throw std::invalid_argument("unknown pipe series \"" + std::string(name) + "\"");
      Used.push_back(*series);
    }
    LastName = Used[index].Name;
    Last = index;
    return index;
  }
};

// d, v and R of a size at a flow rate: under the catalogue law exactly as
// the calculate command finds them.
TFlow SolveSize(const TRunConditions &run, const TPipeSeries &series, const TSeriesSize &size,
                double flowRate) {
  TFlowGiven given;
  given.HasDiameter = given.HasFlowRate = true;
  given.Values.Diameter = size.InnerDiameter;
  given.Values.FlowRate = flowRate;
  const TFlowQuantities flow = SolveFlow({run.Law, series.Roughness}, run.Water, given).Flow;
  const bool isLaminar = run.Law == TFrictionLaw::Colebrook &&
                         flow.Velocity * flow.Diameter / 1000 / run.Water.Viscosity < LaminarLimit;
  return {flow.Diameter, flow.Velocity, flow.PressureDrop, isLaminar};
}

bool IsWithinLimits(const TRun &run, const TRunSection &section, const TFlow &flow) {
  const std::optional<double> maxVelocity = SectionMaxVelocity(run, section);
  const std::optional<double> maxPressureDrop = SectionMaxPressureDrop(run, section);
  return (!maxVelocity || flow.Velocity <= *maxVelocity) &&
         (!maxPressureDrop || flow.PressureDrop <= *maxPressureDrop);
}

// The size given, or the smallest of the series within the limits; when
// none is, the largest, flagged.
TFlow SizeSection(const TRun &run, const TRunSection &section, TRunConditions &conditions,
                  TSectionResult &result) {
  result.Type = SectionType(run, section);
  result.Series = conditions.SeriesIndex(SectionSeriesName(run, section));
  const TPipeSeries &series = conditions.Used[result.Series];
  const auto sized = [&](std::size_t size) {
    result.Size = size;
    result.NominalSize = series.Sizes[size].Nominal;
    return SolveSize(conditions, series, series.Sizes[size], result.FlowRate);
  };
  if (!section.IsAutoSize) {
    const TSeriesSize *size = FindSectionSize(series, section);
    if (size == nullptr)
      throw std::invalid_argument("no such size in the series \"" + series.Name + "\"");
    return sized(static_cast<std::size_t>(size - series.Sizes.data()));
  }
  // The friction costs most of a size's time, λ under Colebrook–White and
  // two powers under the catalogue law: a size the velocity limit refuses is
  // passed over on its velocity alone, which needs no friction and is the
  // solver's to the bit under either law. The largest is computed whatever
  // it gives.
  const std::optional<double> maxVelocity = SectionMaxVelocity(run, section);
  const bool mayPassOver = maxVelocity.has_value();
  TFlow flow{};
  for (std::size_t size = 0; size < series.Sizes.size(); ++size) {
    if (mayPassOver && size + 1 < series.Sizes.size() &&
        FlowVelocity(result.FlowRate, series.Sizes[size].InnerDiameter) > *maxVelocity)
      continue;
    flow = sized(size);
    if (IsWithinLimits(run, section, flow))
      return flow;
  }
  result.IsAutoSizeOverLimits = true;
  return flow;
}

// Σ count × K: the inch catalogue's K = f_T × L/D (or the run's fitting_k),
// a metric series' ζ (or the run's fitting_zeta).
double FittingsK(const TRun &run, const TRunSection &section, const TPipeSeries &series,
                 double nominal) {
  long double sum = 0;
  // A kind not fitted adds an exact 0: leaving it out changes no bit.
  for (const TFittingKindInfo &info : FittingKinds)
    if (const int count = section.Fittings[FittingIndex(info.Kind)]; count != 0) {
      const double k = series.IsInchCatalogue
                           ? FittingK(run, info.Kind, nominal)
                           : run.FittingZeta[FittingIndex(info.Kind)].value_or(info.Zeta);
      sum += count * static_cast<long double>(k);
    }
  return Stored(sum);
}

// A device's loss from its kv, 100 kPa × (Q / kv)² for water of 1,000 kg/m³;
// the catalogue law's runs have always taken it so, the others at the
// water's own density.
double DeviceLoss(const TRunSection &section, double flowRate, const TRunConditions &run) {
  if (!section.Kv)
    return section.Extra;
  const long double ratio = 3.6L * flowRate / *section.Kv;
  if (run.Law == TFrictionLaw::Catalogue)
    return Stored(100 * ratio * ratio + section.Extra);
  return Stored(100 * ratio * ratio * run.Density / 1000 + section.Extra);
}

TSectionResult ComputeSection(const TRun &run, const TRunSection &section,
                              const TSectionFlow &carried, TRunConditions &conditions) {
  TSectionResult r;
  r.FlowRate = carried.FlowRate;
  r.FlowSource = carried.Source;
  r.OutletFlowSum = carried.OutletFlowSum;
  r.ContinuousFlow = carried.ContinuousFlow;
  r.IsGivenBelowOutlets = carried.IsGivenBelowOutlets;
  const TFlow flow = SizeSection(run, section, conditions, r);
  r.Diameter = flow.Diameter;
  r.Velocity = flow.Velocity;
  r.PressureDrop = flow.PressureDrop;
  r.IsLaminar = flow.IsLaminar;
  r.KFittings = FittingsK(run, section, conditions.Used[r.Series], r.NominalSize);
  r.FrictionLoss = Stored(static_cast<long double>(r.PressureDrop) * section.Length / 1000);
  r.LocalLoss = Stored((static_cast<long double>(r.KFittings) + section.Zeta) * conditions.Density *
                       r.Velocity * r.Velocity / 2 / 1000);
  r.DeviceLoss = DeviceLoss(section, r.FlowRate, conditions);
  r.StaticLoss = Stored(conditions.Density * GravityAcceleration * section.Rise / 1000);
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
// In a hot run, only the outlets that draw hot water count.
double LeastPressure(const TRun &run, const TRunSection &section, TOutletKindTable &kinds) {
  double least = 0;
  bool isAnyDrawing = false;
  for (const TOutletCount &outlet : section.Outlets) {
    const TOutletKind &kind = *kinds.Find(outlet.Kind);
    if (run.Water == TWaterKind::Hot && kind.HotFlowRate == 0)
      continue;
    isAnyDrawing = true;
    least = std::max(least, kind.LeastPressure);
  }
  return isAnyDrawing ? least : run.Residual;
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
  return row >= 0 && row < (IsCPVC(type) ? CPVCRowsOffered : PVCRowsOffered);
}

std::string_view SectionSeriesName(const TRun &run, const TRunSection &section) {
  if (!section.Series.empty())
    return section.Series;
  if (section.Type)
    return IsCPVC(*section.Type) ? "CPVC" : "PVC";
  if (!run.Series.empty())
    return run.Series;
  return IsCPVC(run.Type) ? "CPVC" : "PVC";
}

std::vector<TPipeSeries> OwnSeriesOf(const TRun &run) {
  std::vector<TPipeSeries> own;
  for (const auto &[name, given] : run.PipeSeries)
    own.push_back(OwnSeries(name, given.Roughness, given.Sizes));
  return own;
}

const TPipeSeries *FindSeries(const std::vector<TPipeSeries> &own, std::string_view name) {
  if (const TPipeSeries *builtIn = FindBuiltInSeries(name))
    return builtIn;
  for (const TPipeSeries &series : own)
    if (series.Name == name)
      return &series;
  return nullptr;
}

const TSeriesSize *FindSectionSize(const TPipeSeries &series, const TRunSection &section) {
  for (const TSeriesSize &size : series.Sizes) {
    const bool isIt = series.IsInchCatalogue
                          ? section.SizeKey.empty() && size.Nominal == section.NominalSize
                      : section.SizeKey.empty() ? size.Key == RunNumberText(section.NominalSize)
                                                : size.Key == section.SizeKey;
    if (isIt)
      return &size;
  }
  return nullptr;
}

TFrictionLaw RunFrictionLaw(const TRun &run) {
  if (run.Friction)
    return *run.Friction;
  if (!run.Series.empty() && run.Series != "PVC" && run.Series != "CPVC")
    return TFrictionLaw::Colebrook;
  // A section without a series of its own is then in the inch catalogue, by
  // its type or the run's; only the others are looked up, as this is asked
  // several times a run.
  const auto isInch = [](const TRunSection &section) {
    if (section.Series.empty())
      return true;
    const TPipeSeries *series = FindBuiltInSeries(section.Series);
    return series != nullptr && series->IsInchCatalogue;
  };
  return std::all_of(run.Sections.begin(), run.Sections.end(), isInch) ? TFrictionLaw::Catalogue
                                                                       : TFrictionLaw::Colebrook;
}

TWater RunWater(const TRun &run) { return RunWater(run, RunFrictionLaw(run)); }

TWater RunWater(const TRun &run, TFrictionLaw law) {
  if (law == TFrictionLaw::Catalogue)
    return TWater{};
  return WaterAt(run.Temperature.value_or(run.Water == TWaterKind::Hot ? 60 : 10));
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
  return ComputeCheckedRun(run, tree);
}

TRunResult ComputeCheckedRun(const TRun &run, const TRunTree &tree) {
  const TExtendedPrecision precision;
  TRunResult result;
  result.Law = RunFrictionLaw(run);
  result.Water = RunWater(run, result.Law);
  TRunConditions conditions{
      result.Law, result.Water, result.Water.Density, OwnSeriesOf(run), result.Series, {}, 0};
  if (result.Law == TFrictionLaw::Catalogue)
    conditions.Density = WaterDensity;
  ClearArithmeticFaults();
  result.Sections.reserve(run.Sections.size());
  TPathLosses losses(run.Sections.size());
  bool isAnySectionOver = false;
  for (std::size_t i = 0; i < run.Sections.size(); ++i) {
    TSectionResult r = ComputeSection(run, run.Sections[i], tree.Flows[i], conditions);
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

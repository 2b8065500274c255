#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Friction.h"
#include "Outlets.h"
#include "PipeSeries.h"
#include "Water.h"

struct TRunTree; // RunTree.h

// A pipe run: sections of pipe from the supply, each continuing the one before
// it or starting from the end of an earlier one, so that the run is a tree;
// each with its flow (given, or found from the outlets it feeds), size,
// length, height, fittings and devices, and the pressure it all costs.

enum class TPipeType { PVC, CPVC };

// The fittings whose loss coefficient K a run knows, in the order of the
// tables and of a run file's columns.
enum class TFittingKind {
  Elbow90,
  Elbow90Long,
  Elbow45,
  TeeRun,
  TeeBranch,
  GateValve,
  BallValve,
  GlobeValve,
  SwingCheckValve,
  ButterflyValve,
};

inline constexpr std::size_t FittingKindCount = 10;

constexpr std::size_t FittingIndex(TFittingKind kind) { return static_cast<std::size_t>(kind); }

// One value per fitting kind, indexed by FittingIndex.
template <typename T> using TPerFitting = std::array<T, FittingKindCount>;

struct TFittingKindInfo {
  TFittingKind Kind;
  std::string_view Name; // as run files name it, "elbow_90"
  double LengthRatio;    // equivalent length in pipe diameters, L/D
  double Zeta;           // ζ in a metric series: L/D × 0.02, the f_T of 20 to 50 mm pipe
};

extern const std::array<TFittingKindInfo, FittingKindCount> FittingKinds;

std::string_view FittingKindName(TFittingKind kind);

// The kind of a run file's name; false leaves kind as it was.
bool FindFittingKind(std::string_view name, TFittingKind &kind);

// The fully turbulent friction factor f_T of each catalogue nominal size, row
// by row as in PVCSizes and CPVCSizes.
extern const std::array<double, 11> TurbulentFrictionFactors;

// Water at 20 °C; each the extended value nearest to the decimal.
inline constexpr long double WaterDensity = 998.2L;          // kg/m³
inline constexpr long double GravityAcceleration = 9.80665L; // m/s²

// The velocity above which the calculator warns, when the run sets no limit.
inline constexpr double WarningVelocity = 5; // m/s

// Whether a size is one the calculator's size list offers for the material:
// 1/2 to 8 inch for PVC, 1/2 to 4 inch for CPVC.
bool IsOfferedSize(TPipeType type, double nominal);

// f_T of an offered nominal size.
double TurbulentFrictionFactor(double nominal);

// K = f_T × L/D of a kind at an offered nominal size, stored as a double.
double BuiltInK(TFittingKind kind, double nominal);

// The inputs of one section, as a run file gives them. Optional members not
// given are empty; the others hold their value or their default.
// A count of outlets of one kind at a section's end.
struct TOutletCount {
  std::string Kind;
  int Count = 0;

  bool operator==(const TOutletCount &) const = default;
};

struct TRunSection {
  std::string Label;                     // empty: the section's number stands for it
  std::string From;                      // the label of the earlier section it starts from; empty:
                                         // it continues the one before it
  std::optional<TPipeType> Type;         // empty: the run's material
  bool IsAutoSize = false;               // the smallest offered size within the run's limits
  double NominalSize = 0;                // inch; 0 when IsAutoSize
  double FlowRate = 0;                   // q, l/s; 0: found from the outlets it feeds
  double Length = 0;                     // m
  double Rise = 0;                       // m; negative for a fall
  TPerFitting<int> Fittings{};           // count of each kind
  double Zeta = 0;                       // further local loss coefficients
  std::optional<double> Kv;              // a device's flow coefficient, m³/h at 1 bar
  double Extra = 0;                      // a further fixed loss, kPa
  std::vector<TOutletCount> Outlets;     // at its end
  std::optional<double> MaxVelocity;     // m/s; replaces the run's for this section
  std::optional<double> MaxPressureDrop; // Pa/m; likewise
  std::string Series;                    // a pipe series; empty: the run's, or the type's
  std::string SizeKey;                   // the size as given when it is no number: a
                                         // series' key, "20x3.4"
  bool IsHeater = false;                 // feeds the water heater: in a cold run it also
                                         // carries the hot water of every outlet

  bool operator==(const TRunSection &) const = default;
};

// Cold water, or the hot water from the heater.
enum class TWaterKind { Cold, Hot };

// A run's own pipe series: a roughness and its sizes by key with their inner
// diameters, in the order given.
struct TSeriesGiven {
  double Roughness = 0;                              // k, mm
  std::vector<std::pair<std::string, double>> Sizes; // key, inner diameter in mm

  bool operator==(const TSeriesGiven &) const = default;
};

// An outlet kind as a run gives it: each member given replaces a built-in
// kind's, and a new kind gives q and p_min.
struct TOutletKindGiven {
  std::optional<double> FlowRate;      // q, l/s
  std::optional<double> LeastPressure; // p_min, kPa
  std::optional<double> Simultaneity;  // φ, above 0 up to 1; default 1
  std::optional<bool> IsContinuous;    // default false
  std::optional<double> HotFlowRate;   // q of hot water, l/s
  std::optional<bool> IsHot;           // false: draws no hot water, whatever the table says

  bool operator==(const TOutletKindGiven &) const = default;
};

struct TRun {
  std::string Name, Project, Author, Note;     // the calculation sheet's title block
  TPipeType Type = TPipeType::PVC;             // material of sections that name none
  std::optional<double> Supply;                // gauge pressure at the start, kPa
  double Residual = 0;                         // least pressure wanted at the end, kPa
  std::optional<double> MaxVelocity;           // m/s
  std::optional<double> MaxPressureDrop;       // Pa/m
  TPerFitting<std::optional<double>> FittingK; // K replacing the built-in one, at every size
  TFlowMethod FlowMethod = TFlowMethod::Sum;
  std::optional<TBuilding> Building; // the DIN method's
  std::map<std::string, TOutletKindGiven, std::less<>> OutletKinds;
  std::string Series; // the sections' pipe series; empty: the type's
  std::map<std::string, TSeriesGiven, std::less<>> PipeSeries; // the run's own series
  std::optional<TFrictionLaw> Friction;                        // empty: see RunFrictionLaw
  std::optional<double> Temperature; // of the water, °C; empty: see RunWater
  TWaterKind Water = TWaterKind::Cold;
  std::optional<TOutletTable> OutletTable;        // empty: the method's own
  TPerFitting<std::optional<double>> FittingZeta; // ζ replacing the built-in one in metric series
  std::vector<TRunSection> Sections;

  bool operator==(const TRun &) const = default;
};

TPipeType SectionType(const TRun &run, const TRunSection &section);

// A section's limits: its own, or the run's.
std::optional<double> SectionMaxVelocity(const TRun &run, const TRunSection &section);
std::optional<double> SectionMaxPressureDrop(const TRun &run, const TRunSection &section);

// The section's label, or its number (from 1) when it has none.
std::string SectionLabel(const TRunSection &section, std::size_t index);

// The K of a kind at an offered size in this run: the run's replacement, or
// the built-in one.
double FittingK(const TRun &run, TFittingKind kind, double nominal);

// What a section costs. Every number is stored: rounded to a double once,
// from an extended-precision value formed from the stored doubles it uses.
struct TSectionResult {
  TPipeType Type = TPipeType::PVC;
  std::size_t Series = 0;              // index into the result's Series
  std::size_t Size = 0;                // index into that series' Sizes: given, or "auto"'s
  double NominalSize = 0;              // inch: the size given, or the one "auto" chose; 0 in
                                       // a metric series
  bool IsAutoSizeOverLimits = false;   // "auto" found no size within the limits: the largest
  double Diameter = 0;                 // d, mm      } exactly as the calculate command
  double Velocity = 0;                 // v, m/s     } finds them for this size and
  double PressureDrop = 0;             // R, Pa/m    } flow rate
  double KFittings = 0;                // Σ count × K
  double FrictionLoss = 0;             // R × length / 1000, kPa
  double LocalLoss = 0;                // (KFittings + zeta) × ρ v² / 2 / 1000, kPa
  double DeviceLoss = 0;               // 100 × (3.6 q / kv)² + extra, kPa
  double StaticLoss = 0;               // ρ g × rise / 1000, kPa; negative for a fall
  double Loss = 0;                     // the sum of the four, kPa
  std::optional<double> PressureAfter; // supply − Σ loss up to here, kPa; with a supply
  bool IsOverVelocity = false;         // v above max_v, or above 5 m/s without one
  bool IsOverPressureDrop = false;     // R above max_r
  std::optional<std::size_t> Start;    // index of the section it starts from; empty: the supply
  double FlowRate = 0;                 // the flow it carries, l/s: given or found
  TFlowSource FlowSource = TFlowSource::Given;
  double OutletFlowSum = 0;         // Σ q·count of the non-continuous outlets it feeds, l/s
  double ContinuousFlow = 0;        // continuous outlets' q·count and stopping sections' q, l/s
  bool IsGivenBelowOutlets = false; // the given q is below what its outlets call for
  bool IsOnCriticalPath = false;    // between the supply and the critical end
  bool IsLaminar = false;           // Re below 2,320: λ = 64/Re (Colebrook–White runs)

  bool operator==(const TSectionResult &) const = default;
};

// The whole length, and the sums along the path to the critical end,
// accumulated in extended precision and each stored once.
struct TRunTotals {
  double Length = 0;         // m, of every section
  double FrictionLoss = 0;   // kPa
  double LocalLoss = 0;      // kPa
  double DeviceLoss = 0;     // kPa
  double StaticLoss = 0;     // kPa
  double Loss = 0;           // kPa
  double RequiredSupply = 0; // the largest end's need, and ≥ every section's loss to its end
  std::optional<double> EndPressure; // at the critical end, kPa; with a supply
  bool IsOk = false;                 // no section over a limit and, with a supply, no end short

  bool operator==(const TRunTotals &) const = default;
};

// A section no section starts from, or one with outlets at its end.
struct TRunEnd {
  std::size_t Section = 0;        // index
  double LeastPressure = 0;       // its outlets' largest p_min, or the run's residual, kPa
  double RequiredSupply = 0;      // Σ loss along its path + least pressure, kPa
  std::optional<double> Pressure; // supply − Σ loss along its path, kPa; with a supply
  bool IsShort = false;           // pressure below its least pressure

  bool operator==(const TRunEnd &) const = default;
};

struct TRunResult {
  TFrictionLaw Law = TFrictionLaw::Catalogue;
  TWater Water;                    // the calculator's 20 °C water under its law
  std::vector<TPipeSeries> Series; // those the sections use, in the order first used
  std::vector<TSectionResult> Sections;
  std::vector<TRunEnd> Ends;            // in file order
  std::size_t CriticalEnd = 0;          // index into Ends: the largest required supply
  std::optional<std::size_t> HighPoint; // a section whose end at gauge 0 sets the
                                        // required supply, above every end's need
  TRunTotals Totals;

  bool operator==(const TRunResult &) const = default;
};

// The law of a run: its own, or the catalogue law when every section is in
// the inch catalogue, Colebrook–White otherwise.
TFrictionLaw RunFrictionLaw(const TRun &run);

// The water of a run: the calculator's under the catalogue law; under
// Colebrook–White at the run's temperature, or DIN 1988-300's 10 °C cold and
// 60 °C hot.
TWater RunWater(const TRun &run);
// The same under the run's law found before: finding it walks every section.
TWater RunWater(const TRun &run, TFrictionLaw law);

// The name of a section's series: its own, the run's, or its inch type's.
std::string_view SectionSeriesName(const TRun &run, const TRunSection &section);

// The run's own series, each with its sizes in ascending inner diameter.
std::vector<TPipeSeries> OwnSeriesOf(const TRun &run);

// A built-in series, or one of the run's own, by name; nullptr for none.
const TPipeSeries *FindSeries(const std::vector<TPipeSeries> &own, std::string_view name);

// The size a section names in its series; nullptr when the series has none
// of that key (or, in the inch catalogue, of that nominal size).
const TSeriesSize *FindSectionSize(const TPipeSeries &series, const TRunSection &section);

// Computes every section and the totals. Each section's d, v and R come from
// the solver's size-and-flow case.
// Throws std::invalid_argument when CheckRun finds a problem in the run, and
// EArithmeticError should a computation fault, which a checked run cannot make.
TRunResult ComputeRun(const TRun &run);
// The same for a run that CheckRun passed, with the tree that it kept: a
// long run is then checked once.
TRunResult ComputeCheckedRun(const TRun &run, const TRunTree &tree);

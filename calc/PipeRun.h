#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Outlets.h"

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

  bool operator==(const TRunSection &) const = default;
};

// An outlet kind as a run gives it: each member given replaces a built-in
// kind's, and a new kind gives q and p_min.
struct TOutletKindGiven {
  std::optional<double> FlowRate;      // q, l/s
  std::optional<double> LeastPressure; // p_min, kPa
  std::optional<double> Simultaneity;  // φ, above 0 up to 1; default 1
  std::optional<bool> IsContinuous;    // default false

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
  double NominalSize = 0;              // inch: the size given, or the one "auto" chose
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
  std::vector<TSectionResult> Sections;
  std::vector<TRunEnd> Ends;            // in file order
  std::size_t CriticalEnd = 0;          // index into Ends: the largest required supply
  std::optional<std::size_t> HighPoint; // a section whose end at gauge 0 sets the
                                        // required supply, above every end's need
  TRunTotals Totals;

  bool operator==(const TRunResult &) const = default;
};

// Computes every section and the totals. Each section's d, v and R come from
// the solver's size-and-flow case on the one FlowState, which is left as it
// was; like the solver, this runs on one thread at a time.
// Throws std::invalid_argument when CheckRun finds a problem in the run, and
// EArithmeticError should a computation fault, which a checked run cannot make.
TRunResult ComputeRun(const TRun &run);

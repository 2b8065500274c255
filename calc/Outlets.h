#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

// Outlets and the design flow they call for: the kinds a run knows, and the
// methods that allow for outlets not all running at once.

// How the design flow D of a set of outlets is found.
enum class TFlowMethod {
  Sum,            // Σ q·count
  Din1988300,     // a·(Σ q·count)^b − c, constants by building; Σ q·count up to 0.2 l/s
  SqrtSumSquares, // √Σ q²·count (ČSN 75 5455, formula 1)
  Simultaneity,   // Σ φ·q·count (ČSN 75 5455, formula 2)
  Pn92B01706,     // a·(Σ q·count)^b + c, constants by building and by the sum's range
};

// The buildings of the DIN and PN methods, each with its own constants; a
// method knows only some of them.
enum class TBuilding {
  Residential,
  HospitalWard,
  Hotel,
  School,
  Office,
  NursingHome,     // DIN's Pflegeheim; run files of old said care_home
  SeniorHousing,   // DIN's Seniorenheim and betreutes Wohnen, with the residential constants
  DepartmentStore, // PN's domy towarowe
};

// What a kind of outlet draws and needs.
struct TOutletKind {
  std::string_view Name;     // as run files name it, "basin"
  double FlowRate = 0;       // q, cold, l/s
  double LeastPressure = 0;  // p_min, kPa
  double HotFlowRate = 0;    // q of hot water, l/s; 0: the kind draws no hot water
  double Simultaneity = 1;   // φ
  bool IsContinuous = false; // draws all the time: its q adds up, no method lowers it
};

inline constexpr std::size_t BuiltInOutletKindCount = 16;

// The kinds with the flows and least pressures of DIN 1988-300, Table 2, which
// serve the sum and DIN methods unless the run names another table; the
// square-root and simultaneity methods take every kind from the run unless
// it names one.
extern const std::array<TOutletKind, BuiltInOutletKindCount> BuiltInOutletKinds;

// The outlet tables of the standards, as run files name them:
// "din_1988_300", "csn_75_5455", "pn_92_b_01706".
enum class TOutletTable { Din1988300, Csn755455, Pn92B01706 };

std::string_view OutletTableName(TOutletTable table);
bool FindOutletTable(std::string_view name, TOutletTable &table);

// The kinds of a table, and the kind of a name in it or nullptr. Where two
// tables have the same outlet, it has the same name in both.
std::vector<TOutletKind> OutletTableKinds(TOutletTable table);
const TOutletKind *FindTableOutletKind(TOutletTable table, std::string_view name);

// The table a method takes when the run names none: DIN's for the sum and
// DIN methods, PN's for the PN method, none for ČSN's two formulas.
std::optional<TOutletTable> DefaultOutletTable(TFlowMethod method);

// Whether the method has constants for the building.
bool HasBuilding(TFlowMethod method, TBuilding building);

// The largest Σ q·count up to which DIN 1988-300 takes the sum itself as the
// peak flow: its formula holds only above.
inline constexpr double DinSmallestFormulaSum = 0.2; // l/s
// The most characters an outlet kind's name holds: a table's column, not
// a sentence.
inline constexpr std::size_t LongestOutletKindName = 64;

// The built-in kind of a name, or nullptr.
const TOutletKind *FindBuiltInOutletKind(std::string_view name);

// Whether the built-in kinds serve the method.
bool UsesBuiltInOutletKinds(TFlowMethod method);

// As run files name them: "din_1988_300", "residential"; false leaves the
// value as it was.
std::string_view FlowMethodName(TFlowMethod method);
bool FindFlowMethod(std::string_view name, TFlowMethod &method);
std::string_view BuildingName(TBuilding building);
bool FindBuilding(std::string_view name, TBuilding &building);

// The DIN method's constants of a building, D = A·(Σ q·count)^B − C.
struct TDinConstants {
  long double A, B, C;
};
TDinConstants DinConstants(TBuilding building);

// The PN method's formula of a building at a sum, D = A·(Σ q·count)^B + C,
// or D = Σ q·count where the standard takes the sum itself (B 1, A 1, C 0).
struct TPnFormula {
  long double A, B, C;
};
TPnFormula PnFormula(TBuilding building, long double flowSum, long double largestFlow);

// The sums over the non-continuous outlets N of a section, its end's and
// those below it, in extended precision.
struct TOutletSums {
  long double FlowSum = 0;     // Σ q·count
  long double SquareSum = 0;   // Σ q²·count
  long double WeightedSum = 0; // Σ φ·q·count
  long double LargestFlow = 0; // the largest single q

  bool operator==(const TOutletSums &) const = default;
};

// What decided a section's flow.
enum class TFlowSource {
  Given,         // the run file's q
  Outlets,       // the method's value
  LargestOutlet, // the method's value was below the largest outlet's q
  OutletSum,     // the method's value was above Σ q·count
  SmallSum,      // DIN 1988-300: Σ q·count up to 0.2 l/s, where its formula does not hold
  FedSection,    // raised to the flow of a section it feeds, which the formula put higher
};

// As run results name it: "given", "outlets", "largest_outlet", "outlet_sum",
// "small_sum", "fed_section".
std::string_view FlowSourceName(TFlowSource source);

struct TDesignFlow {
  long double Flow = 0;
  TFlowSource Source = TFlowSource::Outlets;
};

// D(N): 0 without outlets; otherwise the method's value, raised to the largest
// single q when below it and lowered to Σ q·count when above it. DIN's
// method takes Σ q·count itself up to 0.2 l/s.
TDesignFlow DesignFlow(TFlowMethod method, std::optional<TBuilding> building,
                       const TOutletSums &sums);

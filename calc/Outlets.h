#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

// Outlets and the design flow they call for: the kinds a run knows, and the
// methods that allow for outlets not all running at once.

// How the design flow D of a set of outlets is found.
enum class TFlowMethod {
  Sum,            // Σ q·count
  Din1988300,     // a·(Σ q·count)^b − c, constants by building
  SqrtSumSquares, // √Σ q²·count
  Simultaneity,   // Σ φ·q·count
};

// The buildings of the DIN method, each with its own constants.
enum class TBuilding { Residential, HospitalWard, Hotel, School, Office, CareHome };

// What a kind of outlet draws and needs.
struct TOutletKind {
  std::string_view Name;     // as run files name it, "basin"
  double FlowRate = 0;       // q, l/s
  double LeastPressure = 0;  // p_min, kPa
  double Simultaneity = 1;   // φ
  bool IsContinuous = false; // draws all the time: its q adds up, no method lowers it
};

inline constexpr std::size_t BuiltInOutletKindCount = 14;

// The kinds with the flows and least pressures of DIN 1988-300, which serve
// the sum and DIN methods; the others take every kind from the run.
extern const std::array<TOutletKind, BuiltInOutletKindCount> BuiltInOutletKinds;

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

// The DIN method's constants of a building.
struct TDinConstants {
  long double A, B, C;
};
TDinConstants DinConstants(TBuilding building);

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
};

// As run results name it: "given", "outlets", "largest_outlet", "outlet_sum".
std::string_view FlowSourceName(TFlowSource source);

struct TDesignFlow {
  long double Flow = 0;
  TFlowSource Source = TFlowSource::Outlets;
};

// D(N): 0 without outlets; otherwise the method's value, raised to the largest
// single q when below it and lowered to Σ q·count when above it.
TDesignFlow DesignFlow(TFlowMethod method, std::optional<TBuilding> building,
                       const TOutletSums &sums);

#include "Outlets.h"

#include <cmath>
#include <stdexcept>

// DIN 1988-300, Table 2: V_R cold and hot (mixers draw both) and p_minFl.
const std::array<TOutletKind, BuiltInOutletKindCount> BuiltInOutletKinds = {{
    {"tap_15", 0.30, 50},
    {"tap_20", 0.50, 50},
    {"tap_25", 1.00, 50},
    {"tap_aerator", 0.15, 100},
    {"shower", 0.15, 100, 0.15},
    {"bath", 0.15, 100, 0.15},
    {"basin", 0.07, 100, 0.07},
    {"kitchen_sink", 0.07, 100, 0.07},
    {"bidet", 0.07, 100, 0.07},
    {"washing_machine", 0.15, 50},
    {"dishwasher", 0.07, 50},
    {"wc_cistern", 0.13, 50},
    {"urinal_valve", 0.30, 100},
    {"wc_flush_valve", 1.00, 120}, // DN 20
    {"wc_flush_valve_15", 0.70, 120},
    {"wc_flush_valve_25", 1.00, 40},
}};

namespace {

// ČSN 75 5455:2014 with Z1:2018, Table 3: q_A, cold and hot alike for a
// mixer, and p_minFl; the kinds DIN names the same.
constexpr std::array<TOutletKind, 13> kCsnOutletKinds = {{
    {"tap_15", 0.20, 50},
    {"tap_20", 0.40, 50},
    {"basin", 0.20, 50, 0.20},
    {"kitchen_sink", 0.20, 50, 0.20},
    {"shower", 0.20, 50, 0.20},
    {"bath", 0.30, 50, 0.30},
    {"bidet", 0.10, 50, 0.10},
    {"wc_cistern", 0.15, 50},
    {"washing_machine", 0.20, 50},
    {"dishwasher", 0.15, 50},
    {"urinal_valve", 0.15, 120},
    {"urinal_valve_suction", 0.30, 120},
    {"wc_flush_valve", 1.20, 120},
}};

// PN-92/B-01706, Table 1: q_n cold and hot (water at 15 and 55 °C) and the
// pressure each needs.
constexpr std::array<TOutletKind, 18> kPnOutletKinds = {{
    {"tap_15", 0.30, 50},
    {"tap_20", 0.50, 50},
    {"tap_25", 1.00, 50},
    {"tap_aerator", 0.15, 100},
    {"shower_head", 0.10, 100, 0.10},
    {"shower", 0.15, 100, 0.15},
    {"bath", 0.15, 100, 0.15},
    {"kitchen_sink", 0.07, 100, 0.07},
    {"basin", 0.07, 100, 0.07},
    {"sitz_bath", 0.07, 100, 0.07},
    {"mixer_20", 0.30, 100, 0.30},
    {"wc_cistern", 0.13, 50},
    {"wc_flush_valve_15", 0.70, 120},
    {"wc_flush_valve", 1.00, 120},
    {"wc_flush_valve_25", 1.00, 40},
    {"urinal_valve", 0.30, 100},
    {"dishwasher", 0.15, 100},
    {"washing_machine", 0.25, 100},
}};

struct TOutletTableName {
  TOutletTable Table;
  std::string_view Name;
};

constexpr std::array<TOutletTableName, 3> kOutletTableNames = {{
    {TOutletTable::Din1988300, "din_1988_300"},
    {TOutletTable::Csn755455, "csn_75_5455"},
    {TOutletTable::Pn92B01706, "pn_92_b_01706"},
}};

template <std::size_t N>
const TOutletKind *FindIn(const std::array<TOutletKind, N> &kinds, std::string_view name) {
  for (const TOutletKind &kind : kinds)
    if (kind.Name == name)
      return &kind;
  return nullptr;
}

struct TFlowMethodName {
  TFlowMethod Method;
  std::string_view Name;
};

constexpr std::array<TFlowMethodName, 5> kFlowMethodNames = {{
    {TFlowMethod::Sum, "sum"},
    {TFlowMethod::Din1988300, "din_1988_300"},
    {TFlowMethod::SqrtSumSquares, "sqrt_sum_squares"},
    {TFlowMethod::Simultaneity, "simultaneity"},
    {TFlowMethod::Pn92B01706, "pn_92_b_01706"},
}};

struct TBuildingInfo {
  TBuilding Building;
  std::string_view Name;
  std::optional<TDinConstants> Din; // DIN 1988-300, Table 3
  bool IsInPn;                      // PN-92/B-01706 gives its formulas
};

constexpr std::array<TBuildingInfo, 8> kBuildings = {{
    {TBuilding::Residential, "residential", TDinConstants{1.48L, 0.19L, 0.94L}, true},
    {TBuilding::HospitalWard, "hospital_ward", TDinConstants{0.75L, 0.44L, 0.18L}, true},
    {TBuilding::Hotel, "hotel", TDinConstants{0.70L, 0.48L, 0.13L}, true},
    {TBuilding::School, "school", TDinConstants{0.91L, 0.31L, 0.38L}, true},
    {TBuilding::Office, "office", TDinConstants{0.91L, 0.31L, 0.38L}, true},
    {TBuilding::NursingHome, "nursing_home", TDinConstants{1.40L, 0.14L, 0.92L}, false},
    {TBuilding::SeniorHousing, "senior_housing", TDinConstants{1.48L, 0.19L, 0.94L}, false},
    {TBuilding::DepartmentStore, "department_store", std::nullopt, true},
}};

// x^b as e^(b ln x): the same to far below a double's last bit, at a
// fraction of powl's time.
long double PowerOf(long double x, long double b) { return std::exp(b * std::log(x)); }

long double MethodValue(TFlowMethod method, std::optional<TBuilding> building,
                        const TOutletSums &sums) {
  switch (method) {
  case TFlowMethod::Sum:
    return sums.FlowSum;
  case TFlowMethod::Din1988300: {
    const TDinConstants k = DinConstants(building.value());
    return k.A * PowerOf(sums.FlowSum, k.B) - k.C;
  }
  case TFlowMethod::Pn92B01706: {
    const TPnFormula f = PnFormula(building.value(), sums.FlowSum, sums.LargestFlow);
    return f.B == 1 && f.A == 1 ? sums.FlowSum : f.A * PowerOf(sums.FlowSum, f.B) + f.C;
  }
  case TFlowMethod::SqrtSumSquares:
    return std::sqrt(sums.SquareSum);
  case TFlowMethod::Simultaneity:
    return sums.WeightedSum;
  }
  throw std::invalid_argument("no flow method");
}

} // namespace

const TOutletKind *FindBuiltInOutletKind(std::string_view name) {
  return FindIn(BuiltInOutletKinds, name);
}

std::string_view OutletTableName(TOutletTable table) {
  return kOutletTableNames[static_cast<std::size_t>(table)].Name;
}

bool FindOutletTable(std::string_view name, TOutletTable &table) {
  for (const TOutletTableName &entry : kOutletTableNames)
    if (entry.Name == name) {
      table = entry.Table;
      return true;
    }
  return false;
}

std::vector<TOutletKind> OutletTableKinds(TOutletTable table) {
  switch (table) {
  case TOutletTable::Din1988300:
    return {BuiltInOutletKinds.begin(), BuiltInOutletKinds.end()};
  case TOutletTable::Csn755455:
    return {kCsnOutletKinds.begin(), kCsnOutletKinds.end()};
  case TOutletTable::Pn92B01706:
    return {kPnOutletKinds.begin(), kPnOutletKinds.end()};
  }
  return {};
}

const TOutletKind *FindTableOutletKind(TOutletTable table, std::string_view name) {
  switch (table) {
  case TOutletTable::Din1988300:
    return FindIn(BuiltInOutletKinds, name);
  case TOutletTable::Csn755455:
    return FindIn(kCsnOutletKinds, name);
  case TOutletTable::Pn92B01706:
    return FindIn(kPnOutletKinds, name);
  }
  return nullptr;
}

std::optional<TOutletTable> DefaultOutletTable(TFlowMethod method) {
  switch (method) {
  case TFlowMethod::Sum:
  case TFlowMethod::Din1988300:
    return TOutletTable::Din1988300;
  case TFlowMethod::Pn92B01706:
    return TOutletTable::Pn92B01706;
  case TFlowMethod::SqrtSumSquares:
  case TFlowMethod::Simultaneity:
    break;
  }
  return std::nullopt;
}

bool HasBuilding(TFlowMethod method, TBuilding building) {
  const TBuildingInfo &info = kBuildings[static_cast<std::size_t>(building)];
  return method == TFlowMethod::Din1988300   ? info.Din.has_value()
         : method == TFlowMethod::Pn92B01706 ? info.IsInPn
                                             : true;
}

bool UsesBuiltInOutletKinds(TFlowMethod method) {
  return method == TFlowMethod::Sum || method == TFlowMethod::Din1988300;
}

std::string_view FlowMethodName(TFlowMethod method) {
  return kFlowMethodNames[static_cast<std::size_t>(method)].Name;
}

bool FindFlowMethod(std::string_view name, TFlowMethod &method) {
  for (const TFlowMethodName &entry : kFlowMethodNames)
    if (entry.Name == name) {
      method = entry.Method;
      return true;
    }
  return false;
}

std::string_view BuildingName(TBuilding building) {
  return kBuildings[static_cast<std::size_t>(building)].Name;
}

bool FindBuilding(std::string_view name, TBuilding &building) {
  if (name == "care_home") {
    building = TBuilding::NursingHome;
    return true;
  }
  for (const TBuildingInfo &info : kBuildings)
    if (info.Name == name) {
      building = info.Building;
      return true;
    }
  return false;
}

TDinConstants DinConstants(TBuilding building) {
  return kBuildings[static_cast<std::size_t>(building)].Din.value();
}

// PN-92/B-01706, 3.3: q = a (Σ q_n)^b + c, each building's formula for
// Σ q_n up to 20 l/s and above; homes take the second also with an outlet of
// q_n ≥ 0.5 l/s, and schools the sum itself up to 1.5 l/s.
TPnFormula PnFormula(TBuilding building, long double flowSum, long double largestFlow) {
  const bool isUpTo20 = flowSum <= 20;
  switch (building) {
  case TBuilding::Residential:
    return isUpTo20 && largestFlow < 0.5L ? TPnFormula{0.682L, 0.45L, -0.14L}
                                          : TPnFormula{1.7L, 0.21L, -0.7L};
  case TBuilding::Office:
    return isUpTo20 ? TPnFormula{0.682L, 0.45L, -0.14L} : TPnFormula{0.4L, 0.54L, 0.48L};
  case TBuilding::Hotel:
    return isUpTo20 ? TPnFormula{0.698L, 0.5L, -0.12L} : TPnFormula{1.08L, 0.5L, -1.83L};
  case TBuilding::DepartmentStore:
    return isUpTo20 ? TPnFormula{0.698L, 0.5L, -0.12L} : TPnFormula{4.3L, 0.27L, -6.65L};
  case TBuilding::HospitalWard:
    return isUpTo20 ? TPnFormula{0.698L, 0.5L, -0.12L} : TPnFormula{0.25L, 0.65L, 1.25L};
  case TBuilding::School:
    if (flowSum <= 1.5L)
      return {1, 1, 0};
    return isUpTo20 ? TPnFormula{4.4L, 0.27L, -3.41L} : TPnFormula{-22.5L, -0.5L, 11.5L};
  case TBuilding::NursingHome:
  case TBuilding::SeniorHousing:
    break;
  }
  throw std::invalid_argument("PN-92/B-01706 has no formula for the building");
}

TDesignFlow DesignFlow(TFlowMethod method, std::optional<TBuilding> building,
                       const TOutletSums &sums) {
  if (sums.FlowSum == 0)
    return {};
  // The sum as the double of its decimals: 0.13 + 0.07 is 0.2, not a hair above.
  if (method == TFlowMethod::Din1988300 &&
      static_cast<double>(sums.FlowSum) <= DinSmallestFormulaSum)
    return {sums.FlowSum, TFlowSource::SmallSum};
  const long double value = MethodValue(method, building, sums);
  if (value < sums.LargestFlow)
    return {sums.LargestFlow, TFlowSource::LargestOutlet};
  if (value > sums.FlowSum)
    return {sums.FlowSum, TFlowSource::OutletSum};
  return {value, TFlowSource::Outlets};
}

std::string_view FlowSourceName(TFlowSource source) {
  switch (source) {
  case TFlowSource::Given:
    return "given";
  case TFlowSource::Outlets:
    return "outlets";
  case TFlowSource::LargestOutlet:
    return "largest_outlet";
  case TFlowSource::OutletSum:
    return "outlet_sum";
  case TFlowSource::SmallSum:
    return "small_sum";
  case TFlowSource::FedSection:
    return "fed_section";
  }
  return {};
}

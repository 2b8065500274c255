#include "Outlets.h"

#include <cmath>
#include <stdexcept>

const std::array<TOutletKind, BuiltInOutletKindCount> BuiltInOutletKinds = {{
    {"tap_15", 0.30, 50},
    {"tap_20", 0.50, 50},
    {"tap_25", 1.00, 50},
    {"tap_aerator", 0.15, 100},
    {"shower", 0.15, 100},
    {"bath", 0.15, 100},
    {"basin", 0.07, 100},
    {"kitchen_sink", 0.07, 100},
    {"bidet", 0.07, 100},
    {"washing_machine", 0.15, 50},
    {"dishwasher", 0.07, 50},
    {"wc_cistern", 0.13, 50},
    {"urinal_valve", 0.30, 100},
    {"wc_flush_valve", 1.00, 120},
}};

namespace {

struct TFlowMethodName {
  TFlowMethod Method;
  std::string_view Name;
};

constexpr std::array<TFlowMethodName, 4> kFlowMethodNames = {{
    {TFlowMethod::Sum, "sum"},
    {TFlowMethod::Din1988300, "din_1988_300"},
    {TFlowMethod::SqrtSumSquares, "sqrt_sum_squares"},
    {TFlowMethod::Simultaneity, "simultaneity"},
}};

struct TBuildingInfo {
  TBuilding Building;
  std::string_view Name;
  TDinConstants Constants;
};

constexpr std::array<TBuildingInfo, 6> kBuildings = {{
    {TBuilding::Residential, "residential", {1.48L, 0.19L, 0.94L}},
    {TBuilding::HospitalWard, "hospital_ward", {0.75L, 0.44L, 0.18L}},
    {TBuilding::Hotel, "hotel", {0.70L, 0.48L, 0.13L}},
    {TBuilding::School, "school", {0.91L, 0.31L, 0.38L}},
    {TBuilding::Office, "office", {0.91L, 0.31L, 0.38L}},
    {TBuilding::CareHome, "care_home", {1.40L, 0.14L, 0.92L}},
}};

long double MethodValue(TFlowMethod method, std::optional<TBuilding> building,
                        const TOutletSums &sums) {
  switch (method) {
  case TFlowMethod::Sum:
    return sums.FlowSum;
  case TFlowMethod::Din1988300: {
    const TDinConstants k = DinConstants(building.value());
    // x^b as e^(b ln x): the same to far below a double's last bit, at a
    // fraction of powl's time.
    return k.A * std::exp(k.B * std::log(sums.FlowSum)) - k.C;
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
  for (const TOutletKind &kind : BuiltInOutletKinds)
    if (kind.Name == name)
      return &kind;
  return nullptr;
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
  for (const TBuildingInfo &info : kBuildings)
    if (info.Name == name) {
      building = info.Building;
      return true;
    }
  return false;
}

TDinConstants DinConstants(TBuilding building) {
  return kBuildings[static_cast<std::size_t>(building)].Constants;
}

TDesignFlow DesignFlow(TFlowMethod method, std::optional<TBuilding> building,
                       const TOutletSums &sums) {
  if (sums.FlowSum == 0)
    return {};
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
  }
  return {};
}

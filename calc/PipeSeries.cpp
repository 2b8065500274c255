#include "PipeSeries.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "InchCatalogue.h"

namespace {

struct TDimension {
  double OutsideDiameter, Wall; // mm
};

// "20x3.4"
std::string KeyOf(const TDimension &d) {
  const auto text = [](double x) {
    std::string s = std::to_string(x);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.')
      s.pop_back();
    return s;
  };
  return text(d.OutsideDiameter) + "x" + text(d.Wall);
}

// The inner diameter of an outside diameter and a wall given to 0.1 mm, as
// the decimal it is.
double InnerDiameter(const TDimension &d) {
  return std::round((d.OutsideDiameter - 2 * d.Wall) * 10) / 10;
}

TPipeSeries Metric(std::string name, double roughness, std::optional<double> maxTemperature,
                   std::string source, std::initializer_list<TDimension> sizes) {
  TPipeSeries series{std::move(name), roughness, maxTemperature, std::move(source), false, {}};
  for (const TDimension &d : sizes)
    series.Sizes.push_back({KeyOf(d), 0, d.OutsideDiameter, d.Wall, InnerDiameter(d)});
  return series;
}

// The inch sizes as the calculator's size box names them.
constexpr std::array<const char *, 11> kInchKeys = {"1/2",   "3/4", "1", "1 1/4", "1 1/2", "2",
                                                    "2 1/2", "3",   "4", "6",     "8"};

TPipeSeries Inch(std::string name, double maxTemperature, const TSizeTable &table, int rows) {
  TPipeSeries series{std::move(name), PlasticRoughness, maxTemperature, {}, true, {}};
  for (int i = 0; i < rows; ++i)
    series.Sizes.push_back({kInchKeys[i], table[i].Nominal, 0, 0, table[i].Diameter});
  return series;
}

std::vector<TPipeSeries> MakeBuiltInSeries() {
  // PVC is rated to 60 °C and CPVC to 82 °C in the inch standards (140 °F and
  // 180 °F); the metric plastics to the highest maximum temperature of the
  // application classes their standards cover (ISO 10508), PVC-U to the
  // 45 °C that EN ISO 1452-2 covers.
  return {
      Inch("PVC", 60, PVCSizes, PVCRowsOffered),
      Inch("CPVC", 82, CPVCSizes, CPVCRowsOffered),
      Metric("PVC-U PN10", PlasticRoughness, 45,
             "EN ISO 1452-2, PN 10: S 10 (d ≤ 90), S 12.5 (d ≥ 110)",
             {{32, 1.6},
              {40, 1.9},
              {50, 2.4},
              {63, 3.0},
              {75, 3.6},
              {90, 4.3},
              {110, 4.2},
              {125, 4.8},
              {140, 5.4},
              {160, 6.2}}),
      Metric("PVC-U PN16", PlasticRoughness, 45,
             "EN ISO 1452-2, PN 16: S 6.3 (d ≤ 90), S 8 (d ≥ 110)",
             {{20, 1.5},
              {25, 1.9},
              {32, 2.4},
              {40, 3.0},
              {50, 3.7},
              {63, 4.7},
              {75, 5.6},
              {90, 6.7},
              {110, 6.6},
              {125, 7.4},
              {140, 8.3},
              {160, 9.5}}),
      Metric("PVC-C S5", PlasticRoughness, 80, "EN ISO 15877-2, S 5 (SDR 11)",
             {{16, 1.5}, {20, 1.9}, {25, 2.3}, {32, 2.9}, {40, 3.7}, {50, 4.6}, {63, 5.8}}),
      Metric("PP-R S3.2", PlasticRoughness, 80, "EN ISO 15874-2, S 3.2 (SDR 7.4, PN 16)",
             {{16, 2.2},
              {20, 2.8},
              {25, 3.5},
              {32, 4.4},
              {40, 5.5},
              {50, 6.9},
              {63, 8.6},
              {75, 10.3},
              {90, 12.3},
              {110, 15.1}}),
      Metric("PP-R S2.5", PlasticRoughness, 80, "EN ISO 15874-2, S 2.5 (SDR 6, PN 20)",
             {{16, 2.7},
              {20, 3.4},
              {25, 4.2},
              {32, 5.4},
              {40, 6.7},
              {50, 8.3},
              {63, 10.5},
              {75, 12.5},
              {90, 15.0},
              {110, 18.3}}),
      Metric("PE-X S3.2", PlasticRoughness, 90, "EN ISO 15875-2, S 3.2 (SDR 7.4)",
             {{16, 2.2}, {20, 2.8}, {25, 3.5}, {32, 4.4}, {40, 5.5}, {50, 6.9}, {63, 8.6}}),
      Metric("PE-RT/Al/PE", PlasticRoughness, 90, "EN ISO 21003-2",
             {{16, 2.0}, {20, 2.0}, {26, 3.0}, {32, 3.0}, {40, 3.5}, {50, 4.0}, {63, 4.5}}),
      Metric("Cu", CopperRoughness, std::nullopt, "EN 1057",
             {{15, 1.0}, {18, 1.0}, {22, 1.0}, {28, 1.5}, {35, 1.5}, {42, 1.5}, {54, 2.0}}),
  };
}

} // namespace

const std::vector<TPipeSeries> &BuiltInSeries() {
  static const std::vector<TPipeSeries> kSeries = MakeBuiltInSeries();
  return kSeries;
}

const TPipeSeries *FindBuiltInSeries(std::string_view name) {
  for (const TPipeSeries &series : BuiltInSeries())
    if (series.Name == name)
      return &series;
  return nullptr;
}

const TSeriesSize *FindSeriesSize(const TPipeSeries &series, std::string_view key) {
  for (const TSeriesSize &size : series.Sizes)
    if (size.Key == key)
      return &size;
  return nullptr;
}

TPipeSeries OwnSeries(std::string name, double roughness,
                      const std::vector<std::pair<std::string, double>> &sizes) {
  TPipeSeries series{std::move(name), roughness, std::nullopt, {}, false, {}};
  for (const auto &[key, inner] : sizes)
    series.Sizes.push_back({key, 0, 0, 0, inner});
  std::stable_sort(
      series.Sizes.begin(), series.Sizes.end(),
      [](const TSeriesSize &a, const TSeriesSize &b) { return a.InnerDiameter < b.InnerDiameter; });
  return series;
}

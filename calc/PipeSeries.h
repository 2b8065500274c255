#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Pipe series: the sizes a designer picks from, each with its inner
// diameter, and what the series' wall and material stand.

struct TSeriesSize {
  std::string Key;            // as designers write it: "20x3.4", "1 1/4"
  double Nominal = 0;         // inch, in the inch catalogue; else 0
  double OutsideDiameter = 0; // mm; 0 where only the inner diameter is given
  double Wall = 0;            // mm; likewise
  double InnerDiameter = 0;   // mm

  bool operator==(const TSeriesSize &) const = default;
};

struct TPipeSeries {
  std::string Name;                     // "PP-R S2.5"
  double Roughness = 0;                 // k, mm
  std::optional<double> MaxTemperature; // °C, the most the material is rated for
  std::string Source;                   // the standard its sizes come from; empty for the
                                        // inch catalogue and a run's own
  bool IsInchCatalogue = false;         // the calculator's PVC or CPVC by inch size
  std::vector<TSeriesSize> Sizes;       // ascending inner diameter

  bool operator==(const TPipeSeries &) const = default;
};

// The roughness of plastic and multilayer pipe and of drawn copper, mm.
inline constexpr double PlasticRoughness = 0.007;
inline constexpr double CopperRoughness = 0.0015;

// The built-in series: the inch catalogue's "PVC" and "CPVC" (the sizes the
// calculator offers), then the metric ones.
const std::vector<TPipeSeries> &BuiltInSeries();

// The built-in series of a name, or nullptr.
const TPipeSeries *FindBuiltInSeries(std::string_view name);

// The size of a key in a series, or nullptr.
const TSeriesSize *FindSeriesSize(const TPipeSeries &series, std::string_view key);

// A series a run defines by its inner diameters, in ascending order whatever
// the order given; a size of equal inner diameter keeps the order given.
TPipeSeries OwnSeries(std::string name, double roughness,
                      const std::vector<std::pair<std::string, double>> &sizes);

// The limits of a run's own series.
inline constexpr std::size_t LongestSeriesName = 64; // characters, of a name or a size's key
inline constexpr std::size_t MostSeriesSizes = 200;
inline constexpr double SmallestInnerDiameter = 1;   // mm
inline constexpr double LargestInnerDiameter = 2000; // mm
inline constexpr double LargestRoughness = 10;       // mm

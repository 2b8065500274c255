#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InchCatalogue.h"
#include "PipeSeries.h"

namespace {

// Each built-in series as its standard's table gives it: the size keys in
// order and the inner diameters d − 2e, written out here by hand.
TEST(PipeSeries, EveryBuiltInSeriesHasItsStandardsDiameters) {
  struct TCase {
    const char *Name;
    double Roughness;
    double MaxTemperature; // 0: no limit
    std::vector<std::pair<const char *, double>> Sizes;
  };
  const TCase cases[] = {
      {"PVC-U PN10",
       0.007,
       45,
       {{"32x1.6", 28.8},
        {"40x1.9", 36.2},
        {"50x2.4", 45.2},
        {"63x3", 57},
        {"75x3.6", 67.8},
        {"90x4.3", 81.4},
        {"110x4.2", 101.6},
        {"125x4.8", 115.4},
        {"140x5.4", 129.2},
        {"160x6.2", 147.6}}},
      {"PVC-U PN16",
       0.007,
       45,
       {{"20x1.5", 17},
        {"25x1.9", 21.2},
        {"32x2.4", 27.2},
        {"40x3", 34},
        {"50x3.7", 42.6},
        {"63x4.7", 53.6},
        {"75x5.6", 63.8},
        {"90x6.7", 76.6},
        {"110x6.6", 96.8},
        {"125x7.4", 110.2},
        {"140x8.3", 123.4},
        {"160x9.5", 141}}},
      {"PVC-C S5",
       0.007,
       80,
       {{"16x1.5", 13},
        {"20x1.9", 16.2},
        {"25x2.3", 20.4},
        {"32x2.9", 26.2},
        {"40x3.7", 32.6},
        {"50x4.6", 40.8},
        {"63x5.8", 51.4}}},
      {"PP-R S3.2",
       0.007,
       80,
       {{"16x2.2", 11.6},
        {"20x2.8", 14.4},
        {"25x3.5", 18},
        {"32x4.4", 23.2},
        {"40x5.5", 29},
        {"50x6.9", 36.2},
        {"63x8.6", 45.8},
        {"75x10.3", 54.4},
        {"90x12.3", 65.4},
        {"110x15.1", 79.8}}},
      {"PP-R S2.5",
       0.007,
       80,
       {{"16x2.7", 10.6},
        {"20x3.4", 13.2},
        {"25x4.2", 16.6},
        {"32x5.4", 21.2},
        {"40x6.7", 26.6},
        {"50x8.3", 33.4},
        {"63x10.5", 42},
        {"75x12.5", 50},
        {"90x15", 60},
        {"110x18.3", 73.4}}},
      {"PE-X S3.2",
       0.007,
       90,
       {{"16x2.2", 11.6},
        {"20x2.8", 14.4},
        {"25x3.5", 18},
        {"32x4.4", 23.2},
        {"40x5.5", 29},
        {"50x6.9", 36.2},
        {"63x8.6", 45.8}}},
      {"PE-RT/Al/PE",
       0.007,
       90,
       {{"16x2", 12},
        {"20x2", 16},
        {"26x3", 20},
        {"32x3", 26},
        {"40x3.5", 33},
        {"50x4", 42},
        {"63x4.5", 54}}},
      {"Cu",
       0.0015,
       0,
       {{"15x1", 13},
        {"18x1", 16},
        {"22x1", 20},
        {"28x1.5", 25},
        {"35x1.5", 32},
        {"42x1.5", 39},
        {"54x2", 50}}},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Name);
    const TPipeSeries *series = FindBuiltInSeries(c.Name);
    ASSERT_NE(series, nullptr);
    EXPECT_FALSE(series->IsInchCatalogue);
    EXPECT_FALSE(series->Source.empty());
    EXPECT_EQ(series->Roughness, c.Roughness);
    EXPECT_EQ(series->MaxTemperature.value_or(0), c.MaxTemperature);
    ASSERT_EQ(series->Sizes.size(), c.Sizes.size());
    for (std::size_t i = 0; i < c.Sizes.size(); ++i) {
      EXPECT_EQ(series->Sizes[i].Key, c.Sizes[i].first);
      EXPECT_EQ(series->Sizes[i].InnerDiameter, c.Sizes[i].second) << c.Sizes[i].first;
    }
  }
}

TEST(PipeSeries, TheInchCatalogueIsTheCalculatorsOfferedSizes) {
  const TPipeSeries &pvc = *FindBuiltInSeries("PVC");
  const TPipeSeries &cpvc = *FindBuiltInSeries("CPVC");
  EXPECT_TRUE(pvc.IsInchCatalogue);
  ASSERT_EQ(pvc.Sizes.size(), 11U);
  ASSERT_EQ(cpvc.Sizes.size(), 9U);
  for (std::size_t i = 0; i < 11; ++i) {
    EXPECT_EQ(pvc.Sizes[i].Nominal, PVCSizes[i].Nominal);
    EXPECT_EQ(pvc.Sizes[i].InnerDiameter, PVCSizes[i].Diameter);
  }
  EXPECT_EQ(cpvc.Sizes[3].Key, "1 1/4");
  EXPECT_EQ(cpvc.Sizes[8].InnerDiameter, 96.16);
  EXPECT_EQ(pvc.Roughness, 0.007);
}

TEST(PipeSeries, ARunsOwnSeriesIsTakenInAscendingInnerDiameter) {
  const TPipeSeries own =
      OwnSeries("maker 16", 0.004, {{"20x2.25", 15.5}, {"16x2", 12}, {"25x2.5", 20}, {"x", 12}});
  std::vector<std::string> keys;
  for (const TSeriesSize &size : own.Sizes)
    keys.push_back(size.Key);
  EXPECT_EQ(keys, (std::vector<std::string>{"16x2", "x", "20x2.25", "25x2.5"}));
  EXPECT_EQ(FindSeriesSize(own, "20x2.25")->InnerDiameter, 15.5);
  EXPECT_EQ(FindSeriesSize(own, "20x2.2"), nullptr);
  EXPECT_FALSE(own.MaxTemperature);
}

} // namespace

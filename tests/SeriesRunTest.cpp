#include <gtest/gtest.h>

#include <string>

#include <cmath>

#include "PipeRun.h"
#include "RunCheck.h"
#include "RunFile.h"

namespace {

TRunSection Section(std::string label, std::string series, std::string size, double q,
                    double length) {
  TRunSection section;
  section.Label = std::move(label);
  section.Series = std::move(series);
  section.SizeKey = std::move(size);
  section.FlowRate = q;
  section.Length = length;
  return section;
}

// Water by IAPWS at 10 and 60 °C, λ by Colebrook–White and R = λ ρ v² / (2 d),
// each computed apart from this program to 30 digits (mpmath: the IF97 and
// IAPWS 2008 equations, and findroot on Colebrook–White).
struct TReference {
  double Density, Velocity, PressureDrop;
};
constexpr TReference kPpr20At10{999.7015402, 2.192216847, 4809.1881};  // 0.3 l/s, k 0.007
constexpr TReference kPpr20At60{983.2106105, 1.607625688, 2222.04996}; // 0.22 l/s
constexpr TReference kCu15At10{999.7015402, 0.2260188541, 55.88797};   // 0.03 l/s, laminar

TEST(SeriesRun, AMetricRunTakesColebrookWhiteAtTenDegrees) {
  TRun run;
  run.Series = "PP-R S2.5";
  TRunSection section = Section("a", "", "20x3.4", 0.3, 10);
  section.Rise = 3;
  section.Fittings[FittingIndex(TFittingKind::Elbow90)] = 2;
  run.Sections = {section};
  const TRunResult result = ComputeRun(run);
  EXPECT_EQ(result.Law, TFrictionLaw::Colebrook);
  EXPECT_EQ(result.Water.Temperature, 10);
  ASSERT_EQ(result.Series.size(), 1U);
  EXPECT_EQ(result.Series[0].Name, "PP-R S2.5");
  const TSectionResult &r = result.Sections[0];
  EXPECT_EQ(r.Diameter, 13.2);
  EXPECT_NEAR(r.Velocity, kPpr20At10.Velocity, 1e-9);
  EXPECT_NEAR(r.PressureDrop, kPpr20At10.PressureDrop, 1e-4);
  EXPECT_NEAR(r.FrictionLoss, kPpr20At10.PressureDrop / 100, 1e-6);
  // Two elbows of ζ 0.6, and the height, at the water's own density.
  const double v = kPpr20At10.Velocity;
  EXPECT_NEAR(r.KFittings, 1.2, 1e-15);
  EXPECT_NEAR(r.LocalLoss, 1.2 * kPpr20At10.Density * v * v / 2000, 1e-8);
  EXPECT_NEAR(r.StaticLoss, kPpr20At10.Density * 9.80665 * 3 / 1000, 1e-8);
  EXPECT_FALSE(r.IsLaminar);
}

TEST(SeriesRun, AHotRunTakesSixtyDegreesAndLaminarFlowSixtyFourOverRe) {
  TRun hot;
  hot.Water = TWaterKind::Hot;
  hot.Sections = {Section("a", "PP-R S2.5", "20x3.4", 0.22, 1)};
  const TRunResult result = ComputeRun(hot);
  EXPECT_EQ(result.Water.Temperature, 60);
  EXPECT_NEAR(result.Water.Density, kPpr20At60.Density, 1e-6);
  EXPECT_NEAR(result.Sections[0].PressureDrop, kPpr20At60.PressureDrop, 1e-4);

  TRun laminar;
  laminar.Sections = {Section("a", "Cu", "15x1", 0.03, 1)};
  const TSectionResult r = ComputeRun(laminar).Sections[0];
  EXPECT_TRUE(r.IsLaminar);
  EXPECT_NEAR(r.Velocity, kCu15At10.Velocity, 1e-9);
  EXPECT_NEAR(r.PressureDrop, kCu15At10.PressureDrop, 1e-5);
}

TEST(SeriesRun, TheInchCatalogueUnderColebrookTakesTheRoughnessOfPvc) {
  TRun run;
  run.Friction = TFrictionLaw::Colebrook;
  TRunSection half;
  half.NominalSize = 0.5;
  half.FlowRate = 0.5 * 3.14159265358979323846 * 15.26 * 15.26 / 4000; // 0.5 m/s
  half.Length = 1;
  run.Sections = {half};
  const TRunResult result = ComputeRun(run);
  EXPECT_EQ(result.Series[0].Name, "PVC");
  EXPECT_NEAR(result.Sections[0].PressureDrop, 297, 0.5);
  run.Friction.reset();
  EXPECT_NEAR(ComputeRun(run).Sections[0].PressureDrop, 215, 0.5);
}

TEST(SeriesRun, AutoPicksTheSmallestSizeOfTheSeriesWithinTheLimits) {
  TRun run;
  run.MaxVelocity = 1.5;
  TRunSection section = Section("a", "Cu", "", 0.57, 1);
  section.IsAutoSize = true;
  run.Sections = {section};
  const TRunResult result = ComputeRun(run);
  const TSectionResult &r = result.Sections[0];
  EXPECT_EQ(result.Series[0].Sizes[r.Size].Key, "28x1.5"); // 22x1 gives 1.81 m/s
  EXPECT_EQ(r.NominalSize, 0);
  EXPECT_LE(r.Velocity, 1.5);
}

TEST(SeriesRun, TheRunsOwnSeriesAndZeta) {
  TRun run;
  run.PipeSeries["maker"] = {0.0015, {{"25", 20}, {"20", 16}}};
  run.FittingZeta[FittingIndex(TFittingKind::TeeBranch)] = 2.5;
  TRunSection section = Section("a", "maker", "", 0.57, 10);
  section.NominalSize = 20; // "size": 20 in a file
  section.Fittings[FittingIndex(TFittingKind::TeeBranch)] = 1;
  section.Kv = 4;
  run.Sections = {section};
  const TRunResult result = ComputeRun(run);
  const TSectionResult &r = result.Sections[0];
  EXPECT_EQ(r.Diameter, 16);
  EXPECT_EQ(r.KFittings, 2.5);
  // kv: 100 kPa (Q / kv)² for water of 1,000 kg/m³, here of 999.7.
  const double ratio = 3.6 * 0.57 / 4;
  EXPECT_NEAR(r.DeviceLoss, 100 * ratio * ratio * 999.7015402 / 1000, 1e-7);
}

// A cold run's heater section carries the hot water of every outlet that
// draws some, summed before the method; the hot run counts the hot flows.
TEST(SeriesRun, TheHeaterCarriesTheHotWaterAndTheHotRunCountsIt) {
  TRun cold;
  cold.Series = "PP-R S3.2";
  cold.Sections = {Section("main", "", "32x4.4", 0, 5), Section("heater", "", "20x2.8", 0, 2),
                   Section("bath", "", "20x2.8", 0, 6)};
  cold.Sections[1].From = cold.Sections[2].From = "main";
  cold.Sections[1].IsHeater = true;
  cold.Sections[2].Outlets = {{"shower", 1}, {"basin", 1}, {"wc_cistern", 1}};
  const TRunResult coldResult = ComputeRun(cold);
  EXPECT_DOUBLE_EQ(coldResult.Sections[2].FlowRate, 0.15 + 0.07 + 0.13);
  EXPECT_DOUBLE_EQ(coldResult.Sections[1].FlowRate, 0.15 + 0.07);
  EXPECT_DOUBLE_EQ(coldResult.Sections[0].FlowRate, 0.15 + 0.07 + 0.13 + 0.15 + 0.07);

  TRun hot = cold;
  hot.Water = TWaterKind::Hot;
  hot.Sections = {Section("riser", "", "20x2.8", 0, 8)};
  hot.Sections[0].Outlets = {{"shower", 1}, {"basin", 2}, {"wc_cistern", 1}};
  const TRunResult hotResult = ComputeRun(hot);
  EXPECT_EQ(hotResult.Water.Temperature, 60);
  EXPECT_DOUBLE_EQ(hotResult.Sections[0].FlowRate, 0.15 + 2 * 0.07);
  // A run's kind that says "hot": false draws none.
  hot.OutletKinds["basin"].IsHot = false;
  EXPECT_DOUBLE_EQ(ComputeRun(hot).Sections[0].FlowRate, 0.15);
}

// Just above 0.2 l/s DIN's formula gives less than a branch of 0.2 l/s:
// the main keeps the branch's flow.
TEST(SeriesRun, AFoundFlowIsNeverBelowThatOfASectionItFeeds) {
  TRun run;
  run.FlowMethod = TFlowMethod::Din1988300;
  run.Building = TBuilding::Residential;
  run.Series = "PP-R S3.2";
  run.OutletKinds["drip"] = {0.01, 50, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
  run.Sections = {Section("main", "", "25x3.5", 0, 5), Section("a", "", "20x2.8", 0, 2),
                  Section("b", "", "20x2.8", 0, 2)};
  run.Sections[1].From = run.Sections[2].From = "main";
  run.Sections[1].Outlets = {{"basin", 1}, {"wc_cistern", 1}};
  run.Sections[2].Outlets = {{"drip", 1}};
  const TRunResult result = ComputeRun(run);
  EXPECT_EQ(result.Sections[1].FlowSource, TFlowSource::SmallSum);
  EXPECT_DOUBLE_EQ(result.Sections[1].FlowRate, 0.2);
  EXPECT_EQ(result.Sections[0].FlowSource, TFlowSource::FedSection);
  EXPECT_DOUBLE_EQ(result.Sections[0].FlowRate, 0.2);
}

} // namespace

namespace {

TRunProblem ProblemOf(const std::string &json) {
  TRun run;
  TRunProblem problem;
  if (!ReadJsonRun(json, run, problem))
    return problem;
  EXPECT_FALSE(CheckRun(run, problem)) << json;
  return problem;
}

TEST(SeriesRun, RefusalsNameTheSectionTheSeriesAndWhat) {
  const std::pair<const char *, const char *> cases[] = {
      {R"({"series": "PP-R S9", "sections": [{"size": "20x3.4", "q": 1, "length": 1}]})",
       "run: series names no built-in series nor one of pipe_series: \"PP-R S9\""},
      {R"({"sections": [{"series": "PP-R S2.5", "size": "20x2.8", "q": 1, "length": 1}]})",
       "section 1: size must be a size of the series \"PP-R S2.5\" (16x2.7, 20x3.4, 25x4.2, "
       "32x5.4, 40x6.7, 50x8.3, 63x10.5, 75x12.5, 90x15, 110x18.3) or \"auto\", got \"20x2.8\""},
      {R"({"friction": "catalogue", "sections": [{"series": "Cu", "size": "15x1", "q": 1,
          "length": 1}]})",
       "section 1: friction \"catalogue\" is the law of the inch catalogue alone, not of the "
       "series \"Cu\"; take \"colebrook\""},
      {R"({"water": "hot", "sections": [{"series": "PVC-U PN16", "size": "20x1.5", "q": 1,
          "length": 1}]})",
       "section 1: the series \"PVC-U PN16\" is rated to 45 °C, below the water's 60 °C"},
      {R"({"temperature": 30, "sections": [{"size": 1, "q": 1, "length": 1}]})",
       "run: temperature needs friction \"colebrook\": the catalogue law is for water at 20 °C"},
      {R"({"friction": "colebrook", "temperature": 99, "sections": [{"size": 1, "q": 1,
          "length": 1}]})",
       "run: temperature must be between 5 and 95 °C, got 99"},
      {R"({"flow_method": "simultaneity", "outlet_table": "csn_75_5455", "sections": [{"size": 1,
          "length": 1, "outlets": {"basin": 2}}]})",
       "run: outlet_kinds.basin.phi must be given"},
      {R"({"flow_method": "pn_92_b_01706", "building": "nursing_home", "sections": [{"size": 1,
          "q": 1, "length": 1}]})",
       "run: building \"nursing_home\" has no constants in pn_92_b_01706"},
      {R"({"water": "hot", "friction": "colebrook", "sections": [{"size": 1, "q": 1,
          "length": 1, "heater": true}]})",
       "section 1: heater marks the section that feeds the water heater in a run of cold water"},
      {R"({"water": "lukewarm", "sections": []})",
       "run: water must be \"cold\" or \"hot\", got \"lukewarm\""},
      {R"({"pipe_series": {"PVC": {"roughness": 0, "sizes": {"a": 10}}}, "sections": []})",
       "run: pipe_series \"PVC\" is named as a built-in series"},
      {R"({"pipe_series": {"own": {"roughness": 11, "sizes": {"a": 10}}}, "sections": []})",
       "run: pipe_series.own.roughness must be between 0 and 10 mm, got 11"},
      {R"({"pipe_series": {"own": {"roughness": 0, "sizes": {"a": 0.5}}}, "sections": []})",
       "run: pipe_series.own.sizes must be between 1 and 2000 mm, got 0.5"},
  };
  for (const auto &[json, text] : cases) {
    SCOPED_TRACE(json);
    EXPECT_EQ(ProblemText(ProblemOf(json)), text);
  }
}

TEST(SeriesRun, EveryNewMemberReadsBackAsWritten) {
  const std::string json = R"({"series": "PP-R S3.2", "friction": "colebrook",
    "temperature": 12, "outlet_table": "csn_75_5455", "flow_method": "sqrt_sum_squares",
    "fitting_zeta": {"tee_branch": 1.5},
    "pipe_series": {"maker": {"roughness": 0.004, "sizes": {"26x3": 20, "16x2": 12}}},
    "outlet_kinds": {"basin": {"q_hot": 0.1}, "sink": {"q_cold": 0.2, "p_min": 50,
      "hot": false}},
    "sections": [{"label": "a", "size": "25x3.5", "length": 3, "heater": true, "q": 1},
                 {"label": "b", "series": "maker", "size": "16x2", "length": 2,
                  "outlets": {"basin": 1, "sink": 1}}]})";
  TRun run;
  TRunProblem problem;
  ASSERT_TRUE(ReadJsonRun(json, run, problem)) << ProblemText(problem);
  EXPECT_EQ(run.Series, "PP-R S3.2");
  EXPECT_EQ(run.Temperature, 12);
  EXPECT_TRUE(run.Sections[0].IsHeater);
  EXPECT_EQ(run.Sections[1].SizeKey, "16x2");
  EXPECT_EQ(run.OutletKinds["sink"].FlowRate, 0.2);
  EXPECT_EQ(run.OutletKinds["sink"].IsHot, false);
  ASSERT_TRUE(CheckRun(run, problem)) << ProblemText(problem);
  TRun back;
  ASSERT_TRUE(ReadJsonRun(WriteJsonRun(run), back, problem)) << ProblemText(problem);
  EXPECT_EQ(back, run);
  const TRunResult result = ComputeRun(run);
  EXPECT_EQ(result.Water.Temperature, 12);
  EXPECT_EQ(result.Series[1].Sizes[0].Key, "16x2"); // ascending whatever the file's order
  // ČSN's basin at 0.2 and the run's sink at 0.2: √(0.2² + 0.2²).
  EXPECT_NEAR(result.Sections[1].FlowRate, std::sqrt(0.08), 1e-15);
}

} // namespace

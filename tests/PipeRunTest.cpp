#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <thread>

#include "Calculate.h"
#include "ControlWord.h"
#include "FlowState.h"
#include "PipeRun.h"
#include "RunCheck.h"
#include "WorkedRun.h"

namespace {

// The worked run computed apart from the code, with mpmath at 50 digits from
// the decimal inputs: tests/run_expected.py prints these rows.
struct TExpectedSection {
  double Nominal, Diameter, Velocity, PressureDrop, KFittings, FrictionLoss, LocalLoss, DeviceLoss,
      StaticLoss, Loss, PressureAfter;
  bool IsOverVelocity, IsOverPressureDrop;
};

const TExpectedSection kExpectedSections[] = {
    {2.5, 67.87, 0.88451336313514554, 109.45883096744586, 3.474, 4.6520003161164492,
     1.356519937236677, 0.0, 0.0, 6.0085202533531262, 293.99147974664687, false, false},
    {1.5, 33.1, 1.7431926662797383, 885.40002308384183, 3.753, 10.624800277006102,
     6.4502081974066762, 0.0, 93.974381088, 111.04938956241278, 182.9420901842341, false, true},
    {1.25, 34.53, 2.3493062970022231, 1464.9168479423981, 2.552, 4.687733913415674,
     7.0298737478142016, 77.7264, 0.0, 89.444007661229876, 93.49808252300422, true, true},
    {1, 26.14, 1.3975270270191465, 773.49011060746132, 9.476, 19.956044853672502,
     9.2370448641891525, 0.0, -44.050491135, -14.857401417138346, 108.35548394014257, false, true},
};

struct TExpectedTotals {
  double Length, FrictionLoss, LocalLoss, DeviceLoss, StaticLoss, Loss, RequiredSupply, EndPressure;
  bool IsOk;
};

const TExpectedTotals kExpectedTotals = {
    83.5,         39.920579360210727, 24.073646746646707, 77.7264,
    49.923889953, 191.64451605985743, 341.64451605985743, 108.35548394014257,
    false};

void ExpectClose(double actual, double expected, const char *what) {
  if (expected == 0)
    EXPECT_EQ(actual, 0) << what;
  else
    EXPECT_NEAR(actual, expected, std::abs(expected) * 1e-12) << what;
}

TEST(PipeRun, WorkedRunAgreesWithAnIndependentComputation) {
  const TRunResult result = ComputeRun(worked::Run());
  ASSERT_EQ(result.Sections.size(), std::size(kExpectedSections));
  for (std::size_t i = 0; i < result.Sections.size(); ++i) {
    SCOPED_TRACE("section " + std::to_string(i + 1));
    const TSectionResult &r = result.Sections[i];
    const TExpectedSection &e = kExpectedSections[i];
    EXPECT_EQ(r.NominalSize, e.Nominal);
    EXPECT_FALSE(r.IsAutoSizeOverLimits);
    ExpectClose(r.Diameter, e.Diameter, "diameter");
    ExpectClose(r.Velocity, e.Velocity, "velocity");
    ExpectClose(r.PressureDrop, e.PressureDrop, "pressure drop");
    ExpectClose(r.KFittings, e.KFittings, "k_fittings");
    ExpectClose(r.FrictionLoss, e.FrictionLoss, "friction loss");
    ExpectClose(r.LocalLoss, e.LocalLoss, "local loss");
    ExpectClose(r.DeviceLoss, e.DeviceLoss, "device loss");
    ExpectClose(r.StaticLoss, e.StaticLoss, "static loss");
    ExpectClose(r.Loss, e.Loss, "loss");
    ASSERT_TRUE(r.PressureAfter);
    ExpectClose(*r.PressureAfter, e.PressureAfter, "pressure after");
    EXPECT_EQ(r.IsOverVelocity, e.IsOverVelocity);
    EXPECT_EQ(r.IsOverPressureDrop, e.IsOverPressureDrop);
  }
  const TRunTotals &t = result.Totals;
  const TExpectedTotals &e = kExpectedTotals;
  ExpectClose(t.Length, e.Length, "length");
  ExpectClose(t.FrictionLoss, e.FrictionLoss, "friction loss");
  ExpectClose(t.LocalLoss, e.LocalLoss, "local loss");
  ExpectClose(t.DeviceLoss, e.DeviceLoss, "device loss");
  ExpectClose(t.StaticLoss, e.StaticLoss, "static loss");
  ExpectClose(t.Loss, e.Loss, "loss");
  ExpectClose(t.RequiredSupply, e.RequiredSupply, "required supply");
  ASSERT_TRUE(t.EndPressure);
  ExpectClose(*t.EndPressure, e.EndPressure, "end pressure");
  EXPECT_EQ(t.IsOk, e.IsOk);
  // The end of the run is where its last section leaves off.
  EXPECT_EQ(*t.EndPressure, *result.Sections.back().PressureAfter);
}

// d, v and R of a section are the calculator's for that size and the flow
// text as typed, to the last bit.
TEST(PipeRun, DiameterVelocityAndPressureDropAreTheCalculators) {
  const TRun run = worked::Run();
  const TRunResult result = ComputeRun(run);
  const char *const flowTexts[] = {"3.2", "1,5", "2.2", "0.75"};
  for (std::size_t i = 0; i < run.Sections.size(); ++i) {
    const TSectionResult &r = result.Sections[i];
    TFormTexts texts;
    texts.Edit2 = flowTexts[i];
    texts.ComboBox1 = NominalCaption(r.NominalSize) + " \"";
    texts.ComboBox2 = r.Type == TPipeType::CPVC ? "CPVC" : "PVC";
    SCOPED_TRACE(texts.ComboBox2 + " " + texts.ComboBox1 + " Q " + texts.Edit2);
    RunCalculation(texts);
    ASSERT_TRUE(CalculationSucceeded(texts));
    EXPECT_EQ(r.Diameter, FlowState.InnerDiameter);
    EXPECT_EQ(r.Velocity, FlowState.Velocity);
    EXPECT_EQ(r.PressureDrop, FlowState.PressureDrop);
  }
}

TRun AutoRun(const char *type, const char *q) {
  TRun run;
  TRunSection section = worked::Section("", type, "auto", q, "10", "");
  run.Sections = {section};
  return run;
}

TEST(PipeRun, AutoSizeTakesTheSmallestWithinTheLimitsElseTheLargestFlagged) {
  struct TCase {
    const char *Type, *Q;
    std::optional<double> MaxVelocity, MaxPressureDrop;
    double Nominal;
    bool IsOverLimits, IsOverVelocity, IsOverPressureDrop;
  };
  const TCase cases[] = {
      // v of 1 l/s: 3.16 m/s in 3/4", 1.86 in 1", 1.07 in 1 1/4".
      {"PVC", "1", 2.0, std::nullopt, 1, false, false, false},
      // R of 1 l/s: 1318 Pa/m in 1", 320 in 1 1/4".
      {"PVC", "1", std::nullopt, 500, 1.25, false, false, false},
      {"PVC", "1", 2.0, 300, 1.5, false, false, false},
      {"PVC", "200", 2.0, std::nullopt, 8, true, true, false},
      {"CPVC", "50", std::nullopt, 100, 4, true, true, true},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(std::string(c.Type) + " Q " + c.Q);
    TRun run = AutoRun(c.Type, c.Q);
    run.MaxVelocity = c.MaxVelocity;
    run.MaxPressureDrop = c.MaxPressureDrop;
    const TSectionResult r = ComputeRun(run).Sections[0];
    EXPECT_EQ(r.NominalSize, c.Nominal);
    EXPECT_EQ(r.IsAutoSizeOverLimits, c.IsOverLimits);
    EXPECT_EQ(r.IsOverVelocity, c.IsOverVelocity);
    EXPECT_EQ(r.IsOverPressureDrop, c.IsOverPressureDrop);
  }
}

TEST(PipeRun, WithoutAVelocityLimitTheCalculatorsWarningFlags) {
  TRun run;
  run.Sections = {worked::Section("", "", "1/2", "2", "1", "")}; // 10.94 m/s
  const TRunResult result = ComputeRun(run);
  EXPECT_TRUE(result.Sections[0].IsOverVelocity);
  EXPECT_FALSE(result.Sections[0].IsOverPressureDrop);
  EXPECT_FALSE(result.Sections[0].PressureAfter);
  EXPECT_FALSE(result.Totals.EndPressure);
  EXPECT_FALSE(result.Totals.IsOk);
}

TEST(PipeRun, EmptyRunNeedsTheResidualPressure) {
  TRun run;
  run.Supply = 200;
  run.Residual = 150;
  const TRunResult result = ComputeRun(run);
  EXPECT_TRUE(result.Sections.empty());
  EXPECT_EQ(result.Totals.Loss, 0);
  EXPECT_EQ(result.Totals.RequiredSupply, 150);
  EXPECT_EQ(result.Totals.EndPressure, 200);
  EXPECT_TRUE(result.Totals.IsOk);
}

TEST(PipeRun, LeavesTheCalculatorsStateAsItWas) {
  FlowState = TFlowState{};
  FlowState.SizeText = "3/4 ";
  FlowState.Velocity = 1.25;
  FlowState.HasVelocity = true;
  const TFlowState before = FlowState;
  ComputeRun(worked::Run());
  EXPECT_EQ(FlowState.SizeText, before.SizeText);
  EXPECT_EQ(FlowState.Velocity, before.Velocity);
  EXPECT_EQ(FlowState.InnerDiameter, before.InnerDiameter);
  EXPECT_EQ(FlowState.HasVelocity, before.HasVelocity);
  EXPECT_EQ(FlowState.HasFlowRate, before.HasFlowRate);
}

// A Windows thread may start at 53 bits; the run computes as at 64 there too.
TEST(PipeRun, ComputesAlikeInAThreadAtDoublePrecision) {
  const TRunResult expected = ComputeRun(worked::Run());
  TRunResult inThread;
  std::thread([&] {
    SetDoublePrecision();
    inThread = ComputeRun(worked::Run());
  }).join();
  EXPECT_TRUE(inThread == expected);
}

TEST(PipeRun, RefusesARunThatFailsItsCheck) {
  TRun run = worked::Run();
  run.Sections[2].NominalSize = 5;
  EXPECT_THROW(ComputeRun(run), std::invalid_argument);
}

TEST(PipeRun, BuiltInKIsTheTurbulentFrictionFactorTimesTheEquivalentLength) {
  EXPECT_EQ(BuiltInK(TFittingKind::Elbow90, 0.5), 0.027 * 30);
  EXPECT_EQ(BuiltInK(TFittingKind::GlobeValve, 8), 0.014 * 340);
  EXPECT_EQ(BuiltInK(TFittingKind::BallValve, 2.5), 0.018 * 3);
  TRun run;
  run.FittingK[FittingIndex(TFittingKind::GlobeValve)] = 6.5;
  EXPECT_EQ(FittingK(run, TFittingKind::GlobeValve, 8), 6.5);
  EXPECT_EQ(FittingK(run, TFittingKind::BallValve, 2.5), 0.018 * 3);
  EXPECT_THROW(BuiltInK(TFittingKind::Elbow90, 5), std::invalid_argument);
}

TEST(PipeRun, OfferedSizesAreTheCalculatorsLists) {
  for (double size : {0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 2.5, 3.0, 4.0}) {
    EXPECT_TRUE(IsOfferedSize(TPipeType::PVC, size)) << size;
    EXPECT_TRUE(IsOfferedSize(TPipeType::CPVC, size)) << size;
  }
  for (double size : {6.0, 8.0}) {
    EXPECT_TRUE(IsOfferedSize(TPipeType::PVC, size)) << size;
    EXPECT_FALSE(IsOfferedSize(TPipeType::CPVC, size)) << size;
  }
  for (double size : {0.0, 0.25, 5.0, 10.0, 1.5000000000000002})
    EXPECT_FALSE(IsOfferedSize(TPipeType::PVC, size)) << size;
}

} // namespace

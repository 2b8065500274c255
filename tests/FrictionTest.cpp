#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "Friction.h"
#include "SolveFlow.h"

namespace {

// λ as the Moody diagram and the tables printed from Colebrook–White give it
// (three or four digits), and the equation's root found to 20 digits by an
// independent solver (mpmath's findroot on 1/√λ).
TEST(Friction, ColebrookWhiteMeetsPublishedAndHighPrecisionValues) {
  struct TCase {
    double Reynolds, RelativeRoughness;
    double Published, Places; // the published λ and half a unit of its last digit
    long double Root;
  };
  const TCase cases[] = {
      {4000, 0, 0.0399, 5e-5, 0.039907014055634897922L}, // transitional, smooth
      {1e4, 0, 0.0309, 5e-5, 0.030882950353487690938L},  // smooth
      {1e5, 0, 0.0180, 5e-5, 0.017989773084273838003L},
      {1e6, 0, 0.0116, 5e-5, 0.011645040997991623494L},
      {1e7, 0, 0.0081, 5e-5, 0.008102669430874913252L},
      {1e8, 0, 0.0059, 5e-5, 0.0059404663516367614176L},
      {1e5, 1e-3, 0.0222, 5e-5, 0.022165459965379807166L}, // rough
      {1e6, 1e-4, 0.0134, 5e-5, 0.01343755804933637509L},
      {1e6, 1e-2, 0.0379, 5e-5, 0.03793027405225591826L}, // nearly fully rough
      {1e4, 0.05, 0.0737, 5e-5, 0.073714682259022164808L},
      {2320, 0, 0.0472, 5e-5, 0.047153493286048917916L}, // the laminar limit itself
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(testing::Message() << "Re " << c.Reynolds << " k/d " << c.RelativeRoughness);
    const long double lambda = FrictionFactor(c.Reynolds, c.RelativeRoughness);
    EXPECT_NEAR(static_cast<double>(lambda), c.Published, c.Places);
    EXPECT_NEAR(static_cast<double>(lambda / c.Root - 1), 0, 1e-17);
  }
}

TEST(Friction, BelowTheLaminarLimitLambdaIs64OverRe) {
  for (const double reynolds : {10.0, 1000.0, 2000.0, 2319.999}) {
    EXPECT_EQ(FrictionFactor(reynolds, 0.001), 64 / static_cast<long double>(reynolds));
  }
  // The step: laminar flow just below the limit loses far less than
  // turbulent flow at it.
  EXPECT_LT(FrictionFactor(2319.999, 0), 0.6 * FrictionFactor(2320, 0));
}

// Water at 10 °C, as DIN 1988-300 takes cold water.
const TWater kCold{10, 999.7015, 1.30629e-6};

TFlowResult Colebrook(double roughness, TFlowGiven given) {
  return SolveFlow({TFrictionLaw::Colebrook, roughness}, kCold, given);
}

TFlowGiven SizeAndVelocity(double d, double v) {
  TFlowGiven given;
  given.HasDiameter = given.HasVelocity = true;
  given.Values.Diameter = d;
  given.Values.Velocity = v;
  return given;
}

// 1/2 inch PVC at 0.5 m/s and 10 °C: 293 Pa/m smooth, 297 at k = 0.007 mm,
// against 215 by the catalogue law, as a checking engineer found them.
TEST(SolveFlowColebrook, HalfInchAtHalfAMetreASecond) {
  EXPECT_NEAR(Colebrook(0, SizeAndVelocity(15.26, 0.5)).Flow.PressureDrop, 293, 0.5);
  EXPECT_NEAR(Colebrook(0.007, SizeAndVelocity(15.26, 0.5)).Flow.PressureDrop, 297, 0.5);
  EXPECT_NEAR(SolveFlow({}, kCold, SizeAndVelocity(15.26, 0.5)).Flow.PressureDrop, 215, 0.5);
}

// Every inverse case gives back the size-and-flow case's numbers, on either
// side of the laminar step.
TEST(SolveFlowColebrook, InverseCasesAgreeWithTheDirectOne) {
  for (const double q : {0.01, 0.03, 0.2, 5.0}) {
    SCOPED_TRACE(q);
    TFlowGiven direct;
    direct.HasDiameter = direct.HasFlowRate = true;
    direct.Values.Diameter = 20.4;
    direct.Values.FlowRate = q;
    const TFlowQuantities f = Colebrook(0.007, direct).Flow;

    TFlowGiven flowAndDrop;
    flowAndDrop.HasFlowRate = flowAndDrop.HasPressureDrop = true;
    flowAndDrop.Values = f;
    EXPECT_NEAR(Colebrook(0.007, flowAndDrop).Flow.Diameter, 20.4, 1e-9);

    TFlowGiven sizeAndDrop;
    sizeAndDrop.HasDiameter = sizeAndDrop.HasPressureDrop = true;
    sizeAndDrop.Values = f;
    EXPECT_NEAR(Colebrook(0.007, sizeAndDrop).Flow.FlowRate, q, q * 1e-12);

    TFlowGiven flowAndVelocity;
    flowAndVelocity.HasFlowRate = flowAndVelocity.HasVelocity = true;
    flowAndVelocity.Values = f;
    EXPECT_NEAR(Colebrook(0.007, flowAndVelocity).Flow.PressureDrop, f.PressureDrop,
                f.PressureDrop * 1e-12);
  }
}

// At 0.05 l/s, Re = 4Q/(π d ν) falls to 2,320 at d = 21 mm: a pipe just
// smaller carries turbulent flow at a high R, one just larger laminar flow
// at a much lower R, and a pressure drop between the two has no diameter.
TEST(SolveFlowColebrook, NoDiameterInTheLaminarStep) {
  const double q = 0.05;
  const double dAtLimit = 4 * q / 1000 / (3.14159265358979 * 2320 * kCold.Viscosity) * 1000;
  TFlowGiven turbulent;
  turbulent.HasDiameter = turbulent.HasFlowRate = true;
  turbulent.Values.FlowRate = q;
  turbulent.Values.Diameter = dAtLimit * 0.999;
  TFlowGiven laminar = turbulent;
  laminar.Values.Diameter = dAtLimit * 1.001;
  const double high = Colebrook(0, turbulent).Flow.PressureDrop;
  const double low = Colebrook(0, laminar).Flow.PressureDrop;
  ASSERT_GT(high, 1.5 * low);

  TFlowGiven asked;
  asked.HasFlowRate = asked.HasPressureDrop = true;
  asked.Values.FlowRate = q;
  asked.Values.PressureDrop = std::sqrt(high * low);
  const TFlowResult none = Colebrook(0, asked);
  EXPECT_EQ(none.Outcome, TFlowOutcome::LaminarStep);
  EXPECT_EQ(none.Flow.Diameter, 0);
  asked.Values.PressureDrop = low;
  EXPECT_EQ(Colebrook(0, asked).Outcome, TFlowOutcome::Solved);
  EXPECT_GT(Colebrook(0, asked).Flow.Diameter, dAtLimit);
}

TEST(SolveFlowColebrook, RefusesAnythingButTwoGivenQuantities) {
  TFlowGiven three = SizeAndVelocity(20, 1);
  three.HasFlowRate = true;
  EXPECT_THROW(Colebrook(0, three), std::invalid_argument);
  TFlowGiven zero = SizeAndVelocity(20, 0);
  EXPECT_EQ(Colebrook(0, zero).Outcome, TFlowOutcome::NotAboveZero);
}

} // namespace

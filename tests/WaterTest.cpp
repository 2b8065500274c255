#include <gtest/gtest.h>

#include "Water.h"

namespace {

// The verification points the two formulations publish with themselves, to
// the digits they give.
TEST(Water, MeetsTheFormulationsOwnVerificationPoints) {
  // IAPWS-IF97, region 1: specific volumes, m³/kg.
  EXPECT_NEAR(1 / If97LiquidDensity(300, 3e6), 0.100215168e-2, 5e-12);
  EXPECT_NEAR(1 / If97LiquidDensity(300, 80e6), 0.971180894e-3, 5e-12);
  EXPECT_NEAR(1 / If97LiquidDensity(500, 3e6), 0.120241800e-2, 5e-12);
  // IAPWS 2008 viscosity without the critical enhancement, µPa s.
  EXPECT_NEAR(Iapws2008Viscosity(298.15, 998) * 1e6, 889.735100, 5e-7);
  EXPECT_NEAR(Iapws2008Viscosity(298.15, 1200) * 1e6, 1437.649467, 5e-7);
  EXPECT_NEAR(Iapws2008Viscosity(373.15, 1000) * 1e6, 307.883622, 5e-7);
}

// Water at the pressure of the atmosphere as the IAPWS formulations
// tabulate it (IAPWS-95 density, IAPWS 2008 viscosity): within 0.1 %.
TEST(Water, DensityAndViscosityWithinATenthOfAPercentOfIapws) {
  struct TCase {
    double Celsius, Density, DynamicViscosity; // kg/m³, mPa s
  };
  const TCase cases[] = {{5, 999.97, 1.5182},
                         {10, 999.70, 1.3059},
                         {20, 998.21, 1.0016},
                         {60, 983.20, 0.4660},
                         {90, 965.31, 0.3142}};
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Celsius);
    const TWater water = WaterAt(c.Celsius);
    EXPECT_EQ(water.Temperature, c.Celsius);
    EXPECT_NEAR(water.Density, c.Density, c.Density * 1e-3);
    const double kinematic = c.DynamicViscosity / 1000 / c.Density;
    EXPECT_NEAR(water.Viscosity, kinematic, kinematic * 1e-3);
  }
}

} // namespace

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Outlets.h"
#include "PipeRun.h"
#include "RunTree.h"
#include "RunWords.h"

namespace {

TOutletSums Sums(long double sum, long double largest) {
  TOutletSums sums;
  sums.FlowSum = sum;
  sums.LargestFlow = largest;
  return sums;
}

// DIN 1988-300, Table 3: V_S = a (ΣV_R)^b − c at ΣV_R = 1 and 10 l/s, worked
// by hand from the constants the standard prints; homes for seniors and
// assisted living take the residential constants, nursing homes their own.
TEST(Din1988300, EveryBuildingOfTheStandard) {
  struct TCase {
    TBuilding Building;
    const char *Term;
    double AtOne, AtTen;
  };
  const TCase cases[] = {
      {TBuilding::Residential, "Wohngebäude", 0.54, 1.48 * 1.5488166189 - 0.94},
      {TBuilding::SeniorHousing, "Seniorenheim, betreutes Wohnen", 0.54,
       1.48 * 1.5488166189 - 0.94},
      {TBuilding::NursingHome, "Pflegeheim", 0.48, 1.40 * 1.3803842646 - 0.92},
      {TBuilding::HospitalWard, "Bettenhaus im Krankenhaus", 0.57, 0.75 * 2.7542287033 - 0.18},
      {TBuilding::Hotel, "Hotel", 0.57, 0.70 * 3.0199517204 - 0.13},
      {TBuilding::School, "Schule", 0.53, 0.91 * 2.0417379447 - 0.38},
      {TBuilding::Office, "Verwaltungsgebäude", 0.53, 0.91 * 2.0417379447 - 0.38},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Term);
    EXPECT_TRUE(HasBuilding(TFlowMethod::Din1988300, c.Building));
    EXPECT_EQ(BuildingStandardWords(TFlowMethod::Din1988300, c.Building), c.Term);
    EXPECT_NEAR(
        static_cast<double>(DesignFlow(TFlowMethod::Din1988300, c.Building, Sums(1, 0.15)).Flow),
        c.AtOne, 1e-12);
    EXPECT_NEAR(
        static_cast<double>(DesignFlow(TFlowMethod::Din1988300, c.Building, Sums(10, 0.15)).Flow),
        c.AtTen, 1e-9);
  }
  EXPECT_FALSE(HasBuilding(TFlowMethod::Din1988300, TBuilding::DepartmentStore));
  TBuilding read = TBuilding::Residential;
  ASSERT_TRUE(FindBuilding("care_home", read));
  EXPECT_EQ(read, TBuilding::NursingHome);
  EXPECT_EQ(BuildingName(read), "nursing_home");
}

// At 0.2 l/s the sum itself; just above it the formula, which there gives
// less.
TEST(Din1988300, TheSumUpToTwoTenthsOfALitreASecond) {
  const TDesignFlow at =
      DesignFlow(TFlowMethod::Din1988300, TBuilding::Residential, Sums(0.2L, 0.07L));
  EXPECT_EQ(at.Source, TFlowSource::SmallSum);
  EXPECT_EQ(static_cast<double>(at.Flow), 0.2);
  const TDesignFlow above =
      DesignFlow(TFlowMethod::Din1988300, TBuilding::Residential, Sums(0.21L, 0.07L));
  EXPECT_EQ(above.Source, TFlowSource::Outlets);
  EXPECT_NEAR(static_cast<double>(above.Flow), 1.48 * 0.7433985 - 0.94, 1e-6);
  EXPECT_LT(above.Flow, 0.2L);
}

// The built-in tables: DIN's completed with its flush valves, ČSN 75 5455's
// and PN-92/B-01706's, each kind with its cold and hot q and least pressure.
TEST(OutletTables, KindsOfEachStandard) {
  struct TCase {
    TOutletTable Table;
    const char *Name;
    double Cold, Hot, LeastPressure;
  };
  const TCase cases[] = {
      {TOutletTable::Din1988300, "wc_flush_valve_15", 0.7, 0, 120},
      {TOutletTable::Din1988300, "wc_flush_valve_25", 1.0, 0, 40},
      {TOutletTable::Din1988300, "shower", 0.15, 0.15, 100},
      {TOutletTable::Din1988300, "wc_cistern", 0.13, 0, 50},
      {TOutletTable::Csn755455, "basin", 0.2, 0.2, 50},
      {TOutletTable::Csn755455, "bath", 0.3, 0.3, 50},
      {TOutletTable::Csn755455, "tap_20", 0.4, 0, 50},
      {TOutletTable::Csn755455, "wc_flush_valve", 1.2, 0, 120},
      {TOutletTable::Pn92B01706, "washing_machine", 0.25, 0, 100},
      {TOutletTable::Pn92B01706, "kitchen_sink", 0.07, 0.07, 100},
      {TOutletTable::Pn92B01706, "mixer_20", 0.3, 0.3, 100},
      {TOutletTable::Pn92B01706, "wc_flush_valve_25", 1.0, 0, 40},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(std::string(OutletTableName(c.Table)) + " " + c.Name);
    const TOutletKind *kind = FindTableOutletKind(c.Table, c.Name);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->FlowRate, c.Cold);
    EXPECT_EQ(kind->HotFlowRate, c.Hot);
    EXPECT_EQ(kind->LeastPressure, c.LeastPressure);
    EXPECT_NE(OutletKindWords(c.Name), c.Name); // a Czech name of its own
  }
  EXPECT_EQ(FindTableOutletKind(TOutletTable::Csn755455, "tap_25"), nullptr);
  EXPECT_EQ(DefaultOutletTable(TFlowMethod::SqrtSumSquares), std::nullopt);
  EXPECT_EQ(DefaultOutletTable(TFlowMethod::Pn92B01706), TOutletTable::Pn92B01706);
}

// PN-92/B-01706, 3.3: each building's two formulas meet at Σ q_n = 20 l/s
// (within 1 %, a check on the constants), and a flush valve in a home takes
// the second.
TEST(Pn92B01706, FormulasByBuildingAndRange) {
  struct TCase {
    TBuilding Building;
    double Sum, Largest, Flow;
  };
  const TCase cases[] = {
      {TBuilding::Residential, 1, 0.15, 0.542},
      {TBuilding::Residential, 2, 0.7, 1.7 * 1.1566882 - 0.7},
      {TBuilding::Residential, 40, 0.15, 1.7 * 2.1698644 - 0.7},
      {TBuilding::Office, 40, 0.15, 0.4 * 7.3301421 + 0.48},
      {TBuilding::Hotel, 4, 0.15, 0.698 * 2 - 0.12},
      {TBuilding::DepartmentStore, 40, 0.15, 4.3 * 2.7074235 - 6.65},
      {TBuilding::HospitalWard, 40, 0.15, 0.25 * 10.998640 + 1.25},
      {TBuilding::School, 1.2, 0.15, 1.2},
      {TBuilding::School, 40, 0.15, -22.5 / 6.3245553 + 11.5},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(testing::Message() << BuildingName(c.Building) << " " << c.Sum);
    EXPECT_NEAR(static_cast<double>(
                    DesignFlow(TFlowMethod::Pn92B01706, c.Building, Sums(c.Sum, c.Largest)).Flow),
                c.Flow, 2e-6);
  }
  for (const TBuilding building :
       {TBuilding::Residential, TBuilding::Office, TBuilding::Hotel, TBuilding::DepartmentStore,
        TBuilding::HospitalWard, TBuilding::School}) {
    SCOPED_TRACE(BuildingName(building));
    const TPnFormula below = PnFormula(building, 20, 0.15L);
    const TPnFormula above = PnFormula(building, 20.000001L, 0.15L);
    const auto at = [](const TPnFormula &f) {
      return static_cast<double>(f.A * std::pow(20.0L, f.B) + f.C);
    };
    EXPECT_NEAR(at(below), at(above), 0.01 * at(below));
  }
  EXPECT_FALSE(HasBuilding(TFlowMethod::Pn92B01706, TBuilding::NursingHome));
}

} // namespace

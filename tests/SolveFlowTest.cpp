#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ArithmeticError.h"
#include "FlowState.h"
#include "SolveFlow.h"

namespace {

constexpr double kNotGiven = -1; // a value that no given quantity has

// One call of the solver on a fresh state; unset quantities hold kNotGiven
// so that a case reading one that it should not shows in the result.
struct TGiven {
  bool CPVC = false;
  double Nominal = kNotGiven, R = kNotGiven, Q = kNotGiven, v = kNotGiven;
};

TFlowState Solve(const TGiven &g) {
  FlowState = TFlowState{};
  TFlowState &s = FlowState;
  s.InnerDiameter = kNotGiven;
  s.IsCPVC = g.CPVC;
  s.HasNominalSize = g.Nominal != kNotGiven;
  s.HasPressureDrop = g.R != kNotGiven;
  s.HasFlowRate = g.Q != kNotGiven;
  s.HasVelocity = g.v != kNotGiven;
  s.NominalSize = g.Nominal;
  s.PressureDrop = g.R;
  s.FlowRate = g.Q;
  s.Velocity = g.v;
  SolveFlow();
  return FlowState;
}

// Five significant digits, as the examples are given.
void ExpectNear5(double actual, double expected, const char *what) {
  EXPECT_NEAR(actual, expected, std::abs(expected) * 5e-5) << what;
}

struct TExample {
  TGiven Given;
  double d, R, Q, v;
  TPipeSize Lower, Upper;
};

TEST(SolveFlow, WorkedExamplesOfEveryCase) {
  const TExample examples[] = {
      {{false, 1, kNotGiven, 1, kNotGiven}, 26.14, 1317.8, 1, 1.8634, {}, {}},
      {{false, kNotGiven, 500, 1, kNotGiven}, 31.901, 500, 1, 1.2511, {1, 26.14}, {1.25, 34.53}},
      {{false, kNotGiven, kNotGiven, 0.1, 2}, 7.9788, 5961.5, 0.1, 2, {}, {0.5, 15.26}},
      {{false, kNotGiven, kNotGiven, 0.5, 2.5},
       15.958,
       4028.9,
       0.5,
       2.5,
       {0.5, 15.26},
       {0.75, 20.46}},
      {{false, 1, 500, kNotGiven, kNotGiven}, 26.14, 500, 0.59258, 1.1042, {}, {}},
      {{false, 1, kNotGiven, kNotGiven, 1.5}, 26.14, 881.80, 0.80499, 1.5, {}, {}},
      {{false, kNotGiven, 500, kNotGiven, 1.25},
       31.856,
       500,
       0.99628,
       1.25,
       {1, 26.14},
       {1.25, 34.53}},
      {{false, kNotGiven, 100, 10, kNotGiven}, 106.69, 100, 10, 1.1187, {4, 101.56}, {6, 153.22}},
      {{true, kNotGiven, 100, 10, kNotGiven}, 106.69, 100, 10, 1.1187, {4, 96.16}, {}},
      {{false, kNotGiven, 100, 60, kNotGiven}, 211.01, 100, 60, 1.7158, {8, 201.71}, {}},
      {{true, kNotGiven, 100, 30, kNotGiven}, 162.07, 100, 30, 1.4541, {4, 96.16}, {}},
      {{true, 1, kNotGiven, 1, kNotGiven}, 22.6, 2675.0, 1, 2.4928, {}, {}},
  };
  for (const TExample &e : examples) {
    const TGiven &g = e.Given;
    SCOPED_TRACE(testing::Message() << (g.CPVC ? "CPVC" : "PVC") << " nominal " << g.Nominal
                                    << " R " << g.R << " Q " << g.Q << " v " << g.v);
    const TFlowState s = Solve(g);
    ExpectNear5(s.InnerDiameter, e.d, "d");
    ExpectNear5(s.PressureDrop, e.R, "R");
    ExpectNear5(s.FlowRate, e.Q, "Q");
    ExpectNear5(s.Velocity, e.v, "v");
    EXPECT_EQ(s.LowerSize.Nominal, e.Lower.Nominal);
    EXPECT_EQ(s.LowerSize.Diameter, e.Lower.Diameter);
    EXPECT_EQ(s.UpperSize.Nominal, e.Upper.Nominal);
    EXPECT_EQ(s.UpperSize.Diameter, e.Upper.Diameter);
  }
}

// The results to the last bit, guarding the order of operations and the
// double stored between two formulas of one case. Each agrees with the exact
// formula evaluated in 200-bit arithmetic and rounded at the same stores.
TEST(SolveFlow, ResultsToTheLastBit) {
  struct TPinned {
    TGiven Given;
    double d, R, Q, v;
  };
  const TPinned pinned[] = {
      {{false, 1, kNotGiven, 1, kNotGiven}, 26.14, 0x1.49719ba9d7dfbp+10, 1, 0x1.dd05c665c3b37p+0},
      {{false, kNotGiven, 500, 1, kNotGiven}, 0x1.fe6b39eb4ffcp+4, 500, 1, 0x1.4048f77e2b32dp+0},
      {{false, kNotGiven, kNotGiven, 0.1, 2}, 0x1.fea5680c943e5p+2, 0x1.749746a6fba14p+12, 0.1, 2},
      {{false, 1, 500, kNotGiven, kNotGiven},
       26.14,
       500,
       0x1.2f66c4ce866fcp-1,
       0x1.1aacaa6c601d1p+0},
      {{false, 1, kNotGiven, kNotGiven, 1.5},
       26.14,
       0x1.b8e606d422609p+9,
       0x1.9c281781b6af3p-1,
       1.5},
      {{false, kNotGiven, 500, kNotGiven, 1.25},
       0x1.fdb1dd19d6e38p+4,
       500,
       0x1.fe1813f65fc3p-1,
       1.25},
  };
  for (const TPinned &p : pinned) {
    const TFlowState s = Solve(p.Given);
    EXPECT_EQ(s.InnerDiameter, p.d);
    EXPECT_EQ(s.PressureDrop, p.R);
    EXPECT_EQ(s.FlowRate, p.Q);
    EXPECT_EQ(s.Velocity, p.v);
  }
}

TEST(SolveFlow, LooksUpTheMaterialsDiameterForEveryNominalSize) {
  for (int row = 0; row < 11; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(Solve({false, PVCSizes[row].Nominal, kNotGiven, 1}).InnerDiameter,
              PVCSizes[row].Diameter);
    EXPECT_EQ(Solve({true, CPVCSizes[row].Nominal, kNotGiven, 1}).InnerDiameter,
              CPVCSizes[row].Diameter);
  }
  EXPECT_EQ(Solve({false, 0.5, kNotGiven, 1}).InnerDiameter, 15.26);
  EXPECT_EQ(Solve({true, 0.5, kNotGiven, 1}).InnerDiameter, 12.2);
}

// Case 3 computes d = sqrt(4000 Q / (pi v)), so Q = pi v d^2 / 4000 reaches any d.
TFlowState SolveForDiameter(bool cpvc, double d) {
  const double v = 1;
  return Solve({cpvc, kNotGiven, kNotGiven, 3.14159265358979323846 * v * d * d / 4000, v});
}

TEST(SolveFlow, BracketsAComputedDiameterWithTheRowsInUse) {
  struct TBracket {
    bool CPVC;
    double d;
    double Lower, Upper; // nominal sizes, 0 for empty
  };
  const TBracket cases[] = {
      {false, 10, 0, 0.5}, {false, 18, 0.5, 0.75}, {false, 180, 6, 8},
      {false, 250, 8, 0},  {true, 10, 0, 0.5},     {true, 80, 3, 4},
      {true, 100, 4, 0},   {true, 150, 4, 0},      {true, 300, 4, 0},
  };
  for (const TBracket &c : cases) {
    SCOPED_TRACE(testing::Message() << (c.CPVC ? "CPVC" : "PVC") << " d " << c.d);
    const TFlowState s = SolveForDiameter(c.CPVC, c.d);
    EXPECT_NEAR(s.InnerDiameter, c.d, 1e-9 * c.d);
    EXPECT_EQ(s.LowerSize.Nominal, c.Lower);
    EXPECT_EQ(s.UpperSize.Nominal, c.Upper);
  }
}

TEST(SolveFlow, ADiameterEqualToACatalogueDiameterIsNotBracketed) {
  for (bool cpvc : {false, true}) {
    const TSizeTable &table = cpvc ? CPVCSizes : PVCSizes;
    for (int row = 0; row < (cpvc ? 9 : 11); ++row) {
      SCOPED_TRACE(testing::Message() << cpvc << " row " << row);
      // Search Q so that case 3 lands exactly on the table's diameter.
      const double d = table[row].Diameter;
      double q = 3.14159265358979323846 * d * d / 4000;
      TFlowState s = Solve({cpvc, kNotGiven, kNotGiven, q, 1});
      for (int step = 0; step < 64 && s.InnerDiameter != d; ++step) {
        q = std::nextafter(q, s.InnerDiameter < d ? 1e9 : 0.0);
        s = Solve({cpvc, kNotGiven, kNotGiven, q, 1});
      }
      ASSERT_EQ(s.InnerDiameter, d);
      EXPECT_EQ(s.LowerSize.Nominal, 0);
      EXPECT_EQ(s.UpperSize.Nominal, 0);
    }
  }
}

TEST(SolveFlow, AFailedQuotientZeroesAllQuantities) {
  const TGiven failing[] = {
      {false, kNotGiven, 0, 1, kNotGiven},   // case 2
      {false, kNotGiven, -5, 1, kNotGiven},  // case 2
      {false, 1, 0, kNotGiven, kNotGiven},   // case 4
      {true, kNotGiven, -2, kNotGiven, 1.5}, // case 6
  };
  for (const TGiven &g : failing) {
    SCOPED_TRACE(testing::Message() << "nominal " << g.Nominal << " R " << g.R);
    const TFlowState s = Solve(g);
    EXPECT_EQ(s.InnerDiameter, 0);
    EXPECT_EQ(s.PressureDrop, 0);
    EXPECT_EQ(s.FlowRate, 0);
    EXPECT_EQ(s.Velocity, 0);
    EXPECT_EQ(s.LowerSize.Nominal, 0);
    EXPECT_EQ(s.UpperSize.Nominal, 0);
  }
}

TEST(SolveFlow, EmptiesTheSizesOfAnEarlierCall) {
  Solve({false, kNotGiven, 500, 1, kNotGiven});
  ASSERT_GT(FlowState.LowerSize.Nominal, 0);
  FlowState.HasPressureDrop = false;
  FlowState.HasNominalSize = true;
  FlowState.NominalSize = 2;
  SolveFlow();
  EXPECT_EQ(FlowState.InnerDiameter, 52.03);
  EXPECT_EQ(FlowState.LowerSize.Nominal, 0);
  EXPECT_EQ(FlowState.UpperSize.Nominal, 0);
}

TEST(SolveFlow, RaisesAnArithmeticErrorOutsideThePreconditions) {
  FlowState = TFlowState{};
  FlowState.HasFlowRate = FlowState.HasVelocity = true;
  FlowState.FlowRate = 0; // case 3: ln 0
  FlowState.Velocity = 1;
  EXPECT_THROW(SolveFlow(), EArithmeticError);
  FlowState.FlowRate = 1;
  FlowState.Velocity = 0; // division by zero
  EXPECT_THROW(SolveFlow(), EArithmeticError);
  FlowState.Velocity = 1; // and the next call works again
  EXPECT_NO_THROW(SolveFlow());
}

} // namespace

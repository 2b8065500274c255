#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "ArithmeticError.h"
#include "Calculate.h"
#include "ControlWord.h"
#include "FlowState.h"
#include "FormatQuantity.h"
#include "SolveFlow.h"

namespace {

const std::string kTwoItems = " Nejsou vyplněny dvě položky ( kromě typu trubky) ";

class CalculateTest : public testing::Test {
protected:
  void SetUp() override { FlowState = TFlowState{}; }

  static TFormTexts Inputs(std::string r, std::string q, std::string v, std::string size,
                           std::string type = "PVC") {
    TFormTexts t;
    t.Edit1 = r;
    t.Edit2 = q;
    t.Edit3 = v;
    t.ComboBox1 = size;
    t.ComboBox2 = type;
    return t;
  }

  static TFormTexts Run(TFormTexts t) {
    RunCalculation(t);
    return t;
  }
};

struct TLabels {
  std::string L16, L17, L18, L19, L24, L10, L23, L12, L11, L22, L21, L20;
};

void ExpectLabels(const TFormTexts &t, const TLabels &l) {
  EXPECT_EQ(t.Label16, l.L16);
  EXPECT_EQ(t.Label17, l.L17);
  EXPECT_EQ(t.Label18, l.L18);
  EXPECT_EQ(t.Label19, l.L19);
  EXPECT_EQ(t.Label24, l.L24);
  EXPECT_EQ(t.Label10, l.L10);
  EXPECT_EQ(t.Label23, l.L23);
  EXPECT_EQ(t.Label12, l.L12);
  EXPECT_EQ(t.Label11, l.L11);
  EXPECT_EQ(t.Label22, l.L22);
  EXPECT_EQ(t.Label21, l.L21);
  EXPECT_EQ(t.Label20, l.L20);
}

TEST_F(CalculateTest, WorkedExamples) {
  struct TExample {
    TFormTexts Inputs;
    TLabels Labels;
  };
  const TExample examples[] = {
      {Inputs("500", "1", "", "", "PVC"),
       {"31.9  mm", "500  Pa/mb", "1  l/s", "1.251  m/s", "", "PVC", " ", "1 \"", "26.14 mm",
        "1 1/4 \"", "34.53 mm", " "}},
      {Inputs("", "2", "", "1/2 \"", "PVC"),
       {"15.26  mm", "65260  Pa/mb", "2  l/s", "10.94  m/s", "Rychlost!", "PVC", "1/2 \"", " ", " ",
        " ", " ", " "}},
      {Inputs("100", "10", "", "", "CPVC"),
       {"106.7  mm", "100  Pa/mb", "10  l/s", "1.119  m/s", "", "CPVC", " ", "4 \"", "96.16 mm",
        " ", " ", " "}},
  };
  for (const TExample &e : examples) {
    SCOPED_TRACE("R " + e.Inputs.Edit1 + " Q " + e.Inputs.Edit2 + " size " + e.Inputs.ComboBox1);
    const TFormTexts t = Run(e.Inputs);
    ExpectLabels(t, e.Labels);
    EXPECT_EQ(t.Edit1, e.Inputs.Edit1);
    EXPECT_EQ(t.Edit2, e.Inputs.Edit2);
    EXPECT_EQ(t.Edit3, e.Inputs.Edit3);
    EXPECT_EQ(t.ComboBox1, e.Inputs.ComboBox1);
  }
}

TEST_F(CalculateTest, MovesValuesOutsideTheirBoundsToTheBound) {
  struct TCase {
    TFormTexts Inputs;
    std::string R, Q, v; // the input texts afterwards
  };
  const TCase cases[] = {
      {Inputs("0.5", "2", "", ""), "1", "2", ""},
      {Inputs("100", "20000", "", ""), "100", "10000", ""},
      {Inputs("", "1", "3", ""), "", "1", "2.5"},
      {Inputs("0", " ", "", ""), "1", "0.01", ""},
      {Inputs("", "0", "0", ""), "", "0.01", "0.0001"},
      {Inputs("100000", "", "2.5", ""), "100000", "", "2.5"},
      {Inputs("200000", "", "1/5000000", ""), "100000", "", "0.0001"},
      {Inputs("100000,0", "", "2,5", ""), "100000,0", "", "2,5"},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE("R \"" + c.Inputs.Edit1 + "\" Q \"" + c.Inputs.Edit2 + "\" v \"" + c.Inputs.Edit3 +
                 "\"");
    const TFormTexts t = Run(c.Inputs);
    EXPECT_EQ(t.Edit1, c.R);
    EXPECT_EQ(t.Edit2, c.Q);
    EXPECT_EQ(t.Edit3, c.v);
    EXPECT_EQ(t.Label20, " ") << "two quantities are given, the solver runs";
  }
  EXPECT_EQ(FlowState.PressureDrop, 100000);
  EXPECT_EQ(FlowState.Velocity, 2.5);
}

TEST_F(CalculateTest, ReadsTheNominalSize) {
  struct TCase {
    std::string Size, Type;
    std::string SizeAfter; // the size box afterwards
    std::string Caption;   // Label23
  };
  const TCase cases[] = {
      {"1 1/2 \"", "PVC", "1 1/2 \"", "1 1/2 \""},
      {"1/2", "PVC", "1/2", "1/2 \""},
      {"0.5", "PVC", "0.5", "1/2 \""},
      {"3/4 \"", "PVC", "3/4 \"", "3/4 \""},
      {"1 1/4 \"", "PVC", "1 1/4 \"", "1 1/4 \""},
      {"2 1/2 \"", "PVC", "2 1/2 \"", "2 1/2 \""},
      {"4 \"", "PVC", "4 \"", "4 \""},
      {"8\"", "PVC", "8\"", "8 \""},
      {"6", "CPVC", "6", "6 \""},
      {"8", "CPVC", "8", "8 \""},
      {"2,0", "PVC", "2,0", "2 \""},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE("size \"" + c.Size + "\" " + c.Type);
    const TFormTexts t = Run(Inputs("", "1", "", c.Size, c.Type));
    EXPECT_EQ(t.ComboBox1, c.SizeAfter);
    EXPECT_EQ(t.Label23, c.Caption);
    EXPECT_EQ(t.Label12, " ");
    EXPECT_EQ(t.Label11, " ");
    EXPECT_EQ(t.Label22, " ");
    EXPECT_EQ(t.Label21, " ");
  }
}

// The texts of the catalogue rows are made once: every row, given or as the
// size just below or above a computed diameter, must show the caption and
// the diameter that the formatter writes for it.
TEST_F(CalculateTest, ShowsEveryCatalogueRowAsTheFormatterWritesIt) {
  for (const bool cpvc : {false, true}) {
    const TSizeTable &table = SizesOf(cpvc);
    const std::string type = cpvc ? "CPVC" : "PVC";
    const auto caption = [](const TPipeSize &row) { return NominalCaption(row.Nominal) + " \""; };
    const auto diameter = [](const TPipeSize &row) { return FormatQuantity(row.Diameter) + " mm"; };
    for (const TPipeSize &row : table) {
      SCOPED_TRACE(type + " given " + caption(row));
      EXPECT_EQ(Run(Inputs("", "1", "", caption(row), type)).Label23, caption(row));
    }
    for (int i = 0; i + 1 < RowsInUse(cpvc); ++i) {
      SCOPED_TRACE(type + " between " + caption(table[i]) + " and " + caption(table[i + 1]));
      // Q for a diameter halfway between the rows at 1 m/s.
      const double d = (table[i].Diameter + table[i + 1].Diameter) / 2;
      const TFormTexts t =
          Run(Inputs("", std::to_string(3.14159265 * d * d / 4000), "1", "", type));
      EXPECT_EQ(t.Label12, caption(table[i]));
      EXPECT_EQ(t.Label11, diameter(table[i]));
      EXPECT_EQ(t.Label22, caption(table[i + 1]));
      EXPECT_EQ(t.Label21, diameter(table[i + 1]));
    }
  }
}

TEST_F(CalculateTest, EmptiesInputsThatAreNotQuantities) {
  struct TCase {
    TFormTexts Inputs;
    TFormTexts After; // only the inputs are compared
    std::string Message;
  };
  const TCase cases[] = {
      {Inputs("abc", "1", "", ""), Inputs("", "1", "", ""), kTwoItems},
      {Inputs("", "1", "", "5"), Inputs("", "1", "", ""), kTwoItems},
      {Inputs("100", "1", "", "10"), Inputs("100", "1", "", ""), " "},
      {Inputs("100", "1", "", "1 \"\""), Inputs("100", "1", "", ""), " "},
      {Inputs("100", "1", "1e3", "\"1\""), Inputs("100", "1", "", ""), " "},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE("R \"" + c.Inputs.Edit1 + "\" v \"" + c.Inputs.Edit3 + "\" size \"" +
                 c.Inputs.ComboBox1 + "\"");
    const TFormTexts t = Run(c.Inputs);
    EXPECT_EQ(t.Edit1, c.After.Edit1);
    EXPECT_EQ(t.Edit2, c.After.Edit2);
    EXPECT_EQ(t.Edit3, c.After.Edit3);
    EXPECT_EQ(t.ComboBox1, c.After.ComboBox1);
    EXPECT_EQ(t.Label20, c.Message);
  }
  // A size that is no catalogue size: R and Q alone, and the bracketing shows.
  const TFormTexts t = Run(Inputs("100", "10", "", "10"));
  EXPECT_EQ(t.Label12, "4 \"");
  EXPECT_EQ(t.Label22, "6 \"");
}

TEST_F(CalculateTest, ReportsInputErrorsAndClearsTheResults) {
  struct TCase {
    TFormTexts Inputs;
    std::string Message;
  };
  const TCase cases[] = {
      {Inputs("100", "1", "", "2 \""), kTwoItems},
      {Inputs("", "", "", ""), kTwoItems},
      {Inputs("100", "", "", ""), kTwoItems},
      {Inputs("100", "1", "1", "2"), kTwoItems},
      {Inputs("100", "1", "", "", "pvc"), "źle wybrany typ"},
      {Inputs("100", "1", "", "", "PVC "), "źle wybrany typ"},
      {Inputs("100", "1", "", "", ""), "źle wybrany typ"},
      {Inputs("100", "1", "1", "", ""), "źle wybrany typ"},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE("type \"" + c.Inputs.ComboBox2 + "\"");
    TFormTexts t = c.Inputs;
    t.Label16 = "31.9  mm"; // from an earlier run
    t.Label24 = "Rychlost!";
    RunCalculation(t);
    ExpectLabels(t, {" ", " ", " ", " ", " ", " ", " ", " ", " ", " ", " ", c.Message});
    EXPECT_FALSE(CalculationSucceeded(t));
    EXPECT_FALSE(FlowState.IsCPVC);
  }
  // Inputs are still bounded when the run ends with an input error.
  const TFormTexts t = Run(Inputs("0.5", "20000", "3", ""));
  EXPECT_EQ(t.Edit1, "1");
  EXPECT_EQ(t.Edit2, "10000");
  EXPECT_EQ(t.Edit3, "2.5");
}

TEST_F(CalculateTest, WarnsOnlyAboveFiveMetresPerSecond) {
  const TFormTexts fast = Run(Inputs("", "2", "", "1/2 \""));
  EXPECT_EQ(fast.Label24, "Rychlost!");
  // 5 m/s in the 1/2" pipe is Q = pi * 5 * 15.26^2 / 4000 = 0.91442 l/s.
  // Both sides of it show as 5 m/s; only the one above warns.
  TFormTexts t = Run(Inputs("", "0.9144", "", "1/2 \""));
  EXPECT_EQ(t.Label19, "5  m/s");
  EXPECT_EQ(t.Label24, "");
  t = Run(Inputs("", "0.9145", "", "1/2 \""));
  EXPECT_EQ(t.Label19, "5  m/s");
  EXPECT_EQ(t.Label24, "Rychlost!");
  // A given velocity is at most 2.5 and never warns.
  t = Run(Inputs("100000", "", "2.5", ""));
  EXPECT_EQ(t.Label24, "");
}

TEST_F(CalculateTest, ShowsOnlyTheSizesTheSolverFound) {
  // d below the smallest PVC size: only the size above.
  TFormTexts t = Run(Inputs("", "0.1", "2", ""));
  EXPECT_EQ(t.Label12, " ");
  EXPECT_EQ(t.Label11, " ");
  EXPECT_EQ(t.Label22, "1/2 \"");
  EXPECT_EQ(t.Label21, "15.26 mm");
  // d above the largest PVC size: only the size below.
  t = Run(Inputs("100", "60", "", ""));
  EXPECT_EQ(t.Label12, "8 \"");
  EXPECT_EQ(t.Label11, "201.7 mm");
  EXPECT_EQ(t.Label22, " ");
  EXPECT_EQ(t.Label21, " ");
}

TEST_F(CalculateTest, ExtremeInputPairsFormatAsPlainDecimals) {
  TFormTexts t = Run(Inputs("100000", "", "0.0001", ""));
  EXPECT_EQ(t.Label20, " ");
  EXPECT_EQ(t.Label16.substr(0, 8), "0.000000");
  EXPECT_EQ(t.Label18.substr(0, 22), "0.00000000000000000000");
  t = Run(Inputs("", "10000", "0.0001", ""));
  EXPECT_EQ(t.Label17.substr(0, 11), "0.000000000");
  EXPECT_EQ(t.Label16, "356800  mm");
}

TEST_F(CalculateTest, AnArithmeticErrorKeepsTheTextsWrittenBeforeIt) {
  // The calculate command cannot pass a zero velocity; a solver call that
  // sees one after the command read it shows the error path.
  TFormTexts t = Inputs("", "1", "0", "");
  t.Label16 = "old";
  RunCalculation(t);
  ASSERT_EQ(t.Edit3, "0.0001");
  FlowState.Velocity = 0;
  FlowState.HasFlowRate = FlowState.HasVelocity = true;
  EXPECT_THROW(SolveFlow(), EArithmeticError);
}

TEST_F(CalculateTest, NominalCaptions) {
  const std::pair<double, std::string> cases[] = {
      {0.5, "1/2"},   {0.75, "3/4"}, {1, "1"}, {1.25, "1 1/4"}, {1.5, "1 1/2"}, {2, "2"},
      {2.5, "2 1/2"}, {3, "3"},      {4, "4"}, {6, "6"},        {8, "8"},
  };
  for (const auto &[size, caption] : cases)
    EXPECT_EQ(NominalCaption(size), caption) << size;
}

// The texts and the exact numbers of one run.
struct TOutcome {
  TFormTexts Texts;
  double d, R, Q, v;
  bool operator==(const TOutcome &) const = default;
};

std::vector<TOutcome> RunAll(const std::vector<TFormTexts> &inputs) {
  std::vector<TOutcome> outcomes;
  for (TFormTexts t : inputs) {
    FlowState = TFlowState{};
    RunCalculation(t);
    const TFlowState &s = FlowState;
    outcomes.push_back({t, s.InnerDiameter, s.PressureDrop, s.FlowRate, s.Velocity});
  }
  return outcomes;
}

// A Windows thread may start with 53-bit precision; the command must compute
// as at 64 bits there too and leave the thread's setting as it found it.
TEST_F(CalculateTest, ComputesAlikeInAThreadAtDoublePrecision) {
  const std::vector<TFormTexts> inputs = {
      Inputs("", "1", "", "1 \""),
      Inputs("500", "1", "", ""),
      Inputs("", "0.1", "2", ""),
      Inputs("", "1 1/3", "1.7", ""),
      Inputs("500", "", "", "1 \""),
      Inputs("", "", "1.5", "1 \""),
      Inputs("500", "", "1.25", ""),
      Inputs("123.4", "7 5/9", "", "", "CPVC"),
      Inputs("77,7", "", "0.33", "", "CPVC"),
      Inputs("", "0.0123", "", "3/4 \"", "CPVC"),
  };
  const std::vector<TOutcome> expected = RunAll(inputs);
  std::vector<TOutcome> inThread;
  std::uint16_t wordAfter = 0;
  std::thread([&] {
    SetDoublePrecision();
    inThread = RunAll(inputs);
    wordAfter = ControlWord();
  }).join();
  EXPECT_EQ(wordAfter & kPrecisionField, kPrecision53);
  ASSERT_EQ(inThread.size(), expected.size());
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    SCOPED_TRACE("R \"" + inputs[i].Edit1 + "\" Q \"" + inputs[i].Edit2 + "\" v \"" +
                 inputs[i].Edit3 + "\" size \"" + inputs[i].ComboBox1 + "\"");
    EXPECT_TRUE(inThread[i] == expected[i]) << inThread[i].Texts.Label16 << " d " << inThread[i].d;
  }
}

} // namespace

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "ParseQuantity.h"
#include "PipeRun.h"
#include "RunCheck.h"
#include "RunMembers.h"
#include "RunNumber.h"
#include "RunWords.h"
#include "WorkedRun.h"

namespace {

TEST(RunNumber, ReadsAsTheCalculatorAndOtherDecimalsCorrectlyRounded) {
  struct TCase {
    const char *Text;
    bool IsNumber;
    double Value;
  };
  const TCase cases[] = {
      {"1.5", true, 1.5},    {"1,5", true, 1.5},   {" 1 1/2 ", true, 1.5},   {"3/4", true, 0.75},
      {".5", true, 0.5},     {"-4.5", true, -4.5}, {"-4,5", true, -4.5},     {"1e3", true, 1000},
      {"1,5e3", true, 1500}, {" -0 ", true, 0},    {"2.5E-3", true, 0.0025}, {"", false, 0},
      {"abc", false, 0},     {"1.5.2", false, 0},  {"inf", false, 0},        {"nan", false, 0},
      {"1e400", false, 0},   {"0x10", false, 0},   {"+1", false, 0},         {"1 e3", false, 0},
      {"1,5,2", false, 0},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(std::string("\"") + c.Text + "\"");
    double value = 99;
    ASSERT_EQ(ReadRunNumber(c.Text, value), c.IsNumber);
    if (!c.IsNumber)
      continue;
    EXPECT_EQ(value, c.Value);
    EXPECT_FALSE(std::signbit(value) && value == 0);
  }
  // The calculator's reading wins where it takes the text.
  double window = 0, run = 0;
  bool ok = false;
  ParseQuantity("0.30000000000000004", window, ok);
  ASSERT_TRUE(ok && ReadRunNumber("0.30000000000000004", run));
  EXPECT_EQ(run, window);
}

// Any finite double, from its bits.
double RandomDouble(std::mt19937_64 &random) {
  for (;;) {
    const std::uint64_t bits = random();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    if (std::isfinite(value))
      return value;
  }
}

// Every finite double comes back from its text, also those whose shortest
// decimal the calculator reads one unit off.
TEST(RunNumber, TextReadsBackAsTheSameDouble) {
  std::mt19937_64 random(20240917);
  std::uniform_real_distribution<double> decimals(0, 10000);
  int misread = 0;
  for (int i = 0; i < 200000; ++i) {
    const double value = i % 2 ? decimals(random) : RandomDouble(random);
    const std::string text = RunNumberText(value);
    double back = 0;
    ASSERT_TRUE(ReadRunNumber(text, back)) << text;
    ASSERT_EQ(back, value) << text;
    misread +=
        std::abs(value) >= 1e-6 && std::abs(value) < 1e15 && text.find('e') != std::string::npos;
  }
  EXPECT_GT(misread, 0) << "no case where the calculator misreads a shortest decimal";
  for (double value : {5e-324, 1.7976931348623157e308, -1e-300}) {
    double back = 0;
    EXPECT_TRUE(ReadRunNumber(RunNumberText(value), back) && back == value) << value;
  }
  EXPECT_EQ(RunNumberText(1e6), "1000000");
  EXPECT_EQ(RunNumberText(-0.0), "0");
  EXPECT_EQ(RunNumberText(0.001), "0.001");
  EXPECT_EQ(RunNumberText(-4.5), "-4.5");
  EXPECT_EQ(RunNumberText(1e-7), "1e-07");
  // The calculator reads "2868.160035175649" as the double below this one.
  EXPECT_EQ(RunNumberText(2868.160035175649), "2.868160035175649e+03");
}

// Results keep the calculator's four digits, and stay short below 1e-6,
// where the calculator would write hundreds of zeros.
TEST(RunWords, AShownQuantityStaysShortAtAnySize) {
  const std::pair<double, const char *> cases[] = {{0, "0"},
                                                   {341.64451605985744, "341.6"},
                                                   {0.000001, "0.000001"},
                                                   {2e-7, "2e-07"},
                                                   {1.3179e-300, "1.318e-300"},
                                                   {-2.5e-9, "-2.5e-09"},
                                                   {9.99996e-7, "1e-06"},
                                                   {5e-324, "4.941e-324"}};
  for (const auto &[value, text] : cases)
    EXPECT_EQ(ShownQuantity(value), text) << value;
}

TEST(RunMembers, ASetterRefusesABadTextAndLeavesTheSectionAsItWas) {
  struct TCase {
    TRunMember Member;
    std::string Text;
    const char *Reason;
  };
  const TCase cases[] = {
      {TRunMember::FlowRate, "20000", "q must be between 0.01 and 10000 l/s, got 20000"},
      {TRunMember::FlowRate, "abc", "q must be a number between 0.01 and 10000 l/s, got \"abc\""},
      {TRunMember::Label, std::string(201, 'x'), "label must be at most 200 characters, got 201"},
      {TRunMember::Length, "-1", "length must be between 0 and 100000 m, got -1"},
      {TRunMember::Size, " ", "size must be given"},
      {TRunMember::Type, "pvc", "type must be \"PVC\" or \"CPVC\", got \"pvc\""},
      {TRunMember::Kv, "0", "kv must be between 0.001 and 1000000 m³/h, got 0"},
      {TRunMember::Zeta, "-0,5", "zeta must be between 0 and 10000, got -0,5"},
      {TRunMember::Extra, "-2", "extra must be between 0 and 100000 kPa, got -2"},
      {TRunMember::Rise, "1e5", "rise must be between -10000 and 10000 m, got 1e5"},
  };
  const TRunSection before = worked::Run().Sections[1];
  for (const TCase &c : cases) {
    SCOPED_TRACE(std::string(MemberName(c.Member)) + " \"" + c.Text + "\"");
    TRunSection section = before;
    TRunProblem problem;
    EXPECT_FALSE(SetSectionMember(section, c.Member, c.Text, problem));
    EXPECT_EQ(ProblemReason(problem), c.Reason);
    EXPECT_EQ(problem.Place, TProblemPlace::Section);
    EXPECT_EQ(section, before);
  }
  TRunSection section = before;
  TRunProblem problem;
  // A size that is no number may be a series' key: the run's check refuses
  // it in the inch catalogue.
  ASSERT_TRUE(SetSectionMember(section, TRunMember::Size, "1 1/2 in", problem));
  TRun run = worked::Run();
  run.Sections[1] = section;
  EXPECT_FALSE(CheckRun(run, problem));
  EXPECT_EQ(ProblemText(problem),
            "section 2 \"stoupačka\": size must be a size in inches or \"auto\", got \"1 1/2 in\"");
  section = before;
  EXPECT_FALSE(SetFittingCount(section, TFittingKind::TeeRun, "1.5", problem));
  EXPECT_EQ(ProblemReason(problem), "fittings.tee_run must be a whole number, got 1.5");
  EXPECT_FALSE(SetFittingCount(section, TFittingKind::TeeRun, "-1", problem));
  EXPECT_EQ(ProblemReason(problem), "fittings.tee_run must be between 0 and 10000, got -1");
  EXPECT_EQ(section, before);
}

TEST(RunMembers, BlankTextsGiveDefaultsOrEmptyOptionals) {
  TRunSection section = worked::Run().Sections[2];
  TRunProblem problem;
  for (TRunMember member : {TRunMember::Label, TRunMember::Type, TRunMember::Rise, TRunMember::Zeta,
                            TRunMember::Kv, TRunMember::Extra, TRunMember::FlowRate})
    ASSERT_TRUE(SetSectionMember(section, member, "  ", problem)) << MemberName(member);
  EXPECT_TRUE(section.Label.empty());
  EXPECT_EQ(section.FlowRate, 0) << "q not given: the outlets give it";
  EXPECT_FALSE(section.Type);
  EXPECT_FALSE(section.Kv);
  EXPECT_EQ(section.Zeta + section.Extra + section.Rise, 0);

  TRun run = worked::Run();
  for (TRunMember member :
       {TRunMember::Name, TRunMember::Type, TRunMember::Supply, TRunMember::Residual,
        TRunMember::MaxVelocity, TRunMember::MaxPressureDrop})
    ASSERT_TRUE(SetRunMember(run, member, "", problem)) << MemberName(member);
  ASSERT_TRUE(SetFittingK(run, TFittingKind::TeeBranch, "", problem));
  EXPECT_TRUE(run.Name.empty());
  EXPECT_EQ(run.Type, TPipeType::PVC);
  EXPECT_FALSE(run.Supply || run.MaxVelocity || run.MaxPressureDrop);
  EXPECT_EQ(run.Residual, 0);
  EXPECT_FALSE(run.FittingK[FittingIndex(TFittingKind::TeeBranch)]);
}

// What a table shows in a cell, its setter reads back unchanged.
TEST(RunMembers, MemberTextsReadBack) {
  const TRun run = worked::Run();
  for (const TRunSection &section : run.Sections)
    for (TRunMember member : {TRunMember::Label, TRunMember::Type, TRunMember::Size,
                              TRunMember::FlowRate, TRunMember::Length, TRunMember::Rise,
                              TRunMember::Zeta, TRunMember::Kv, TRunMember::Extra}) {
      TRunSection copy;
      TRunProblem problem;
      copy = section;
      ASSERT_TRUE(SetSectionMember(copy, member, SectionMemberText(section, member), problem));
      EXPECT_EQ(copy, section) << MemberName(member);
    }
  EXPECT_EQ(SectionMemberText(run.Sections[0], TRunMember::Size), "auto");
  EXPECT_EQ(SectionMemberText(run.Sections[1], TRunMember::Size), "1.5");
  EXPECT_EQ(SectionMemberText(run.Sections[0], TRunMember::Kv), "");
  EXPECT_EQ(RunMemberText(run, TRunMember::MaxPressureDrop), "350");
  EXPECT_EQ(RunMemberText(run, TRunMember::Type), "PVC");
}

TEST(RunCheck, NamesTheFirstProblemWithItsPlace) {
  struct TCase {
    const char *Name;
    void (*Change)(TRun &);
    const char *Text;
  };
  const TCase cases[] = {
      {"size off the CPVC list", [](TRun &r) { r.Sections[1].NominalSize = 6; },
       "section 2 \"stoupačka\": size must be a CPVC size from 1/2 to 4 inch or \"auto\", got 6"},
      {"run type makes a size unoffered",
       [](TRun &r) {
         r.Type = TPipeType::CPVC;
         r.Sections[2].NominalSize = 8;
       },
       "section 3 \"vodoměr\": size must be a CPVC size from 1/2 to 4 inch or \"auto\", got 8"},
      {"auto without a limit",
       [](TRun &r) {
         r.MaxVelocity.reset();
         r.MaxPressureDrop.reset();
       },
       "section 1 \"přívod\": size \"auto\" needs max_v or max_r"},
      {"a limit out of range", [](TRun &r) { r.MaxVelocity = 0; },
       "run: max_v must be between 0.01 and 100 m/s, got 0"},
      {"a replaced K out of range",
       [](TRun &r) { r.FittingK[FittingIndex(TFittingKind::GateValve)] = -1; },
       "run: fitting_k.gate_valve must be between 0 and 10000, got -1"},
      {"a count out of range",
       [](TRun &r) { r.Sections[3].Fittings[FittingIndex(TFittingKind::Elbow45)] = -2; },
       "section 4 \"spád\": fittings.elbow_45 must be between 0 and 10000, got -2"},
      {"an unlabelled section",
       [](TRun &r) {
         r.Sections[3].Label.clear();
         r.Sections[3].FlowRate = 0.001;
       },
       "section 4: q must be between 0.01 and 10000 l/s, got 0.001"},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Name);
    TRun run = worked::Run();
    TRunProblem problem;
    ASSERT_TRUE(CheckRun(run, problem)) << ProblemText(problem);
    c.Change(run);
    ASSERT_FALSE(CheckRun(run, problem));
    EXPECT_EQ(ProblemText(problem), c.Text);
  }
}

} // namespace

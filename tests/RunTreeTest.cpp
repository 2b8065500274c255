// Runs that branch and take their flows from their outlets. Expected flows
// were worked apart from the code with mpmath at 40 digits from the decimal
// constants; sizes by hand from the catalogue diameters at max_v 2 m/s.

#include <gtest/gtest.h>

#include <set>

#include "PipeRun.h"
#include "RunCheck.h"
#include "RunFile.h"
#include "RunWords.h"
#include "WorkedRun.h"

namespace {

TRun ReadOrFail(std::string_view json) {
  TRun run;
  TRunProblem problem;
  EXPECT_TRUE(ReadJsonRun(json, run, problem)) << ProblemText(problem);
  return run;
}

TOutletSums Sums(long double sum, long double largest, long double squares = 0,
                 long double weighted = 0) {
  TOutletSums sums;
  sums.FlowSum = sum;
  sums.LargestFlow = largest;
  sums.SquareSum = squares;
  sums.WeightedSum = weighted;
  return sums;
}

// A small building: the service pipe, a riser with two flats, a garden with
// a continuous sprinkler, and a cellar tap with its q given.
constexpr std::string_view kBuilding = R"({
  "supply": 250, "residual": 80, "max_v": 2,
  "flow_method": "din_1988_300", "building": "residential",
  "outlet_kinds": {"sprinkler": {"q": 0.1, "p_min": 20, "continuous": true}},
  "sections": [
    {"label": "přípojka", "size": "auto", "length": 10},
    {"label": "stoupačka", "size": "auto", "length": 6, "rise": 6},
    {"label": "byt 1", "from": "stoupačka", "size": "auto", "length": 4,
     "outlets": {"basin": 2, "shower": 1, "wc_cistern": 1}},
    {"label": "byt 2", "from": "stoupačka", "size": "auto", "q": 0.2, "length": 5,
     "outlets": {"shower": 3}},
    {"label": "zahrada", "from": "přípojka", "size": "auto", "length": 20,
     "outlets": {"tap_15": 1, "sprinkler": 1}},
    {"label": "sklep", "from": "přípojka", "size": 0.5, "q": 0.05, "length": 3, "rise": -3}
  ]})";

} // namespace

TEST(FlowMethod, EachMethodWithinItsBounds) {
  struct TCase {
    const char *Name;
    TFlowMethod Method;
    std::optional<TBuilding> Building;
    TOutletSums Sums;
    double Flow;
    TFlowSource Source;
  };
  const TCase cases[] = {
      {"DIN residential at 1.0 l/s", TFlowMethod::Din1988300, TBuilding::Residential, Sums(1, 0.3),
       0.54, TFlowSource::Outlets},
      {"a single flush valve keeps its own q", TFlowMethod::Din1988300, TBuilding::Residential,
       Sums(1, 1), 1, TFlowSource::LargestOutlet},
      {"PN home with a flush valve alone: its own q, not above", TFlowMethod::Pn92B01706,
       TBuilding::Residential, Sums(0.7L, 0.7L), 0.7, TFlowSource::OutletSum},
      {"PN home at 1 l/s of small outlets", TFlowMethod::Pn92B01706, TBuilding::Residential,
       Sums(1, 0.15L), 0.542, TFlowSource::Outlets},
      {"DIN takes the sum itself up to 0.2 l/s", TFlowMethod::Din1988300, TBuilding::Residential,
       Sums(0.2L, 0.07L), 0.2, TFlowSource::SmallSum},
      {"two basins: their sum, not the formula's 0.0787", TFlowMethod::Din1988300,
       TBuilding::Residential, Sums(0.14L, 0.07L), 0.14, TFlowSource::SmallSum},
      {"DIN hospital ward at 2.5 l/s", TFlowMethod::Din1988300, TBuilding::HospitalWard,
       Sums(2.5, 0.3), 0.9424186317328221, TFlowSource::Outlets},
      {"DIN nursing home at 1 l/s", TFlowMethod::Din1988300, TBuilding::NursingHome, Sums(1, 0.3),
       0.48, TFlowSource::Outlets},
      {"DIN school at 3 l/s", TFlowMethod::Din1988300, TBuilding::School, Sums(3, 0.5),
       0.8992310177502465, TFlowSource::Outlets},
      {"sum", TFlowMethod::Sum, std::nullopt, Sums(2.5, 1), 2.5, TFlowSource::Outlets},
      {"square root of 4 × 0.07² + 2 × 0.15²", TFlowMethod::SqrtSumSquares, std::nullopt,
       Sums(0.58L, 0.15L, 0.0646L), 0.2541653005427767, TFlowSource::Outlets},
      {"simultaneity below the largest outlet", TFlowMethod::Simultaneity, std::nullopt,
       Sums(1, 1, 1, 0.3L), 1, TFlowSource::LargestOutlet},
      {"no outlets", TFlowMethod::Din1988300, TBuilding::Residential, Sums(0, 0), 0,
       TFlowSource::Outlets},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Name);
    const TDesignFlow flow = DesignFlow(c.Method, c.Building, c.Sums);
    EXPECT_DOUBLE_EQ(static_cast<double>(flow.Flow), c.Flow);
    EXPECT_EQ(flow.Source, c.Source);
  }
}

TEST(RunTree, SmallBuildingWorkedByHand) {
  const TRun run = ReadOrFail(kBuilding);
  const TRunResult result = ComputeRun(run);
  struct TExpected {
    double Flow, OutletSum, Continuous, Size;
    TFlowSource Source;
    bool IsGivenBelow;
    std::optional<std::size_t> Start;
  };
  const TExpected expected[] = {
      // D(0.72) + 0.2 (byt 2 stops the walk) + 0.1 (sprinkler) + 0.05 (sklep)
      {0.8004484417157085, 0.72, 0.35, 1, TFlowSource::Outlets, false, std::nullopt},
      {0.5151021703557672, 0.42, 0.2, 0.75, TFlowSource::Outlets, false, 0},
      {0.3151021703557672, 0.42, 0, 0.5, TFlowSource::Outlets, false, 1},
      // its three showers would call for 0.3317 l/s
      {0.2, 0.45, 0, 0.5, TFlowSource::Given, true, 1},
      // D(tap_15) = 0.2374 is raised to its own 0.3; the sprinkler adds 0.1
      {0.4, 0.3, 0.1, 0.75, TFlowSource::LargestOutlet, false, 0},
      {0.05, 0, 0, 0.5, TFlowSource::Given, false, 0},
  };
  ASSERT_EQ(result.Sections.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(run.Sections[i].Label);
    const TSectionResult &r = result.Sections[i];
    const TExpected &e = expected[i];
    EXPECT_DOUBLE_EQ(r.FlowRate, e.Flow);
    EXPECT_DOUBLE_EQ(r.OutletFlowSum, e.OutletSum);
    EXPECT_DOUBLE_EQ(r.ContinuousFlow, e.Continuous);
    EXPECT_EQ(r.NominalSize, e.Size);
    EXPECT_EQ(r.FlowSource, e.Source);
    EXPECT_EQ(r.IsGivenBelowOutlets, e.IsGivenBelow);
    EXPECT_EQ(r.Start, e.Start);
  }

  // Ends in file order with their least pressures; each needs the losses
  // along its own path.
  const std::vector<std::vector<std::size_t>> paths = {{0, 1, 2}, {0, 1, 3}, {0, 4}, {0, 5}};
  const double least[] = {100, 100, 50, 80};
  ASSERT_EQ(result.Ends.size(), paths.size());
  for (std::size_t e = 0; e < paths.size(); ++e) {
    SCOPED_TRACE(e);
    const TRunEnd &end = result.Ends[e];
    EXPECT_EQ(end.Section, paths[e].back());
    EXPECT_EQ(end.LeastPressure, least[e]);
    long double loss = 0;
    for (const std::size_t i : paths[e])
      loss += result.Sections[i].Loss;
    EXPECT_EQ(end.RequiredSupply, static_cast<double>(loss + least[e]));
    EXPECT_EQ(end.Pressure, static_cast<double>(250 - loss));
    EXPECT_EQ(end.IsShort, *end.Pressure < least[e]);
  }
  // The first flat is highest and farthest: it needs the most.
  EXPECT_EQ(result.CriticalEnd, 0U);
  EXPECT_EQ(result.Totals.RequiredSupply, result.Ends[0].RequiredSupply);
  EXPECT_EQ(result.Totals.EndPressure, result.Ends[0].Pressure);
  EXPECT_FALSE(result.HighPoint);
  const bool onPath[] = {true, true, true, false, false, false};
  for (std::size_t i = 0; i < std::size(onPath); ++i)
    EXPECT_EQ(result.Sections[i].IsOnCriticalPath, onPath[i]) << i;
  EXPECT_EQ(result.Totals.Loss,
            static_cast<double>(static_cast<long double>(result.Sections[0].Loss) +
                                result.Sections[1].Loss + result.Sections[2].Loss));
  EXPECT_EQ(result.Totals.Length, 48);
}

TEST(RunTree, VerdictNamesEachShortEnd) {
  TRun run = ReadOrFail(kBuilding);
  const TRunResult enough = ComputeRun(run);
  // Just what the critical end needs: every end has its least pressure.
  run.Supply = enough.Totals.RequiredSupply;
  EXPECT_EQ(VerdictWords(run, ComputeRun(run)), "trasa vyhovuje");
  // Short by 5 kPa at both flats, which share the riser.
  run.Supply = enough.Ends[1].RequiredSupply - 5;
  const TRunResult shortRun = ComputeRun(run);
  EXPECT_TRUE(shortRun.Ends[0].IsShort);
  EXPECT_TRUE(shortRun.Ends[1].IsShort);
  EXPECT_FALSE(shortRun.Ends[2].IsShort);
  EXPECT_FALSE(shortRun.Totals.IsOk);
  const std::string verdict = VerdictWords(run, shortRun);
  EXPECT_TRUE(verdict.starts_with("trasa nevyhovuje: na konci úseku 3 \"byt 1\" chybí "))
      << verdict;
  EXPECT_NE(verdict.find("; na konci úseku 4 \"byt 2\" chybí 5  kPa"), std::string::npos)
      << verdict;
  EXPECT_EQ(verdict.find("zahrada"), std::string::npos) << verdict;
}

TEST(RunTree, HighPointBeforeAFallSetsTheSupply) {
  const TRun run = ReadOrFail(R"({"sections": [
    {"label": "nahoru", "size": 1, "q": 0.5, "length": 1, "rise": 10},
    {"label": "dolů", "size": 1, "q": 0.5, "length": 1, "rise": -12}]})");
  const TRunResult result = ComputeRun(run);
  ASSERT_EQ(result.Ends.size(), 1U);
  EXPECT_LT(result.Ends[0].RequiredSupply, result.Sections[0].Loss);
  EXPECT_EQ(result.HighPoint, 0U);
  EXPECT_EQ(result.Totals.RequiredSupply, result.Sections[0].Loss);
  EXPECT_NE(NoteWords(run, result).find("vysoký bod na konci úseku 1 \"nahoru\""),
            std::string::npos);
}

// A chain written with "from" everywhere, and with per-section limits equal
// to the run's, is the same run to the last bit.
TEST(RunTree, AChainWithFromIsTheChainWithout) {
  const TRun chain = worked::Run();
  TRun withFrom = chain;
  for (std::size_t i = 1; i < withFrom.Sections.size(); ++i) {
    withFrom.Sections[i].From = withFrom.Sections[i - 1].Label;
    withFrom.Sections[i].MaxVelocity = chain.MaxVelocity;
    withFrom.Sections[i].MaxPressureDrop = chain.MaxPressureDrop;
  }
  EXPECT_EQ(ComputeRun(withFrom), ComputeRun(chain));
}

TEST(RunTree, SectionLimitsReplaceTheRuns) {
  TRun run = ReadOrFail(R"({"max_v": 2, "sections": [
    {"label": "a", "size": "auto", "q": 0.5, "length": 1},
    {"label": "b", "size": "auto", "q": 0.5, "length": 1, "max_v": 4},
    {"label": "c", "size": 0.5, "q": 0.5, "length": 1, "max_r": 100}]})");
  const TRunResult result = ComputeRun(run);
  EXPECT_EQ(result.Sections[0].NominalSize, 0.75); // 2.73 m/s at 1/2"
  EXPECT_EQ(result.Sections[1].NominalSize, 0.5);
  EXPECT_FALSE(result.Sections[1].IsOverVelocity);
  EXPECT_TRUE(result.Sections[2].IsOverVelocity);
  EXPECT_TRUE(result.Sections[2].IsOverPressureDrop);
}

TEST(RunTree, RefusalsNameThePlaceAndWhat) {
  const auto run = [](const std::string &runMembers, const std::string &second) {
    return R"({)" + runMembers + R"("sections": [{"label": "a", "size": 1, "q": 1, "length": 1},
      {"label": "b", "size": 1, "length": 1, )" +
           second + "}]}";
  };
  struct TCase {
    std::string Json, Problem;
  };
  const TCase cases[] = {
      {run("", R"("from": "c", "q": 1)"), "section 2 \"b\": from names no earlier section: \"c\""},
      {run("", R"("from": "b", "q": 1)"), "section 2 \"b\": from names no earlier section: \"b\""},
      {R"({"sections": [{"size": 1, "q": 1, "length": 1},
          {"label": "b", "from": "1", "size": 1, "q": 1, "length": 1}]})",
       "section 1: a run whose sections start from others needs a label on every section"},
      {R"({"sections": [{"label": "a", "size": 1, "q": 1, "length": 1},
          {"label": "a", "from": "a", "size": 1, "q": 1, "length": 1}]})",
       "section 2 \"a\": label \"a\" is given to an earlier section too"},
      {run("", R"("outlets": {"basn": 1})"),
       "section 2 \"b\": unknown outlet kind \"basn\" in outlets"},
      {run(R"("flow_method": "sqrt_sum_squares", )", R"("outlets": {"basin": 1})"),
       "section 2 \"b\": unknown outlet kind \"basin\" in outlets"},
      {run(R"("outlet_kinds": {"mycka": {"p_min": 50}}, )", R"("outlets": {"mycka": 1})"),
       "run: outlet_kinds.mycka.q must be given"},
      {run(R"("outlet_kinds": {"elbow_90": {"q": 1, "p_min": 50}}, )", R"("q": 1)"),
       "run: outlet kind \"elbow_90\" is named as a member or fitting kind"},
      {run(R"("outlet_kinds": {"rise": {"q": 1, "p_min": 50}}, )", R"("q": 1)"),
       "run: outlet kind \"rise\" is named as a member or fitting kind"},
      {run(R"("outlet_kinds": {"basin": {"phi": 0}}, )", R"("q": 1)"),
       "run: outlet_kinds.basin.phi must be above 0 and at most 1, got 0"},
      {run(R"("outlet_kinds": {"basin": {"continuous": 1}}, )", R"("q": 1)"),
       "run: outlet_kinds.basin.continuous must be true or false"},
      {run(R"("outlet_kinds": {"basin": {"q": 0}}, )", R"("q": 1)"),
       "run: outlet_kinds.basin.q must be between 0.01 and 10000 l/s, got 0"},
      {run("", R"("outlets": {"basin": 10001})"),
       "section 2 \"b\": outlets.basin must be between 0 and 10000, got 10001"},
      {run("", R"("outlets": {"basin": 1.5})"),
       "section 2 \"b\": outlets.basin must be a whole number, got 1.5"},
      {run("", R"("outlets": {"basin": 0})"),
       "section 2 \"b\": q must be given, or outlets at the section's end or below it"},
      {run("", R"("outlets": {"tap_25": 10000, "basin": 1})"),
       "section 2 \"b\": the flow found from the outlets must be at most 10000 l/s, got 10000.07"},
      {run(R"("flow_method": "din_1988_300", )", R"("q": 1)"), "run: building must be given"},
      {run(R"("flow_method": "din", )", R"("q": 1)"),
       "run: flow_method must be \"sum\", \"din_1988_300\", \"sqrt_sum_squares\", "
       "\"simultaneity\" or \"pn_92_b_01706\", got \"din\""},
      {run(R"("building": "flat", )", R"("q": 1)"),
       "run: building must be \"residential\", \"senior_housing\", \"nursing_home\", "
       "\"hospital_ward\", \"hotel\", \"school\", \"office\" or \"department_store\", got "
       "\"flat\""},
      {run("", R"("q": 1, "max_v": 0)"),
       "section 2 \"b\": max_v must be between 0.01 and 100 m/s, got 0"},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Json);
    TRun read;
    TRunProblem problem;
    const bool isOk = ReadJsonRun(c.Json, read, problem) && CheckRun(read, problem);
    EXPECT_FALSE(isOk);
    EXPECT_EQ(ProblemText(problem), c.Problem);
  }
}

TEST(RunTree, WrittenTreeReadsBackEqualAndCsvGivesTheSame) {
  const TRun run = ReadOrFail(kBuilding);
  const std::string json = WriteJsonRun(run);
  EXPECT_EQ(ReadOrFail(json), run) << json;

  TRun csv;
  TRunProblem problem;
  ASSERT_TRUE(ReadCsvRun("label;from;size;q;length;rise;basin;shower;max_v\n"
                         "přípojka;;auto;;10;;0;;\n"
                         "byt;přípojka;auto;;4;1,5;2;1;4\n",
                         csv, problem))
      << ProblemText(problem);
  ASSERT_EQ(csv.Sections.size(), 2U);
  EXPECT_EQ(csv.Sections[1].From, "přípojka");
  EXPECT_EQ(csv.Sections[1].Outlets, (std::vector<TOutletCount>{{"basin", 2}, {"shower", 1}}));
  EXPECT_TRUE(csv.Sections[0].Outlets.empty()) << "a count of 0 is no outlet";
  EXPECT_EQ(csv.Sections[1].MaxVelocity, 4);
  EXPECT_EQ(csv.Sections[1].FlowRate, 0);
}

// The windows and the sheet name every built-in kind in Czech, each by its
// own words, never by a run file's name; a run's own kind keeps its name.
TEST(RunTree, EveryBuiltInOutletKindHasItsOwnCzechWord) {
  std::set<std::string_view> words;
  for (const TOutletKind &kind : BuiltInOutletKinds) {
    SCOPED_TRACE(kind.Name);
    EXPECT_EQ(OutletKindWords(kind.Name).find('_'), std::string_view::npos);
    EXPECT_TRUE(words.insert(OutletKindWords(kind.Name)).second);
  }
  EXPECT_EQ(OutletKindWords("postřikovač"), "postřikovač");
}

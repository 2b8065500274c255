// The design window's core on a run that branches and takes its flows from
// its outlets: the start, outlets and flow cells, the ends, and the edits
// that keep the tree whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "DesignDocument.h"
#include "DesignRun.h"
#include "DesignWords.h"
#include "HouseRun.h"
#include "RunBranches.h"
#include "RunFile.h"
#include "WorkedRun.h"

namespace {

TRun House() {
  TRun run;
  TRunProblem problem;
  EXPECT_TRUE(ReadJsonRun(kHouseRun, run, problem)) << ProblemText(problem);
  return run;
}

// Each section's start by label, "" for the supply: what a tree edit keeps.
std::map<std::string, std::string> StartsByLabel(const TDesignDocument &document) {
  std::map<std::string, std::string> starts;
  for (std::size_t i = 0; i < document.RowCount(); ++i) {
    const std::optional<std::size_t> start = document.Result().Sections[i].Start;
    starts[document.Run().Sections[i].Label] =
        start ? document.Run().Sections[*start].Label : std::string();
  }
  return starts;
}

class DesignTree : public testing::Test {
protected:
  void SetUp() override { Document.ResetRun(House()); }

  // An edit that succeeds as one step of the history, which takes it back.
  void ExpectOneStep(bool done) {
    ASSERT_TRUE(done) << (Document.Refusal() ? Document.Refusal()->Reason : "");
    EXPECT_EQ(Document.History().Count(), 1u);
    EXPECT_EQ(Document.Result(), ComputeDesignRun(Document.Run(), DesignTreeOf(Document.Run())));
    const TRun after = Document.Run();
    Document.Undo();
    EXPECT_EQ(Document.Run(), House());
    Document.Redo();
    EXPECT_EQ(Document.Run(), after);
  }

  // An edit refused with a reason naming what, leaving the run as it was.
  void ExpectRefused(bool done, const std::string &what) {
    EXPECT_FALSE(done);
    ASSERT_TRUE(Document.Refusal());
    EXPECT_NE(Document.Refusal()->Reason.find(what), std::string::npos)
        << Document.Refusal()->Reason;
    EXPECT_EQ(Document.Run(), House());
    EXPECT_FALSE(Document.History().CanUndo());
  }

  TDesignDocument Document;
};

TEST_F(DesignTree, CellsShowStartsDepthsOutletsFoundFlowsAndTheCriticalPath) {
  const TRunResult &result = Document.Result();
  const char *starts[] = {"zdroj", "přípojka", "stoupačka", "stoupačka", "přípojka"};
  const int depths[] = {0, 1, 2, 2, 1};
  for (std::size_t row = 0; row < 5; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(Document.Cell(row, TRunColumn::From).Text, starts[row]);
    EXPECT_EQ(Document.Cell(row, TRunColumn::Label).Indent, depths[row]);
    const TCellLook flow = Document.Cell(row, TRunColumn::FlowRate);
    EXPECT_EQ(flow.Text, NumberWords(result.Sections[row].FlowRate));
    EXPECT_EQ(flow.Tone, TCellTone::Found);
    EXPECT_EQ(flow.EditText, "");
    EXPECT_NE(flow.ToolTip.find("zjištěno z výtoků"), std::string::npos);
    EXPECT_EQ(Document.Cell(row, TRunColumn::Length).IsOnCriticalPath,
              result.Sections[row].IsOnCriticalPath);
    const bool isCritical = result.Ends[result.CriticalEnd].Section == row;
    EXPECT_EQ(Document.Cell(row, TRunColumn::Label).Mark, isCritical ? "kritický konec" : "");
  }
  // The continuation of the section before is grey; a branch's start is typed.
  EXPECT_EQ(Document.Cell(1, TRunColumn::From).Tone, TCellTone::FromRun);
  EXPECT_EQ(Document.Cell(3, TRunColumn::From).Tone, TCellTone::Input);
  EXPECT_EQ(Document.Cell(2, TRunColumn::Outlets).Text, "2× umyvadlo, 1× sprcha");
  EXPECT_EQ(Document.Cell(2, TRunColumn::Outlets).ToolTip, "2× umyvadlo\n1× sprcha");
  EXPECT_EQ(StartChoices(Document.Run(), 3),
            (std::vector<std::string>{"přípojka", "stoupačka", "byt 1"}));

  const std::vector<TEndLook> ends = EndLooks(Document.Run(), result);
  ASSERT_EQ(ends.size(), 3u);
  EXPECT_EQ(ends[0].Label, "byt 1");
  EXPECT_EQ(std::count_if(ends.begin(), ends.end(), [](const TEndLook &e) { return e.IsCritical; }),
            1);
  EXPECT_TRUE(ends[result.CriticalEnd].IsCritical);
  EXPECT_EQ(ends[2].Pressure, NumberWords(*result.Ends[2].Pressure));
}

TEST_F(DesignTree, AChainStaysFlushWithNoEndsMarked) {
  Document.ResetRun(worked::Run());
  for (std::size_t row = 0; row < Document.RowCount(); ++row) {
    EXPECT_EQ(Document.Cell(row, TRunColumn::Label).Indent, 0);
    EXPECT_EQ(Document.Cell(row, TRunColumn::Label).Mark, "");
    EXPECT_FALSE(Document.Cell(row, TRunColumn::Loss).IsOnCriticalPath);
    EXPECT_EQ(Document.Cell(row, TRunColumn::FlowRate).Tone, TCellTone::Input);
  }
}

TEST_F(DesignTree, PickingAStartNumbersTheUnlabelledSections) {
  TRun chain = worked::Run();
  chain.Sections[0].Label.clear();
  chain.Sections[2].Label.clear();
  Document.ResetRun(chain);
  ASSERT_TRUE(Document.SetSectionStart(3, 0));
  const TRun &run = Document.Run();
  EXPECT_EQ(run.Sections[0].Label, "1");
  EXPECT_EQ(run.Sections[2].Label, "3");
  EXPECT_EQ(run.Sections[3].From, "1");
  EXPECT_EQ(Document.Result().Sections[3].Start, 0u);
  EXPECT_EQ(Document.History().Count(), 1u);
  Document.Undo();
  EXPECT_EQ(Document.Run(), chain);
  // The section just before is the plain continuation, with no "from".
  ASSERT_TRUE(Document.SetSectionStart(3, 2));
  EXPECT_EQ(Document.Run(), chain);
}

TEST_F(DesignTree, TreeEditsAreOneStepEach) {
  struct TCase {
    const char *Edit;
    std::function<bool(TDesignDocument &)> Apply;
    std::map<std::string, std::string> Starts; // by label, after the edit
  };
  const TCase cases[] = {
      {"a renamed label takes its branches along",
       [](TDesignDocument &d) { return d.SetSectionMemberText(1, TRunMember::Label, "páteř"); },
       {{"přípojka", ""},
        {"páteř", "přípojka"},
        {"byt 1", "páteř"},
        {"byt 2", "páteř"},
        {"zahrada", "přípojka"}}},
      {"a removed riser hands its flats to the service pipe",
       [](TDesignDocument &d) { return d.RemoveSection(1); },
       {{"přípojka", ""}, {"byt 1", "přípojka"}, {"byt 2", "přípojka"}, {"zahrada", "přípojka"}}},
      {"a removed service pipe hands the supply to the riser",
       [](TDesignDocument &d) { return d.RemoveSection(0); },
       {{"stoupačka", ""},
        {"byt 1", "stoupačka"},
        {"byt 2", "stoupačka"},
        {"zahrada", "stoupačka"}}},
      {"a move keeps every start",
       [](TDesignDocument &d) { return d.MoveSection(4, 3); },
       {{"přípojka", ""},
        {"stoupačka", "přípojka"},
        {"byt 1", "stoupačka"},
        {"byt 2", "stoupačka"},
        {"zahrada", "přípojka"}}},
      {"a new section takes a free number and no other section's start",
       [](TDesignDocument &d) { return d.InsertSection(2); },
       {{"přípojka", ""},
        {"stoupačka", "přípojka"},
        {"3", "stoupačka"},
        {"byt 1", "stoupačka"},
        {"byt 2", "stoupačka"},
        {"zahrada", "přípojka"}}},
      {"a branch moved to the riser",
       [](TDesignDocument &d) { return d.SetSectionStart(4, 1); },
       {{"přípojka", ""},
        {"stoupačka", "přípojka"},
        {"byt 1", "stoupačka"},
        {"byt 2", "stoupačka"},
        {"zahrada", "stoupačka"}}},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Edit);
    Document.ResetRun(House());
    ExpectOneStep(c.Apply(Document));
    EXPECT_EQ(StartsByLabel(Document), c.Starts);
  }
}

TEST_F(DesignTree, EditsThatWouldBreakTheTreeAreRefusedNamingWhy) {
  ExpectRefused(Document.MoveSection(2, 1), "„stoupačka“");
  ExpectRefused(Document.SetSectionMemberText(3, TRunMember::Label, "byt 1"), "„byt 1“");
  ExpectRefused(Document.SetSectionMemberText(1, TRunMember::Label, ""), "označení");
  TRunSection imported = House().Sections[4];
  imported.Label = "byt 2";
  ExpectRefused(Document.InsertSections(Document.RowCount(), {imported}), "„byt 2“");
  ExpectRefused(Document.SetOutletCountTexts(2, {{"basin", "dva"}}), "„dva“");
}

TEST_F(DesignTree, OutletsFlowsMethodAndKindsAreOneStepEach) {
  ExpectOneStep(Document.SetOutletCountTexts(2, {{"basin", "3"}, {"shower", "0"}}));
  EXPECT_EQ(Document.Run().Sections[2].Outlets, (std::vector<TOutletCount>{{"basin", 3}}));

  Document.ResetRun(House());
  ASSERT_TRUE(Document.SetSectionMemberText(3, TRunMember::FlowRate, "0.2"));
  EXPECT_EQ(Document.Cell(3, TRunColumn::FlowRate).Tone, TCellTone::OverLimit);
  ASSERT_TRUE(Document.ClearTypedFlow(3));
  EXPECT_EQ(Document.Run(), House());
  EXPECT_EQ(Document.History().Count(), 2u);

  Document.ResetRun(House());
  ExpectOneStep(Document.SetRunMemberText(TRunMember::FlowMethod, "din_1988_300"));
  EXPECT_EQ(Document.Run().Building, TBuilding::Residential);
  EXPECT_LT(Document.Result().Sections[0].FlowRate, ComputeRun(House()).Sections[0].FlowRate);

  Document.ResetRun(House());
  ExpectOneStep(Document.SetOutletKindTexts({{"sprinkler", "0.1", "20", "", true}}));
  EXPECT_EQ(Document.Run().OutletKinds.at("sprinkler").IsContinuous, true);
  const std::vector<std::string> offered = OfferedOutletKinds(Document.Run());
  EXPECT_EQ(offered.size(), BuiltInOutletKindCount + 1);
  EXPECT_EQ(offered.back(), "sprinkler");
  Document.ResetRun(House());
  ExpectRefused(Document.SetOutletKindTexts({{"sprinkler", "0.1", "", "", true}}), "sprinkler");
}

// A label and an outlet kind's name are taken without the blanks around
// them, as the run files read them; a kind's name holds 1 to 64 characters
// and names one kind.
TEST_F(DesignTree, NamesAreTakenWithoutTheirOuterBlanks) {
  ExpectOneStep(Document.SetSectionMemberText(4, TRunMember::Label, " sad\u00a0"));
  EXPECT_EQ(Document.Run().Sections[4].Label, "sad");

  Document.ResetRun(House());
  ExpectOneStep(Document.SetOutletKindTexts({{"\u00a0sprinkler\t", "0.1", "20", "", true}}));
  EXPECT_EQ(Document.Run().OutletKinds.count("sprinkler"), 1u);

  Document.ResetRun(House());
  ExpectRefused(Document.SetOutletKindTexts({{std::string(65, 'x'), "0.1", "20", "", false}}),
                "název druhu výtoku v položce druhy výtoků musí mít 1 až 64 znaků, zadáno je 65 "
                "znaků: „xxx");
  ExpectRefused(Document.SetOutletKindTexts({{"sprinkler", "0.1", "20", "", false},
                                             {"sprinkler ", "0.2", "20", "", false}}),
                "položka „sprinkler“ je zadána dvakrát");
}

} // namespace

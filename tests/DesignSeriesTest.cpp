// The pipe series, the friction law, the water and the outlet table as the
// design core offers them to both skins: the run's fields and the section's
// material and size lists.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "CellChoices.h"
#include "DesignDocument.h"
#include "RunFieldsPage.h"
#include "SizeTablePage.h"
#include "WorkedRun.h"

namespace {

std::vector<std::string> Texts(const std::vector<TCellChoice> &choices) {
  std::vector<std::string> texts;
  texts.reserve(choices.size());
  for (const TCellChoice &choice : choices)
    texts.push_back(choice.Text);
  return texts;
}

bool Holds(const std::vector<std::string> &texts, const std::string &text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

class DesignSeries : public testing::Test {
protected:
  void SetUp() override { Document.ResetRun(worked::Run()); }

  std::string CellText(int row, TRunColumn column) const { return Document.Cell(row, column).Text; }
  std::string RefusalReason() const {
    return Document.Refusal() ? Document.Refusal()->Reason : std::string();
  }

  TDesignDocument Document;
};

// A section's material list names every series after the run's; a series
// picked brings its own sizes, a size the series lacks becomes its nearest
// in inner diameter, and a blank gives the run's inch type back.
TEST_F(DesignSeries, TheMaterialsColumnPicksASeriesAndItsSizes) {
  const std::vector<TCellChoice> materials = CellChoices(Document.Run(), 1, TRunColumn::Type);
  EXPECT_EQ(materials.front().Shown, "podle trasy (PVC)");
  for (const char *name : {"PVC", "CPVC", "PP-R S2.5", "PE-X S3.2", "Cu", "PVC-U PN16"})
    EXPECT_TRUE(Holds(Texts(materials), name)) << name;

  ASSERT_TRUE(Document.SetSectionMemberText(1, TRunMember::Type, "PP-R S2.5")) << RefusalReason();
  EXPECT_EQ(CellText(1, TRunColumn::Type), "PP-R S2.5");
  EXPECT_EQ(Document.Cell(1, TRunColumn::Type).Tone, TCellTone::Input);
  // CPVC 1 1/2" is 33.1 mm inside; 50x8.3 is 33.4 mm.
  EXPECT_EQ(CellText(1, TRunColumn::Size), "50x8.3");
  const std::vector<std::string> sizes = Texts(CellChoices(Document.Run(), 1, TRunColumn::Size));
  EXPECT_EQ(sizes.front(), "auto");
  EXPECT_EQ(sizes.size(), 11U);
  EXPECT_TRUE(Holds(sizes, "20x3.4"));
  EXPECT_FALSE(Holds(Texts(CellChoices(Document.Run(), 0, TRunColumn::Size)), "20x3.4"));
  // A run of two series computes under Colebrook–White.
  EXPECT_EQ(Document.Result().Law, TFrictionLaw::Colebrook);

  ASSERT_TRUE(Document.SetSectionMemberText(1, TRunMember::Size, "32x5.4")) << RefusalReason();
  EXPECT_EQ(CellText(1, TRunColumn::Size), "32x5.4");
  EXPECT_EQ(Document.Cell(1, TRunColumn::Size).EditText, "32x5.4");
  EXPECT_EQ(Document.Cell(1, TRunColumn::Type).EditText, "PP-R S2.5");
  EXPECT_FALSE(Document.SetSectionMemberText(1, TRunMember::Size, "1 1/2"));

  ASSERT_TRUE(Document.SetSectionMemberText(1, TRunMember::Type, "")) << RefusalReason();
  EXPECT_EQ(CellText(1, TRunColumn::Type), "PVC");
  EXPECT_EQ(Document.Cell(1, TRunColumn::Type).Tone, TCellTone::FromRun);
  EXPECT_EQ(Document.Result().Law, TFrictionLaw::Catalogue);
}

// The run's series, chosen above the table, holds for every section that
// names none; the catalogue law, which only the inch catalogue has, gives
// way, and the temperature comes to matter. Hot water in PVC-U is refused
// naming the series.
TEST_F(DesignSeries, TheRunFieldsChooseTheSeriesLawWaterAndOutletTable) {
  const TRun &run = Document.Run();
  EXPECT_EQ(FieldChoices(run, TRunMember::Series).front().Shown, "palcový katalog");
  EXPECT_EQ(FieldChoices(run, TRunMember::Friction).front().Shown, "výchozí (zákon kalkulátoru)");
  EXPECT_FALSE(IsFieldEnabled(run, TRunMember::Temperature));
  EXPECT_TRUE(IsFieldEnabled(run, TRunMember::Type));
  ASSERT_TRUE(Document.SetRunMemberText(TRunMember::Friction, "catalogue"));

  ASSERT_TRUE(Document.SetRunMemberText(TRunMember::Series, "Cu")) << RefusalReason();
  EXPECT_FALSE(run.Friction.has_value());
  EXPECT_EQ(FieldChoices(run, TRunMember::Friction).front().Shown, "výchozí (Colebrook–White)");
  EXPECT_TRUE(IsFieldEnabled(run, TRunMember::Temperature));
  EXPECT_FALSE(IsFieldEnabled(run, TRunMember::Type));
  // The CPVC section names its own inch type, which stays; "auto" picks in
  // copper, and the sizes given become the copper ones nearest inside:
  // 34.53 mm → 32, 26.14 → 25.
  const std::vector<std::pair<int, std::string>> sizes = {
      {0, "auto (54x2)"}, {2, "35x1.5"}, {3, "28x1.5"}};
  for (const auto &[row, size] : sizes) {
    SCOPED_TRACE(row);
    EXPECT_EQ(CellText(row, TRunColumn::Type), "Cu");
    EXPECT_EQ(Document.Cell(row, TRunColumn::Type).Tone, TCellTone::FromRun);
    EXPECT_EQ(CellText(row, TRunColumn::Size), size);
  }
  EXPECT_EQ(CellText(1, TRunColumn::Type), "CPVC");
  EXPECT_EQ(Document.Result().Water.Temperature, 10);
  EXPECT_FALSE(Document.SetRunMemberText(TRunMember::Friction, "catalogue"));
  EXPECT_NE(RefusalReason().find("„Cu“"), std::string::npos) << RefusalReason();

  ASSERT_TRUE(Document.SetRunMemberText(TRunMember::Temperature, "60")) << RefusalReason();
  EXPECT_EQ(Document.Result().Water.Temperature, 60);

  ASSERT_TRUE(Document.SetRunMemberText(TRunMember::Water, "hot")) << RefusalReason();
  EXPECT_EQ(FieldText(run, TRunMember::Water), "hot");
  EXPECT_EQ(Texts(FieldChoices(run, TRunMember::Water)), (std::vector<std::string>{"cold", "hot"}));
  EXPECT_FALSE(Document.SetRunMemberText(TRunMember::Series, "PVC-U PN16"));
  EXPECT_NE(RefusalReason().find("PVC-U PN16"), std::string::npos) << RefusalReason();

  EXPECT_EQ(Texts(FieldChoices(run, TRunMember::OutletTable)),
            (std::vector<std::string>{"", "din_1988_300", "csn_75_5455", "pn_92_b_01706"}));
  ASSERT_TRUE(Document.SetRunMemberText(TRunMember::OutletTable, "csn_75_5455"));
  EXPECT_EQ(FieldText(run, TRunMember::OutletTable), "csn_75_5455");
}

// A run's own series is offered beside the built-in ones, with its sizes;
// a section inserted into a metric run starts at the size nearest 1 inch.
TEST_F(DesignSeries, TheRunsOwnSeriesIsOfferedAndANewSectionFitsItsSeries) {
  TRun run = worked::Run();
  run.PipeSeries["dům A"] = {0.01, {{"b", 20}, {"a", 10}}};
  Document.ResetRun(run);
  EXPECT_EQ(Texts(FieldChoices(Document.Run(), TRunMember::Series)).back(), "dům A");
  EXPECT_EQ(Texts(CellChoices(Document.Run(), 0, TRunColumn::Type)).back(), "dům A");
  ASSERT_TRUE(Document.SetSectionMemberText(0, TRunMember::Type, "dům A")) << RefusalReason();
  EXPECT_EQ(Texts(CellChoices(Document.Run(), 0, TRunColumn::Size)),
            (std::vector<std::string>{"auto", "a", "b"}));

  TRun empty;
  empty.Series = "PE-X S3.2";
  Document.ResetRun(empty);
  ASSERT_TRUE(Document.InsertSection(0)) << RefusalReason();
  // 1 inch of PVC is 26.14 mm inside; 40x5.5 is 29 mm, 32x4.4 23.2 mm.
  EXPECT_EQ(CellText(0, TRunColumn::Size), "40x5.5");
  EXPECT_EQ(CellText(0, TRunColumn::Type), "PE-X S3.2");
}

// The size-table tab starts at the run's series and lists any series under
// its law with the run's water: a metric one under Colebrook–White at 10 °C
// for cold water, one rated below hot water's temperature with no table.
TEST_F(DesignSeries, TheSizeTableShowsTheChosenSeries) {
  EXPECT_EQ(RunSeriesName(Document.Run()), "PVC");
  const TSizeTablePage cpvc = SeriesSizeTablePage(Document.Run(), "CPVC", "1");
  EXPECT_EQ(cpvc.Table.Rows.size(), SizeTablePage(Document.Run(), true, "1").Table.Rows.size());
  EXPECT_EQ(cpvc.Table.Type, "CPVC");

  const TSizeTablePage ppr = SeriesSizeTablePage(Document.Run(), "PP-R S2.5", "0.5");
  ASSERT_EQ(ppr.Problem, "");
  ASSERT_EQ(ppr.Table.Rows.size(), 10U);
  EXPECT_EQ(ppr.Table.Rows.front().Nominal, "16x2.7");
  EXPECT_NE(ppr.Table.Type.find("10 °C"), std::string::npos) << ppr.Table.Type;
  // The worked run keeps v ≤ 2 m/s and R ≤ 350 Pa/m.
  const auto recommended = std::find_if(ppr.Table.Rows.begin(), ppr.Table.Rows.end(),
                                        [](const TTableRow &row) { return row.Recommended; });
  ASSERT_NE(recommended, ppr.Table.Rows.end());
  EXPECT_LE(recommended->VelocityValue, 2);
  EXPECT_LE(recommended->PressureDropValue, 350);

  ASSERT_TRUE(Document.SetRunMemberText(TRunMember::Friction, "colebrook"));
  ASSERT_TRUE(Document.SetRunMemberText(TRunMember::Water, "hot"));
  const TSizeTablePage tooHot = SeriesSizeTablePage(Document.Run(), "PVC-U PN16", "0.5");
  EXPECT_TRUE(tooHot.Table.Rows.empty());
  EXPECT_EQ(tooHot.Problem, "řada „PVC-U PN16“ snese nejvýše 45 °C, voda má 60 °C");
}

} // namespace

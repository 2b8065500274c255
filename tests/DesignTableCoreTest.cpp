// What the design core tells both skins about the run's table and its files:
// column widths that follow every edit, labels elided in the middle, and the
// name a file made of the run is offered under.

#include <gtest/gtest.h>

#include <functional>

#include "ColumnWidths.h"
#include "DesignDocument.h"
#include "HouseRun.h"
#include "RunCells.h"
#include "RunFile.h"
#include "RunFileName.h"
#include "WorkedRun.h"

namespace {

constexpr int kPadding = 6;
constexpr int kLabelLimit = 200;

// Ten units a character: a font any test can work out by hand.
int CharacterWidths(std::string_view text) {
  int characters = 0;
  for (const char c : text)
    characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return 10 * characters;
}

TTableMetrics Metrics(TTextWidth measure = CharacterWidths) {
  return {std::move(measure), kPadding, kLabelLimit};
}

// Hands every report of the document to the widths, as a skin would.
class TFollower : public TDesignObserver {
public:
  explicit TFollower(TColumnWidths &widths) : Widths(widths) {}
  void OnRowsChanging(const TRowChange &) override {}
  void OnRunChanged(const TChangeReport &report) override { Widths.Follow(report); }
  void OnEditRefused() override {}
  void OnStateChanged() override {}

private:
  TColumnWidths &Widths;
};

void ExpectSameWidths(const TColumnWidths &kept, const TDesignDocument &document) {
  const TColumnWidths fresh(document, Metrics());
  for (int column = 0; column < RunColumnCount; ++column)
    EXPECT_EQ(kept.Width(static_cast<TRunColumn>(column)),
              fresh.Width(static_cast<TRunColumn>(column)))
        << "column " << column;
}

TEST(DesignTableWidths, FollowEveryEditAsAFreshMeasurementWould) {
  TDesignDocument document;
  document.ResetRun(worked::Run());
  TColumnWidths widths(document, Metrics());
  TFollower follower(widths);
  document.SetObserver(&follower);

  const std::vector<std::pair<const char *, std::function<bool()>>> edits = {
      {"a longer flow",
       [&] { return document.SetSectionMemberText(1, TRunMember::FlowRate, "1.23456789"); }},
      {"a tiny length",
       [&] { return document.SetSectionMemberText(0, TRunMember::Length, "0.001"); }},
      {"marks over a low limit",
       [&] { return document.SetRunMemberText(TRunMember::MaxVelocity, "0.2"); }},
      {"a long label",
       [&] { return document.SetSectionMemberText(2, TRunMember::Label, std::string(60, 'x')); }},
      {"an insert", [&] { return document.InsertSection(1); }},
      {"a move", [&] { return document.MoveSection(1, 2); }},
      {"a removal", [&] { return document.RemoveSection(2); }},
      {"undo",
       [&] {
         document.Undo();
         return true;
       }},
      {"undo again",
       [&] {
         document.Undo();
         return true;
       }},
      {"redo",
       [&] {
         document.Redo();
         return true;
       }},
      {"a new run",
       [&] {
         document.New();
         return true;
       }},
  };
  for (const auto &[what, edit] : edits) {
    SCOPED_TRACE(what);
    ASSERT_TRUE(edit());
    ExpectSameWidths(widths, document);
  }
}

TEST(DesignTableWidths, AMarkSitsBesideItsNumberAndALabelStopsAtTheLimit) {
  TDesignDocument document;
  document.ResetRun(worked::Run());
  ASSERT_TRUE(document.SetRunMemberText(TRunMember::MaxVelocity, "0.2"));
  ASSERT_TRUE(document.SetSectionMemberText(0, TRunMember::Label, std::string(60, 'x')));
  const TColumnWidths widths(document, Metrics());
  int widest = 0, marks = 0;
  for (std::size_t row = 0; row < document.RowCount(); ++row) {
    const TCellLook cell =
        SectionCell(document.Run(), document.Result(), row, TRunColumn::Velocity);
    marks += cell.Mark == "Rychlost!";
    widest =
        std::max(widest, CharacterWidths(cell.Text + (cell.Mark.empty() ? "" : "  ") + cell.Mark));
  }
  EXPECT_GT(marks, 0);
  EXPECT_EQ(widths.Width(TRunColumn::Velocity), kPadding + widest);
  EXPECT_EQ(widths.Width(TRunColumn::Label), kLabelLimit);

  // The critical end's mark comes beside a label at its limit: no label is
  // cut for it.
  TRun house;
  TRunProblem problem;
  ASSERT_TRUE(ReadJsonRun(kHouseRun, house, problem));
  document.ResetRun(house);
  const std::size_t critical = document.Result().Ends[document.Result().CriticalEnd].Section;
  ASSERT_TRUE(document.SetSectionMemberText(static_cast<int>(critical), TRunMember::Label,
                                            std::string(60, 'y')));
  const TColumnWidths tree(document, Metrics());
  EXPECT_EQ(tree.Width(TRunColumn::Label), kLabelLimit + CharacterWidths("  kritický konec"));
}

// An edit of the last of many sections measures that section, the captions
// and the totals, not every row.
TEST(DesignTableWidths, AnEditMeasuresOnlyTheRowsItChanged) {
  TRun run = worked::Run();
  const TRunSection section = run.Sections[0];
  run.Sections.assign(2000, section);
  TDesignDocument document;
  document.ResetRun(run);
  int measured = 0;
  TColumnWidths widths(document, Metrics([&measured](std::string_view text) {
                         ++measured;
                         return CharacterWidths(text);
                       }));
  TFollower follower(widths);
  document.SetObserver(&follower);
  measured = 0;
  ASSERT_TRUE(document.SetSectionMemberText(1999, TRunMember::Length, "12.5"));
  EXPECT_GT(measured, 0);
  EXPECT_LT(measured, 4 * RunColumnCount);
}

TEST(DesignTableWidths, ALabelLosesItsMiddleBetweenCharacters) {
  struct TCase {
    const char *Text;
    int Width;
    const char *Shown;
  };
  const TCase cases[] = {
      {"stoupačka", 90, "stoupačka"},
      {"stoupačka", 89, "stou…čka"},
      {"přípojka dílny a dvora", 100, "přípo…vora"},
      {"žžžžžž", 30, "ž…ž"},
      {"ab", 10, "…"},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(ElideMiddle(c.Text, c.Width, CharacterWidths), c.Shown);
  }
}

TEST(DesignFileName, IsTheRunFilesOrTheRunsNameFitForAFile) {
  struct TCase {
    const char *Path, *Name, *Stem;
  };
  const TCase cases[] = {
      {"/projekty/dílna.v2.json", "Přípojka", "dílna.v2"},
      {"", "Rozvod vody, objekt B", "Rozvod vody, objekt B"},
      {"", "A/B: 1*2?\"x\" <y>|z\\", "A_B_ 1_2__x_ _y__z_"},
      {"", "řádek\tdva\n", "řádek_dva_"},
      {"", "  stoupačka. . ", "stoupačka"},
      {"", " .. ", "trasa"},
      {"", "", "trasa"},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(SuggestedFileStem(c.Path, c.Name), c.Stem);
  }
}

} // namespace

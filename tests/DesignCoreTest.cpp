// The design window's core driven alone, with no toolkit: edits and their
// reports, the undo history, refusals, files and recent files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "ChartPoints.h"
#include "DesignDocument.h"
#include "DesignPlatform.h"
#include "DesignRun.h"
#include "DesignWords.h"
#include "RecentFileList.h"
#include "RunCells.h"
#include "RunClipboard.h"
#include "RunColumns.h"
#include "RunFile.h"
#include "RunMembers.h"
#include "RunWords.h"
#include "WorkedRun.h"

namespace {

// Records what the document tells its skin.
class TRecorder : public TDesignObserver {
public:
  // Changes of row count announced ahead, in order of arrival. An edit that only alters cells
  // leaves this empty.
  std::vector<TRowChange> Changing;
  std::vector<TChangeReport> Reports;
  // The tests compare these as exact counts, so a notice sent twice fails as surely as one not
  // sent.
  int Refusals = 0, States = 0;

  void OnRowsChanging(const TRowChange &change) override { Changing.push_back(change); }
  void OnRunChanged(const TChangeReport &report) override { Reports.push_back(report); }
  void OnEditRefused() override { ++Refusals; }
  void OnStateChanged() override { ++States; }
};

// A folder of its own for each test, gone afterwards.
class TTemporaryFolder {
public:
  // Must run inside a test: current_test_info() is null outside one. The process id keeps two
  // processes running the same test apart, and the removal before the creation clears what an
  // interrupted run with the same id left behind.
  TTemporaryFolder() {
    const testing::TestInfo *test = testing::UnitTest::GetInstance()->current_test_info();
    Path = std::filesystem::temp_directory_path() /
           (std::string("designcore-") + test->name() + '-' + std::to_string(CurrentProcessId()));
    std::filesystem::remove_all(Path);
    std::filesystem::create_directories(Path);
  }
  ~TTemporaryFolder() { std::filesystem::remove_all(Path); }
  std::string File(const std::string &name) const { return (Path / name).string(); }
  std::filesystem::path Path;
};

// Opened in binary, and read through the stream buffer, so that no line end is translated and no
// white space skipped: the comparison with the written text is byte for byte. A file that cannot
// be opened reads as empty.
std::string Contents(const std::filesystem::path &path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces the whole file. The stream is a temporary, flushed and closed at the end of the
// statement, so the bytes are on file before the caller opens it.
void Write(const std::filesystem::path &path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class DesignCore : public testing::Test {
protected:
  // The observer is set after the run, so that loading the run leaves no record and each test
  // starts from zero counts.
  void SetUp() override {
    Document.ResetRun(worked::Run());
    Document.SetObserver(&Recorder);
  }

  TDesignDocument Document;
  TRecorder Recorder;
};

// Every case starts again from the worked run of four sections, applies one edit and expects
// exactly one report of what a skin must redraw.
TEST_F(DesignCore, AnEditComputesOnceAndReportsTheRowsAndTotalsItChanged) {
  struct TCase {
    const char *Edit;
    // Returns whether the document accepted the edit.
    std::function<bool(TDesignDocument &)> Apply;
    TRowChange::TKind Rows;
    // A half-open range counted in the rows after the edit. A section inserted at row 2 of four
    // makes five rows, of which 2 to 4 changed: {2, 5}. Removing the last leaves three rows and
    // none to redraw: {3, 3}.
    std::size_t FirstRow, EndRow;
    bool Totals;
  };
  // The names count sections from one, the calls from zero: section 2 is row 1.
  const TCase cases[] = {
      // A longer section lowers the pressure after it and after every later one.
      {"length of section 2",
       [](TDesignDocument &d) { return d.SetSectionMemberText(1, TRunMember::Length, "20"); },
       TRowChange::None, 1, 4, true},
      // The section after it names it as its start.
      {"label of section 3",
       [](TDesignDocument &d) { return d.SetSectionMemberText(2, TRunMember::Label, "měřič"); },
       TRowChange::None, 2, 4, false},
      // The limits mark and word every row.
      {"velocity limit",
       [](TDesignDocument &d) { return d.SetRunMemberText(TRunMember::MaxVelocity, "3"); },
       TRowChange::None, 0, 4, true},
      // A new section has no length yet, and costs nothing.
      {"inserted section", [](TDesignDocument &d) { return d.InsertSection(2); },
       TRowChange::Insert, 2, 5, false},
      {"removed section", [](TDesignDocument &d) { return d.RemoveSection(3); }, TRowChange::Remove,
       3, 3, true},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Edit);
    Document.ResetRun(worked::Run());
    // Assigning keeps the same object, so the pointer the document holds stays valid. It comes
    // after ResetRun so that only the edit's own notices are counted.
    Recorder = {};
    ASSERT_TRUE(c.Apply(Document));
    // Compared with a result computed from the run alone, so a row left stale by the edit shows up
    // here even if the report is right.
    EXPECT_EQ(Document.Result(), ComputeDesignRun(Document.Run(), DesignTreeOf(Document.Run())));
    ASSERT_EQ(Recorder.Reports.size(), 1u);
    const TChangeReport &report = Recorder.Reports[0];
    EXPECT_EQ(report.Rows.Kind, c.Rows);
    // The notice ahead comes only where rows are added or removed, so that a skin can prepare for
    // the new row count.
    EXPECT_EQ(Recorder.Changing.size(), c.Rows == TRowChange::None ? 0u : 1u);
    EXPECT_EQ(report.FirstRow, c.FirstRow);
    EXPECT_EQ(report.EndRow, c.EndRow);
    EXPECT_EQ(report.Totals, c.Totals);
    EXPECT_TRUE(Document.IsModified());
  }
}

TEST_F(DesignCore, UndoAndRedoRestoreTheRunAndReportTheRowsBack) {
  ASSERT_TRUE(Document.InsertSection(1));
  ASSERT_TRUE(Document.SetSectionMemberText(1, TRunMember::Length, "7"));
  // A copy, not a reference: the undos below change the document's run, and the redos must come
  // back to this state.
  const TRun edited = Document.Run();
  Recorder = {};

  Document.Undo();
  Document.Undo();
  EXPECT_EQ(Document.Run(), worked::Run());
  EXPECT_EQ(Document.Result(), ComputeRun(worked::Run()));
  ASSERT_EQ(Recorder.Reports.size(), 2u);
  // The undos go from the newest step back: report 0 takes back the length, report 1 the
  // insertion. Undoing an insertion is reported as a removal of the same row.
  EXPECT_EQ(Recorder.Reports[1].Rows.Kind, TRowChange::Remove);
  EXPECT_EQ(Recorder.Reports[1].Rows.Row, 1);
  EXPECT_FALSE(Document.IsModified());
  EXPECT_FALSE(Document.History().CanUndo());
  // The next step to redo is the oldest undone, the insertion. Its text counts from one, so row 1
  // is named as section 2.
  EXPECT_EQ(Document.History().RedoText(), "vložení úseku 2");

  Document.Redo();
  Document.Redo();
  EXPECT_EQ(Document.Run(), edited);
  EXPECT_TRUE(Document.IsModified());
  EXPECT_FALSE(Document.History().CanRedo());
  // Nothing to take back or again changes nothing.
  Recorder = {};
  Document.Redo();
  EXPECT_TRUE(Recorder.Reports.empty());
}

// Typing in one cell gives one undo step, which leads back to the value before the first of the
// edits.
TEST_F(DesignCore, RepeatedEditsOfOneCellMergeIntoOneStep) {
  ASSERT_TRUE(Document.SetSectionMemberText(0, TRunMember::Length, "50"));
  ASSERT_TRUE(Document.SetSectionMemberText(0, TRunMember::Length, "60"));
  EXPECT_EQ(Document.History().Count(), 1u);
  EXPECT_EQ(Document.History().UndoText(), "délka – úsek 1");
  // Another cell, or the same member of another row, is a step of its own.
  ASSERT_TRUE(Document.SetSectionMemberText(1, TRunMember::Length, "60"));
  // A member of the run itself is a cell too and starts its own step. With the merged step of row
  // 0 and that of row 1 this makes three, and three undos reach the start.
  ASSERT_TRUE(Document.SetRunMemberText(TRunMember::Supply, "400"));
  EXPECT_EQ(Document.History().Count(), 3u);
  Document.Undo();
  Document.Undo();
  Document.Undo();
  EXPECT_EQ(Document.Run(), worked::Run());

  // Typed back to where the step began, the step is gone and the run clean.
  ASSERT_TRUE(Document.SetRunMemberText(TRunMember::Supply, "350"));
  // The worked run's supply is 300, so the merged step would go from 300 to 300 and is dropped.
  ASSERT_TRUE(Document.SetRunMemberText(TRunMember::Supply, "300"));
  EXPECT_EQ(Document.History().Count(), 0u);
  EXPECT_FALSE(Document.IsModified());
}

// The saved state must stay reachable by undo. Were 50 and 60 merged across the save, one undo
// would go from 60 straight to 42.5, past the length that is in the file.
TEST_F(DesignCore, NoMergeAcrossASave) {
  const TTemporaryFolder folder;
  std::string error;
  ASSERT_TRUE(Document.SetSectionMemberText(0, TRunMember::Length, "50"));
  ASSERT_EQ(Document.Save(folder.File("run.json"), false, error), TSaved::Saved) << error;
  ASSERT_TRUE(Document.SetSectionMemberText(0, TRunMember::Length, "60"));
  EXPECT_EQ(Document.History().Count(), 2u);
  Document.Undo();
  EXPECT_FALSE(Document.IsModified());
  EXPECT_EQ(Document.Run().Sections[0].Length, 50);
}

TEST_F(DesignCore, ARefusedTextIsKeptWithItsCellUntilMendedOrDropped) {
  // The row is 1 and the reason names section 2: messages count from one. The value is a valid
  // number, refused for its range.
  EXPECT_FALSE(Document.SetSectionMemberText(1, TRunMember::FlowRate, "20000"));
  ASSERT_TRUE(Document.Refusal());
  EXPECT_EQ(Document.Refusal()->Reason,
            "úsek 2 „stoupačka“: průtok Q musí být mezi 0.01 a 10000 l/s, zadáno 20000");
  EXPECT_EQ(Document.Refusal()->Text, "20000");
  // The cell is remembered with the text, so that a skin can show the refused text where it was
  // typed, while the run keeps its old value.
  EXPECT_EQ(Document.Refusal()->Cell, (TEditedCell{TRunMember::FlowRate, 1}));
  EXPECT_EQ(Recorder.Refusals, 1);
  EXPECT_EQ(Document.Run(), worked::Run());
  EXPECT_EQ(Document.History().Count(), 0u);
  EXPECT_FALSE(Document.IsModified());

  // A refusal of the whole run keeps the text too: CPVC has no 8 inch.
  ASSERT_TRUE(Document.SetSectionMemberText(0, TRunMember::Size, "8"));
  EXPECT_FALSE(Document.SetSectionMemberText(0, TRunMember::Type, "CPVC"));
  EXPECT_EQ(Document.Refusal()->Text, "CPVC");
  Document.DropTyped();
  EXPECT_FALSE(Document.Refusal());

  EXPECT_FALSE(Document.SetSectionMemberText(1, TRunMember::FlowRate, "x"));
  // A good text for the same cell clears the refusal, with no call of DropTyped.
  ASSERT_TRUE(Document.SetSectionMemberText(1, TRunMember::FlowRate, "2"));
  EXPECT_FALSE(Document.Refusal());
}

TEST_F(DesignCore, SavesOpensAndImportsThroughTheRunFiles) {
  const TTemporaryFolder folder;
  const std::string path = folder.File("trasa.json");
  std::string error;
  ASSERT_TRUE(Document.SetSectionMemberText(0, TRunMember::Length, "50"));
  ASSERT_EQ(Document.Save(path, false, error), TSaved::Saved) << error;
  EXPECT_FALSE(Document.IsModified());
  EXPECT_EQ(Document.FilePath(), path);
  EXPECT_EQ(Contents(path), WriteJsonRun(Document.Run()));

  // A second document, so that what it holds can only have come from the file.
  TDesignDocument reopened;
  ASSERT_TRUE(reopened.Open(path, error)) << error;
  EXPECT_EQ(reopened.Run(), Document.Run());
  EXPECT_FALSE(reopened.IsModified());

  // A file that cannot be read or written changes nothing.
  Write(folder.Path / "bad.json", "{\"version\": 1, \"sections\": [}");
  EXPECT_FALSE(reopened.Open(folder.File("bad.json"), error));
  // rfind from position 0 is a test of the beginning alone: the rest of the message is left
  // unchecked, here and for the failed save below.
  EXPECT_EQ(error.rfind("soubor „bad.json“ nelze načíst: řádek 1", 0), 0u) << error;
  // The folder is never created, so the file cannot be written there.
  EXPECT_EQ(reopened.Save(folder.File("missing/trasa.json"), false, error), TSaved::Failed);
  EXPECT_EQ(error.rfind("soubor „trasa.json“ nelze uložit: ", 0), 0u) << error;
#ifndef _WIN32 // Wine makes no symbolic links
  // A link to no file stays a link, where a rename would put a file there.
  std::filesystem::create_symlink(folder.Path / "gone.json", folder.Path / "link.json");
  EXPECT_EQ(reopened.Save(folder.File("link.json"), false, error), TSaved::Failed);
  EXPECT_EQ(error, "soubor „link.json“ nelze uložit: je to odkaz, který nikam nevede");
  EXPECT_TRUE(std::filesystem::is_symlink(folder.Path / "link.json"));
#endif
  // After the failed open and the failed saves, the run and the path are still those of the last
  // good open.
  EXPECT_EQ(reopened.Run(), Document.Run());
  EXPECT_EQ(reopened.FilePath(), path);

  // A CSV file's sections come in after the one given, or at the end, as
  // one step; the open sections stay and the run keeps its own file.
  Write(folder.Path / "sections.csv", "label;size;q;length\nnový;1;1,5;12\ndruhý;1;1;3\n");
  // The worked run has four sections: 1 is in the middle, 4 just past the last, and 99 far beyond,
  // which must act as 4 does.
  for (const std::size_t row : {std::size_t(1), std::size_t(4), std::size_t(99)}) {
    SCOPED_TRACE(row);
    ASSERT_TRUE(reopened.ImportCsv(folder.File("sections.csv"), row, error)) << error;
    const std::vector<TRunSection> &sections = reopened.Run().Sections;
    ASSERT_EQ(sections.size(), 6u);
    const std::size_t at = std::min<std::size_t>(row, 4);
    EXPECT_EQ(sections[at].Label, "nový");
    EXPECT_EQ(sections[at + 1].Label, "druhý");
    // The old row 1 moves behind the two new ones, to row 3, if they come in at row 1. Otherwise
    // it stays where it was.
    EXPECT_EQ(sections[at == 1 ? 3 : 1].Label, "stoupačka");
    EXPECT_EQ(reopened.FilePath(), path);
    EXPECT_EQ(reopened.History().UndoText(), "import úseků");
    // Takes the whole import back, so that each round starts from the same four sections.
    reopened.Undo();
    EXPECT_EQ(reopened.Run(), Document.Run());
  }

  // A CSV run opens with no file: Save must ask where.
  ASSERT_TRUE(reopened.Open(folder.File("sections.csv"), error)) << error;
  EXPECT_EQ(reopened.FilePath(), "");
}

TEST_F(DesignCore, TextBeingTypedMarksTheRunModifiedUntilTakenOrDropped) {
  // Row -1 stands for the run's own members, which belong to no section.
  const TEditedCell supply{TRunMember::Supply, -1};
  Document.StartTyping(supply);
  EXPECT_TRUE(Document.IsModified());
  // The run is untouched, so the skin learns of the change from modified state alone, by one
  // notice.
  EXPECT_EQ(Recorder.States, 1);
  // Taken, though it changes nothing, the run is as saved again.
  ASSERT_TRUE(Document.SetRunMemberText(TRunMember::Supply, "300"));
  EXPECT_FALSE(Document.IsModified());

  // Another cell's edit leaves the typing as it is; a refusal keeps it.
  Document.StartTyping(supply);
  ASSERT_TRUE(Document.SetSectionMemberText(0, TRunMember::Length, "50"));
  // The undo brings the run back to its starting value, so only the supply still being typed can
  // make the document modified here.
  Document.Undo();
  EXPECT_TRUE(Document.IsModified());
  EXPECT_FALSE(Document.SetRunMemberText(TRunMember::Supply, "abc"));
  EXPECT_TRUE(Document.IsModified());
  Document.DropTyped();
  EXPECT_FALSE(Document.IsModified());
  EXPECT_FALSE(Document.Refusal());

  // A new run drops the typing too, or it would start out modified.
  Document.StartTyping(supply);
  Document.New();
  EXPECT_FALSE(Document.IsModified());
}

// The block starts at row 2 of four and has three lines, so the last needs a new row 4. The
// apostrophe before -1 is dropped, "9 ks" falls on the fittings and is ignored, and a short line
// leaves the cells beyond its end alone.
TEST_F(DesignCore, PastedCellsAreTakenAsOneStepOrRefusedWhole) {
  const std::size_t rows = worked::Run().Sections.size();
  // Over the length and rise of the last two sections and one more, with
  // a formula's guard and a result column passed over.
  ASSERT_TRUE(Document.PasteCells(2, TRunColumn::Length,
                                  {{"5", "'-1", "9 ks", "0.5"}, {"6", "2"}, {"7,5", ""}}));
  const std::vector<TRunSection> &sections = Document.Run().Sections;
  ASSERT_EQ(sections.size(), rows + 1);
  EXPECT_EQ(sections[2].Length, 5);
  EXPECT_EQ(sections[2].Rise, -1);
  EXPECT_EQ(sections[2].Fittings, worked::Run().Sections[2].Fittings);
  EXPECT_EQ(sections[2].Zeta, 0.5);
  EXPECT_EQ(sections[3].Rise, 2);
  EXPECT_EQ(sections[4].Length, 7.5);
  // A section made by pasting takes the size of the one above it.
  EXPECT_EQ(sections[4].NominalSize, sections[3].NominalSize);
  EXPECT_EQ(Document.History().Count(), 1u);
  Document.Undo();
  EXPECT_EQ(Document.Run(), worked::Run());

  struct TCase {
    const char *Name;
    std::size_t Row;
    TRunColumn Column;
    TTextGrid Cells;
    const char *Reason;
  };
  // In the first case the 1 for row 3 is good, but the x for the new row refuses both, and no row
  // is added. In the second, the block starts at the last column and is one column too wide.
  const TCase refused[] = {
      {"bad number in a new row",
       3,
       TRunColumn::Length,
       {{"1"}, {"x"}},
       "úsek 5: délka musí být číslo mezi 0 a 100000 m, zadáno „x“"},
      {"too wide",
       0,
       TRunColumn::PressureAfter,
       {{"1", "2"}},
       "vložené buňky mají 2 sloupců, od sloupce „tlak za úsekem [kPa]“ jich tabulka má jen 1"},
  };
  for (const TCase &c : refused) {
    SCOPED_TRACE(c.Name);
    EXPECT_FALSE(Document.PasteCells(c.Row, c.Column, c.Cells));
    ASSERT_TRUE(Document.Refusal());
    EXPECT_EQ(Document.Refusal()->Reason, c.Reason);
    EXPECT_EQ(Document.Run(), worked::Run());
    EXPECT_FALSE(Document.History().CanUndo());
  }
}

TEST_F(DesignCore, CopiedRowsPasteBackAsNewSections) {
  // A label that a spreadsheet would take for a formula: the copy must guard it with an
  // apostrophe, and the paste must remove that again.
  ASSERT_TRUE(Document.SetSectionMemberText(0, TRunMember::Label, "=A1"));
  const TRun run = Document.Run();
  std::vector<TRunColumn> columns;
  columns.reserve(RunColumnCount);
  for (int column = 0; column < RunColumnCount; ++column)
    columns.push_back(static_cast<TRunColumn>(column));
  const std::string copied = CopiedCells(run, Document.Result(), {0, 1}, columns);
  // Only the first line is compared. The size holds an inch mark, so its cell is quoted and the
  // mark doubled.
  EXPECT_EQ(copied.substr(0, copied.find("\r\n")),
            "'=A1\tzdroj\tPVC\t\"auto (2 1/2 \"\")\"\t3.2\t\t42.5\t0\t7 ks\t0\t\t0\t2\t350\t"
            "67.87\t0.8845\t109.5\t3.474\t4.652\t1.357\t0\t0\t6.009\t294")
      << copied;

  const TTextGrid pasted = PastedCells(copied);
  ASSERT_EQ(pasted.size(), 2u);
  EXPECT_EQ(pasted[0].size(), columns.size());
  // The two copies go in after row 0 and become rows 1 and 2, hence the row + 1 below.
  ASSERT_TRUE(Document.PasteSections(1, pasted));
  ASSERT_EQ(Document.RowCount(), run.Sections.size() + 2);
  for (const std::size_t row : {0, 1}) {
    const TRunSection &pastedSection = Document.Run().Sections[row + 1];
    for (const TRunColumn column : columns) {
      // The run's material and limits show in a section's cells, and paste
      // back as its own.
      if (!IsTextColumn(column) || column == TRunColumn::Type ||
          column == TRunColumn::MaxVelocity || column == TRunColumn::MaxPressureDrop)
        continue;
      EXPECT_EQ(SectionMemberText(pastedSection, ColumnMember(column)),
                SectionMemberText(run.Sections[row], ColumnMember(column)));
    }
  }
  EXPECT_EQ(Document.History().UndoText(), "vložení úseků");
  Document.Undo();
  EXPECT_EQ(Document.Run(), run);
}

TEST(DesignCoreClipboard, SpreadsheetTextIsReadCellByCell) {
  struct TCase {
    const char *Text;
    TTextGrid Cells;
  };
  // A line end closes a row and opens none, so a final one adds no empty row. Empty cells are kept
  // to hold the columns in place. Inside quotes a tab or line end is part of the cell, and a
  // doubled quote is one quote.
  const TCase cases[] = {
      {"a\tb\r\nc\td\r\n", {{"a", "b"}, {"c", "d"}}},
      {"a\t\n\tb", {{"a", ""}, {"", "b"}}},
      {"\"x\ty\"\"\n\"\t1\n", {{"x\ty\"\n", "1"}}},
      {"", {}},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(PastedCells(c.Text), c.Cells);
  }
}

TEST(DesignCoreColumns, TabPassesOverTheComputedCells) {
  struct TCase {
    TCellPlace From;
    bool IsBackward;
    TCellPlace To;
  };
  // The table has two rows. Tab goes on to the next row after the last editable column, also from
  // a computed cell, and stays put at either end of the table. Fittings are a stop although a
  // paste passes over them.
  const TCase cases[] = {
      // The first section's start is the supply's, not to be edited.
      {{0, TRunColumn::Label}, false, {0, TRunColumn::Type}},
      {{1, TRunColumn::Label}, false, {1, TRunColumn::From}},
      {{0, TRunColumn::Rise}, false, {0, TRunColumn::Fittings}},
      {{0, TRunColumn::MaxPressureDrop}, false, {1, TRunColumn::Label}},
      {{0, TRunColumn::Velocity}, false, {1, TRunColumn::Label}},
      {{1, TRunColumn::Label}, true, {0, TRunColumn::MaxPressureDrop}},
      {{1, TRunColumn::MaxPressureDrop}, false, {1, TRunColumn::MaxPressureDrop}},
      {{0, TRunColumn::Label}, true, {0, TRunColumn::Label}},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(static_cast<int>(c.From.Column));
    EXPECT_EQ(TabbedCell(c.From, 2, c.IsBackward), c.To);
  }
}

TEST(DesignCoreTexts, OnlyARunWithSectionsAndSupplyPasses) {
  TRun run = worked::Run();
  // Enough supply, a higher velocity limit and no friction limit turn the worked run, which fails,
  // into one that passes. The copies below then lack one thing each.
  run.Supply = 900;
  run.MaxVelocity = 5;
  run.MaxPressureDrop.reset();
  struct TCase {
    const char *Name;
    TRun Run;
    const char *Words;
    bool IsPassed;
  };
  TRun noSupply = run;
  noSupply.Supply.reset();
  TRun noSections = run;
  noSections.Sections.clear();
  const TCase cases[] = {
      {"passing", run, "trasa vyhovuje", true},
      {"failing", worked::Run(), "trasa nevyhovuje", false},
      {"new", NewRun(), "dispoziční tlak není zadán", false},
      {"no supply", noSupply, "dispoziční tlak není zadán", false},
      {"no sections", noSections, "trasa nemá žádný úsek", false},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Name);
    const TRunResult result = ComputeRun(c.Run);
    EXPECT_EQ(ShortVerdictWords(c.Run, result), c.Words);
    EXPECT_EQ(IsRunPassed(c.Run, result), c.IsPassed);
  }
}

TEST(DesignCoreTexts, CellsTotalsAndChartPointsAreWordedInTheCore) {
  const TRun run = worked::Run();
  const TRunResult result = ComputeRun(run);
  const TCellLook size = SectionCell(run, result, 0, TRunColumn::Size);
  // The shown text adds the size found by the calculation; the editor gets only what the run
  // holds, so that opening and closing it does not fix the size.
  EXPECT_EQ(size.Text, "auto (2 1/2 \")");
  EXPECT_EQ(size.EditText, "auto");
  const TCellLook velocity = SectionCell(run, result, 2, TRunColumn::Velocity);
  EXPECT_EQ(velocity.Mark, "Rychlost!");
  EXPECT_EQ(velocity.Tone, TCellTone::OverVelocity);
  EXPECT_EQ(velocity.Align, TCellAlign::Right);
  EXPECT_EQ(SectionCell(run, result, 0, TRunColumn::Type).Tone, TCellTone::FromRun);
  EXPECT_EQ(TotalCell(result.Totals, TRunColumn::Label).Text, "celkem");
  EXPECT_EQ(TotalCell(result.Totals, TRunColumn::Length).Text, "83.5");

  const TChartPoints pvc = ChartPointsOf(run, result, "PVC");
  ASSERT_EQ(pvc.Points.size(), 3u);
  // Section is the row in the run, not the place among the points: row 1 is CPVC and has no point
  // here, so point 1 belongs to row 2.
  EXPECT_EQ(pvc.Points[1].Section, 2u);
  EXPECT_EQ(pvc.Points[1].Caption, "vodoměr");
  EXPECT_EQ(pvc.OtherMaterial, "úseky z CPVC jsou v grafu CPVC: 2 „stoupačka“");
  // The list holds places among the points, and the words come out for rows 0 and 2.
  EXPECT_EQ(PointsWords(run, result, pvc, {0, 1}),
            SectionPointWords(run, result, 0) + "; " + SectionPointWords(run, result, 2));
}

TEST(DesignCoreChart, APointerReachesThePointsWithinItsEllipseOfDecades) {
  const TChartPoints points{{{0, 1, 100, "a"}, {1, 1.2, 100, "b"}, {2, 1, 150, "c"}}, ""};
  struct TCase {
    // The reaches are in decades, the distance on a logarithmic axis, so the same reach covers the
    // same length anywhere on the chart.
    double FlowRate, PressureDrop, ReachQ, ReachR;
    std::vector<std::size_t> Under;
  };
  // In the third case a is log10(1.1) = 0.041 away and b log10(1.2/1.1) = 0.038, both within 0.05.
  // At R 120, a is 0.079 away and c 0.097: within 0.2, but not within 0.05. In the last case 0.8²
  // + 0.8² = 1.28 is more than 1, so a is out, though a box would take it.
  const TCase cases[] = {
      {1, 100, 0.01, 0.01, {0}},
      // log10(1.2) = 0.079: b lies within a reach of 0.1 decade along Q.
      {1, 100, 0.1, 0.01, {0, 1}},
      {1.1, 100, 0.05, 0.05, {0, 1}},
      // log10(1.5) = 0.176 along R.
      {1, 120, 0.01, 0.2, {0, 2}},
      {1, 120, 0.01, 0.05, {}},
      // An ellipse, not a box: a lies 0.8 of the reach away along each axis.
      {1.0964782, 109.64782, 0.05, 0.05, {}},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(testing::Message() << c.FlowRate << ' ' << c.PressureDrop);
    EXPECT_EQ(PointsUnder(points, {c.FlowRate, c.PressureDrop, c.ReachQ, c.ReachR}), c.Under);
  }
}

TEST(DesignCoreRecentFiles, NewestFirstOnceEachAndEightAtMost) {
  // Only names are handled; neither the folder nor the files need to exist.
  const std::filesystem::path runs = std::filesystem::temp_directory_path() / "runs";
  const auto file = [&](const std::string &name) { return Utf8Of(runs / name); };
  TRecentFiles recent;
  for (int i = 0; i < 10; ++i)
    recent.Add(file(std::to_string(i) + ".json"));
  // Another spelling of a file added before. It must be recognised as the same one and move to the
  // front, with 9.json, the newest until then, behind it.
  recent.Add(file("a/../5.json"));
  ASSERT_EQ(recent.Files().size(), TRecentFiles::Kept);
  EXPECT_EQ(PathOf(recent.Files()[0]), runs / "5.json");
  EXPECT_EQ(PathOf(recent.Files()[1]), runs / "9.json");
  EXPECT_EQ(std::count(recent.Files().begin(), recent.Files().end(), recent.Files()[0]), 1);
  // The folder is that of the newest file.
  EXPECT_EQ(PathOf(recent.Folder()), runs);
  recent.Remove(file("5.json"));
  EXPECT_EQ(PathOf(recent.Files()[0]), runs / "9.json");
}

} // namespace

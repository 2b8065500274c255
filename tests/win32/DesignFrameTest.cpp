// The Windows design window's cells, fields, dialogs and files, driven as a
// person would (DesignFrameFixture.h). A second process shows the program
// itself: the run given on its command line, and its recovery copy after it
// is ended.

#include "DesignFrameFixture.h"

#include "CellChoices.h"
#include "ChartPane.h"
#include "CommandIds.h"
#include "DesignPlatform.h"
#include "DesignSettings.h"
#include "EndsPane.h"
#include "FittingDialogs.h"
#include "QuestionBox.h"
#include "RunClipboard.h"
#include "RunFieldsPane.h"
#include "RunFiles.h"
#include "SizeTable.h"
#include "SizeTablePane.h"

namespace {

// Lengths of the worked run's sections, and their sum.
constexpr const char *kWorkedLengths[] = {"42.5", "12", "3.2", "25.8"};

std::string ClipboardText() {
  std::wstring text;
  if (OpenClipboard(nullptr)) {
    if (const HANDLE memory = GetClipboardData(CF_UNICODETEXT)) {
      text = static_cast<const wchar_t *>(GlobalLock(memory));
      GlobalUnlock(memory);
    }
    CloseClipboard();
  }
  return Utf8(text);
}

void SetClipboardText(const std::string &utf8) {
  const std::wstring text = Wide(utf8);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  std::copy_n(text.c_str(), text.size() + 1, static_cast<wchar_t *>(GlobalLock(memory)));
  GlobalUnlock(memory);
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
}

TEST_F(DesignFrameTest, ListsGiveTheWorkedRunsTextsToMessages) {
  OpenWorkedRun();
  ASSERT_EQ(Rows(), 4);
  EXPECT_EQ(Cell(0, TRunColumn::Label), "přívod");
  EXPECT_EQ(Cell(1, TRunColumn::Label), "stoupačka");
  EXPECT_EQ(Cell(1, TRunColumn::Type), "CPVC");
  EXPECT_EQ(Cell(0, TRunColumn::Size), "auto (2 1/2 \")");
  EXPECT_EQ(Cell(1, TRunColumn::PressureDrop), "885.4  Tření!");
  for (int row = 0; row < 4; ++row)
    EXPECT_EQ(Cell(row, TRunColumn::Length), kWorkedLengths[row]);
  EXPECT_EQ(Total(TRunColumn::Label), "celkem");
  EXPECT_EQ(Total(TRunColumn::Length), "83.5");
  EXPECT_EQ(Verdict(), "trasa nevyhovuje");
  EXPECT_EQ(ControlText(Frame->Handle()), "worked-run.json – Návrh potrubí ARVEQ");
  EXPECT_EQ(ControlText(Frame->Field(TRunMember::Name)), "Rozvod vody, objekt B");
}

TEST_F(DesignFrameTest, LengthTypedIntoACellChangesTheTotalsAndUndoes) {
  OpenWorkedRun();
  SetFocus(Sections());
  Frame->Grid().SetCurrent(0, TRunColumn::Length);
  Type("50"); // typing starts the edit with what is typed
  ASSERT_TRUE(Frame->Grid().IsEditing());
  Press(VK_RETURN);
  EXPECT_FALSE(Frame->Grid().IsEditing());
  EXPECT_EQ(Cell(0, TRunColumn::Length), "50");
  EXPECT_EQ(Total(TRunColumn::Length), "91");
  EXPECT_EQ(ControlText(Frame->Handle()), "worked-run.json* – Návrh potrubí ARVEQ");

  Press('Z', {VK_CONTROL});
  EXPECT_EQ(Cell(0, TRunColumn::Length), "42.5");
  EXPECT_EQ(Total(TRunColumn::Length), "83.5");
  Press('Y', {VK_CONTROL});
  EXPECT_EQ(Cell(0, TRunColumn::Length), "50");
}

TEST_F(DesignFrameTest, F2EditsTabMovesOnEscapeDrops) {
  OpenWorkedRun();
  SetFocus(Sections());
  Frame->Grid().SetCurrent(2, TRunColumn::FlowRate);
  Press(VK_F2);
  ASSERT_TRUE(Frame->Grid().IsEditing());
  EXPECT_EQ(ControlText(Frame->Grid().EditorWindow()), "2.2");
  Type("3");
  Press(VK_TAB); // takes "3", then on to the outlets, edited in their dialog
  EXPECT_EQ(Cell(2, TRunColumn::FlowRate), "3");
  EXPECT_EQ(Frame->Grid().CurrentColumn(), TRunColumn::Outlets);
  EXPECT_FALSE(Frame->Grid().IsEditing());
  Press(VK_TAB);
  EXPECT_EQ(Frame->Grid().CurrentColumn(), TRunColumn::Length);
  Press(VK_F2);
  ASSERT_TRUE(Frame->Grid().IsEditing());
  Type("999");
  Press(VK_ESCAPE);
  EXPECT_FALSE(Frame->Grid().IsEditing());
  EXPECT_EQ(Cell(2, TRunColumn::Length), "3.2");

  // The computed cells are passed over, on to the next section's label.
  Frame->Grid().SetCurrent(2, TRunColumn::MaxPressureDrop);
  Press(VK_F2);
  Press(VK_TAB);
  EXPECT_EQ(Frame->Grid().CurrentRow(), 3);
  EXPECT_EQ(Frame->Grid().CurrentColumn(), TRunColumn::Label);
  EXPECT_TRUE(Frame->Grid().IsEditing());
  Press(VK_ESCAPE);
  // From the last such cell Tab leaves the table.
  Frame->Grid().SetCurrent(3, TRunColumn::MaxPressureDrop);
  Press(VK_TAB);
  EXPECT_EQ(Frame->Grid().CurrentRow(), 3);
  EXPECT_NE(GetFocus(), Sections());
}

TEST_F(DesignFrameTest, RefusedTextStaysWithTheReason) {
  OpenWorkedRun();
  SetFocus(Sections());
  Frame->Grid().SetCurrent(1, TRunColumn::Length);
  Type("-5");
  Press(VK_RETURN);
  EXPECT_NE(StatusMessage().find("úsek 2"), std::string::npos) << StatusMessage();
  EXPECT_NE(StatusMessage().find("délka"), std::string::npos) << StatusMessage();
  ASSERT_TRUE(Frame->Grid().IsEditing());
  EXPECT_EQ(ControlText(Frame->Grid().EditorWindow()), "-5");
  EXPECT_EQ(Cell(1, TRunColumn::Length), "12");
  // What is typed counts as a change until it is taken or dropped.
  EXPECT_TRUE(Frame->Document().IsModified());
  Press(VK_ESCAPE);
  EXPECT_FALSE(Frame->Document().IsModified());
}

TEST_F(DesignFrameTest, RunFieldTakesItsTextWhenLeftOrSaysWhyNot) {
  OpenWorkedRun();
  const HWND supply = Frame->Field(TRunMember::Supply);
  SetFocus(supply);
  Press(VK_END);
  Press(VK_HOME, {VK_SHIFT});
  Type("400");
  Press(VK_TAB);
  EXPECT_EQ(Frame->Document().Run().Supply, 400);
  EXPECT_EQ(ControlText(Frame->Handle()), "worked-run.json* – Návrh potrubí ARVEQ");

  SetFocus(supply);
  Press(VK_END);
  Press(VK_HOME, {VK_SHIFT});
  Type("hodně");
  Press(VK_TAB);
  wchar_t status[256] = {};
  SendMessageW(Frame->StatusLine(), SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(status));
  EXPECT_NE(Utf8(status).find("dispoziční tlak"), std::string::npos) << Utf8(status);
  EXPECT_EQ(ControlText(supply), "hodně");
  EXPECT_EQ(Frame->Document().Run().Supply, 400);
}

TEST_F(DesignFrameTest, MaterialAndSizeArePickedFromLists) {
  OpenWorkedRun();
  SetFocus(Sections());
  Frame->Grid().SetCurrent(1, TRunColumn::Type);
  Press(VK_RETURN);
  const HWND material = Frame->Grid().EditorWindow();
  // The core's list: the run's, PVC, CPVC, then the metric series.
  ASSERT_EQ(SendMessageW(material, CB_GETCOUNT, 0, 0),
            static_cast<LRESULT>(CellChoices(Frame->Document().Run(), 1, TRunColumn::Type).size()));
  EXPECT_EQ(SendMessageW(material, CB_GETCURSEL, 0, 0), 2); // CPVC
  Press(VK_UP);
  Press(VK_RETURN);
  EXPECT_EQ(Cell(1, TRunColumn::Type), "PVC");

  Frame->Grid().SetCurrent(3, TRunColumn::Size);
  Press(VK_F2);
  const HWND size = Frame->Grid().EditorWindow();
  EXPECT_EQ(ControlText(size), "1 \"");
  EXPECT_GT(SendMessageW(size, CB_GETCOUNT, 0, 0), 10);
  Press(VK_DOWN);
  Press(VK_RETURN);
  EXPECT_EQ(Cell(3, TRunColumn::Size), "1 1/4 \"");
}

TEST_F(DesignFrameTest, SizeTableAndChartTabsFollowTheRun) {
  OpenWorkedRun();
  Frame->SelectTab(1);
  const HWND sizes = Frame->SizeTable().Rows();
  EXPECT_TRUE(IsWindowVisible(sizes));
  EXPECT_FALSE(IsWindowVisible(Sections()));
  const int rows = static_cast<int>(SendMessageW(sizes, LVM_GETITEMCOUNT, 0, 0));
  ASSERT_GT(rows, 5);
  int recommended = 0;
  for (int row = 0; row < rows; ++row)
    recommended += ItemText(sizes, row, 4).find("doporučeno") != std::string::npos;
  EXPECT_EQ(recommended, 1);
  EXPECT_NE(ControlText(Frame->SizeTable().Limits()).find("350"), std::string::npos);

  Frame->SelectTab(2);
  TChartPane &chart = Frame->Chart();
  EXPECT_TRUE(IsWindowVisible(chart.Chart()));
  // The first section's mark, which the page finds under the pointer.
  const POINT supply = chart.MarkPoint(0);
  EXPECT_NE(chart.PointerWords(supply).find("přívod"), std::string::npos)
      << chart.PointerWords(supply);
  EXPECT_NE(chart.PointerWords({supply.x + 40, supply.y + 40}).find("l/s, R"), std::string::npos);
  EXPECT_EQ(chart.PointerWords({-50, -50}), std::string(ChartHintWords()));
  // The box lists the page's series; a series the run takes brings its chart.
  const HWND series = chart.SeriesBox();
  EXPECT_EQ(SendMessageW(series, CB_GETCOUNT, 0, 0),
            static_cast<LRESULT>(SeriesNames(Frame->Document().Run()).size()));
  EXPECT_EQ(SendMessageW(series, CB_GETCURSEL, 0, 0), 0); // PVC
  ASSERT_TRUE(Frame->Document().SetRunMemberText(TRunMember::Series, "PP-R S2.5"));
  Pump();
  wchar_t shown[64] = {};
  SendMessageW(series, CB_GETLBTEXT, SendMessageW(series, CB_GETCURSEL, 0, 0),
               reinterpret_cast<LPARAM>(shown));
  EXPECT_EQ(std::wstring(shown), L"PP-R S2.5");
}

TEST_F(DesignFrameTest, SectionsAreInsertedMovedAndDeletedByKeys) {
  OpenWorkedRun();
  SetFocus(Sections());
  Frame->Grid().SetCurrent(1, TRunColumn::Length);
  Press(VK_INSERT, {VK_CONTROL});
  ASSERT_EQ(Rows(), 5);
  EXPECT_EQ(Frame->Grid().CurrentRow(), 2);
  // Beside the section after it, which keeps its start.
  Press(VK_DOWN, {VK_CONTROL, VK_SHIFT});
  EXPECT_EQ(Cell(2, TRunColumn::Label), "    vodoměr") << "a branch beside the new one";
  EXPECT_EQ(Frame->Grid().CurrentRow(), 3);
  Press(VK_DELETE, {VK_CONTROL});
  ASSERT_EQ(Rows(), 4);
  EXPECT_EQ(Cell(2, TRunColumn::Label), "vodoměr");
  EXPECT_EQ(Total(TRunColumn::Length), "83.5");
}

// The application's command list reaches the menu bar with its texts and
// states, and its keys: the last section may go too, an empty run being
// incomplete rather than wrong.
TEST_F(DesignFrameTest, MenusKeysAndStatesComeFromTheCommandList) {
  const HMENU bar = GetMenu(Frame->Handle());
  for (const TMenu &menu : DesignMenus())
    for (const TMenuItem &item : menu.Items) {
      if (item.Kind != TMenuItem::Command)
        continue;
      const TCommandState state = Frame->App().State(item.Id);
      wchar_t text[256] = {};
      GetMenuStringW(bar, CommandId(item.Id), text, 256, MF_BYCOMMAND);
      EXPECT_EQ(Utf8(text).substr(0, state.Text.size()), state.Text);
      EXPECT_EQ((GetMenuState(bar, CommandId(item.Id), MF_BYCOMMAND) & MF_GRAYED) == 0,
                state.IsEnabled)
          << state.Text;
    }

  ASSERT_EQ(Rows(), 1);
  SetFocus(Sections());
  Press(VK_DELETE, {VK_CONTROL});
  EXPECT_EQ(Rows(), 0);
  Press('Z', {VK_CONTROL});
  EXPECT_EQ(Rows(), 1);
  // The redo item names the step it takes again.
  const TCommandState redo = Frame->App().State(TCommand::Redo);
  EXPECT_NE(redo.Text.find(": "), std::string::npos) << redo.Text;
  wchar_t text[256] = {};
  GetMenuStringW(bar, CommandId(TCommand::Redo), text, 256, MF_BYCOMMAND);
  EXPECT_EQ(Utf8(text).substr(0, redo.Text.size()), redo.Text);
}

// A width a person dragged a column to stays through edits and the next
// start, until the widths are reset.
TEST_F(DesignFrameTest, ADraggedColumnWidthStaysUntilReset) {
  OpenWorkedRun();
  const int column = Col(TRunColumn::Length);
  const int automatic = ListView_GetColumnWidth(Sections(), column);
  auto width = [&](HWND list) { return ListView_GetColumnWidth(list, column); };
  HDITEMW item{};
  item.mask = HDI_WIDTH;
  item.cxy = automatic + 60;
  NMHEADERW drag{};
  drag.hdr = {ListView_GetHeader(Sections()), 0, static_cast<UINT>(HDN_ENDTRACKW)};
  drag.iItem = column;
  drag.pitem = &item;
  SendMessageW(Frame->Handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&drag));
  Pump();
  EXPECT_EQ(width(Sections()), automatic + 60);
  ASSERT_TRUE(Frame->Document().SetSectionMemberText(0, TRunMember::Length, "987.625"));
  Pump();
  EXPECT_EQ(width(Sections()), automatic + 60);
  EXPECT_EQ(width(Frame->Grid().Totals()), automatic + 60);

  Frame.reset();
  Open();
  OpenWorkedRun();
  EXPECT_EQ(width(Sections()), automatic + 60);
  Frame->App().Run(TCommand::ResetWidths);
  Pump();
  EXPECT_EQ(width(Sections()), automatic);
}

TEST_F(DesignFrameTest, AltArrowsOpenListsAndOnlyCtrlShiftArrowsMoveSections) {
  OpenWorkedRun();
  SetFocus(Sections());
  Frame->Grid().SetCurrent(1, TRunColumn::Size);
  Press(VK_DOWN, {VK_MENU});
  ASSERT_TRUE(Frame->Grid().IsEditing());
  EXPECT_TRUE(SendMessageW(Frame->Grid().EditorWindow(), CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(Cell(1, TRunColumn::Label), "stoupačka");
  // No section moves while a cell is edited.
  Press(VK_UP, {VK_CONTROL, VK_SHIFT});
  EXPECT_EQ(Cell(1, TRunColumn::Label), "stoupačka");
  for (int i = 0; i < 2 && Frame->Grid().IsEditing(); ++i)
    Press(VK_ESCAPE);
  ASSERT_FALSE(Frame->Grid().IsEditing());
  Press(VK_UP, {VK_MENU});
  EXPECT_TRUE(Frame->Grid().IsEditing());
  for (int i = 0; i < 2 && Frame->Grid().IsEditing(); ++i)
    Press(VK_ESCAPE);
  EXPECT_EQ(Cell(1, TRunColumn::Label), "stoupačka");
  Press(VK_DOWN, {VK_CONTROL, VK_SHIFT});
  EXPECT_EQ(Cell(2, TRunColumn::Label), "stoupačka");
  EXPECT_EQ(Frame->Grid().CurrentRow(), 2);
}

TEST_F(DesignFrameTest, CtrlTabAndCtrlPageKeysSwitchTabsWithoutChangingAValue) {
  OpenWorkedRun();
  SetFocus(Sections());
  // The material's list would take Ctrl+Page Down for a pick of its own.
  Frame->Grid().SetCurrent(1, TRunColumn::Type);
  Press(VK_F2);
  ASSERT_TRUE(Frame->Grid().IsEditing());
  const struct {
    WORD Key;
    std::vector<WORD> Modifiers;
    int Tab;
  } steps[] = {{VK_NEXT, {VK_CONTROL}, 1},
               {VK_TAB, {VK_CONTROL}, 2},
               {VK_TAB, {VK_CONTROL}, 0},
               {VK_TAB, {VK_CONTROL, VK_SHIFT}, 2},
               {VK_PRIOR, {VK_CONTROL}, 1}};
  for (const auto &step : steps) {
    Press(step.Key, step.Modifiers);
    EXPECT_EQ(Tab(), step.Tab) << step.Key;
  }
  EXPECT_EQ(Cell(1, TRunColumn::Type), "CPVC");
  EXPECT_FALSE(Frame->Document().IsModified());
  // From a run field as well.
  Press(VK_PRIOR, {VK_CONTROL});
  ASSERT_EQ(Tab(), 0);
  SetFocus(Frame->Field(TRunMember::Supply));
  Press(VK_NEXT, {VK_CONTROL});
  EXPECT_EQ(Tab(), 1);
  EXPECT_FALSE(Frame->Document().IsModified());
}

TEST_F(DesignFrameTest, CommandsTakeWhatIsBeingTypedOrStop) {
  const fs::path file = OpenWorkedCopy();
  SetFocus(Sections());
  Frame->Grid().SetCurrent(0, TRunColumn::Length);
  Type("50"); // still in the cell's editor
  EXPECT_TRUE(Frame->Document().IsModified());
  EXPECT_EQ(ControlText(Frame->Handle()), "trasa.json* – Návrh potrubí ARVEQ");
  Press('S', {VK_CONTROL});
  EXPECT_FALSE(Frame->Grid().IsEditing());
  EXPECT_FALSE(Frame->Document().IsModified());
  TOpenedRun saved;
  std::string error;
  ASSERT_TRUE(ReadRunToOpen(Utf8(file.wstring()), saved, error)) << error;
  EXPECT_EQ(saved.Run.Sections[0].Length, 50);

  // A refused run field stops Save and Close, and keeps its text and reason.
  const HWND supply = Frame->Field(TRunMember::Supply);
  const std::string supplyText = ControlText(supply);
  SetFocus(supply);
  Press(VK_END);
  Press(VK_HOME, {VK_SHIFT});
  Type("hodně");
  EXPECT_TRUE(Frame->Document().IsModified());
  Press('S', {VK_CONTROL});
  EXPECT_NE(StatusMessage().find("dispoziční tlak"), std::string::npos) << StatusMessage();
  EXPECT_EQ(ControlText(supply), "hodně");
  EXPECT_EQ(GetFocus(), supply);
  ASSERT_TRUE(ReadRunToOpen(Utf8(file.wstring()), saved, error)) << error;
  EXPECT_EQ(saved.Run.Supply, Frame->Document().Run().Supply);
  PostMessageW(Frame->Handle(), WM_CLOSE, 0, 0);
  Pump();
  ASSERT_TRUE(IsWindow(Frame->Handle()));
  EXPECT_EQ(ControlText(supply), "hodně");
  // Escape drops it.
  SetFocus(supply);
  Press(VK_ESCAPE);
  EXPECT_EQ(ControlText(supply), supplyText);
  EXPECT_FALSE(Frame->Document().IsModified());
}

TEST_F(DesignFrameTest, CellsCopyAndPasteAsASpreadsheetsText) {
  OpenWorkedRun();
  SetFocus(Sections());
  Frame->Grid().SetCurrent(0, TRunColumn::Length);
  Press(VK_DOWN, {VK_SHIFT});
  Press(VK_RIGHT, {VK_SHIFT});
  Press('C', {VK_CONTROL});
  EXPECT_EQ(ClipboardText(), CopiedCells(Frame->Document().Run(), Frame->Document().Result(),
                                         {0, 1}, {TRunColumn::Length, TRunColumn::Rise}));

  Frame->Grid().SetCurrent(2, TRunColumn::Length);
  Press('V', {VK_CONTROL});
  EXPECT_EQ(Cell(2, TRunColumn::Length), "42.5");
  EXPECT_EQ(Cell(3, TRunColumn::Length), "12");
  Press('Z', {VK_CONTROL}); // one step
  EXPECT_EQ(Cell(2, TRunColumn::Length), "3.2");
  EXPECT_EQ(Cell(3, TRunColumn::Length), "25.8");

  // Whole sections go in the program's own format beside the text and paste
  // after the selected ones as new sections; a label that would clash gets
  // a suffix.
  Frame->Grid().SetCurrent(3, TRunColumn::Length);
  Press(VK_SPACE, {VK_SHIFT});
  Press('C', {VK_CONTROL});
  EXPECT_TRUE(
      IsClipboardFormatAvailable(RegisterClipboardFormatW(L"application/x-arveq-sections+json")));
  Press('V', {VK_CONTROL});
  ASSERT_EQ(Rows(), 5);
  const auto &sections = Frame->Document().Run().Sections;
  EXPECT_EQ(sections[4].Label, sections[3].Label + " (2)");
  EXPECT_EQ(Cell(4, TRunColumn::Length), "25.8");

  // A refused paste says why on the status line and leaves the run as it
  // was.
  SetClipboardText("x\ty\r\n");
  Frame->Grid().SetCurrent(1, TRunColumn::Length);
  const std::vector<std::string> before = AllCells();
  Press('V', {VK_CONTROL});
  EXPECT_NE(StatusMessage().find("délka"), std::string::npos) << StatusMessage();
  EXPECT_EQ(AllCells(), before);
}

TEST_F(DesignFrameTest, FileDialogsOfferCsvAndTheRunsNameAndANewRunSaysWhatItLacks) {
  ASSERT_TRUE(Frame->NewRun());
  EXPECT_NE(Verdict(), "trasa vyhovuje");
  EXPECT_EQ(Verdict(), "dispoziční tlak není zadán");

  ASSERT_TRUE(Frame->Document().SetRunMemberText(TRunMember::Name, "Rozvod: patro 2/3"));
  std::string proposed;
  {
    TBoxAnswer answer(IDCANCEL, [&](HWND dialog) {
      for (const int id : {0x47c, 0x480}) // the name's box, or its edit line
        if (const HWND name = GetDlgItem(dialog, id); name && proposed.empty())
          proposed = ControlText(name);
    });
    EXPECT_FALSE(Frame->SaveAs());
  }
  EXPECT_EQ(proposed, "Rozvod_ patro 2_3.json");

  std::vector<std::string> filters;
  {
    TBoxAnswer answer(IDCANCEL, [&](HWND dialog) {
      const HWND types = GetDlgItem(dialog, 0x470);
      const auto count = static_cast<int>(SendMessageW(types, CB_GETCOUNT, 0, 0));
      for (int item = 0; item < count; ++item) {
        wchar_t text[256] = {};
        SendMessageW(types, CB_GETLBTEXT, item, reinterpret_cast<LPARAM>(text));
        filters.push_back(Utf8(text));
      }
    });
    SendMessageW(Frame->Handle(), WM_COMMAND, CommandId(TCommand::Open), 0);
  }
  ASSERT_FALSE(filters.empty());
  EXPECT_EQ(filters.front(), "Trasy potrubí (*.json; *.csv)");
}

TEST_F(DesignFrameTest, SavedUnderACzechNameReopensEqualAndIsRecent) {
  OpenWorkedRun();
  Frame->Document().SetSectionMemberText(0, TRunMember::Length, "7");
  const std::vector<std::string> shown = AllCells();
  const fs::path file = Folder / fs::path(Wide("trasa č. 1 – žlutý kůň.json"));
  ASSERT_TRUE(Frame->SaveTo(file.wstring()));
  EXPECT_FALSE(Frame->Document().IsModified());
  EXPECT_EQ(ControlText(Frame->Handle()), "trasa č. 1 – žlutý kůň.json – Návrh potrubí ARVEQ");

  Frame.reset();
  Open();
  ASSERT_TRUE(Frame->OpenFile(file.wstring()));
  EXPECT_EQ(AllCells(), shown);
  const TWindowSettings settings = ReadDesignSettings(DesignSettingsPath());
  ASSERT_FALSE(settings.Design.RecentFiles.empty());
  EXPECT_EQ(fs::path(Wide(settings.Design.RecentFiles.front())), fs::absolute(file));
}

// A language chosen in the menu has its mark there and is kept in the
// settings file.
TEST_F(DesignFrameTest, AChosenLanguageIsMarkedAndKept) {
  const auto isMarked = [this](TCommand command) {
    return (GetMenuState(GetMenu(Frame->Handle()), static_cast<UINT>(CommandId(command)),
                         MF_BYCOMMAND) &
            MF_CHECKED) != 0;
  };
  EXPECT_TRUE(isMarked(TCommand::LanguageOfUser));
  SendMessageW(Frame->Handle(), WM_COMMAND, CommandId(TCommand::LanguagePolish), 0);
  EXPECT_TRUE(isMarked(TCommand::LanguagePolish));
  EXPECT_FALSE(isMarked(TCommand::LanguageOfUser));
  EXPECT_EQ(ReadDesignSettings(DesignSettingsPath()).Design.Language, TLanguage::Polish);
  SendMessageW(Frame->Handle(), WM_COMMAND, CommandId(TCommand::LanguageOfUser), 0);
  EXPECT_EQ(ReadDesignSettings(DesignSettingsPath()).Design.Language, std::nullopt);
}

TEST_F(DesignFrameTest, UnreadableFileKeepsTheOpenRun) {
  OpenWorkedRun();
  const fs::path bad = Folder / L"rozbitá.json";
  std::ofstream(bad) << "{\"version\": 1, \"sections\": [";
  {
    TBoxAnswer answer(IDOK);
    EXPECT_FALSE(Frame->OpenFile(bad.wstring()));
    EXPECT_NE(answer.Text.find("rozbitá.json"), std::string::npos) << answer.Text;
  }
  EXPECT_EQ(Rows(), 4);
  EXPECT_EQ(Cell(1, TRunColumn::Label), "stoupačka");
  EXPECT_EQ(ControlText(Frame->Handle()), "worked-run.json – Návrh potrubí ARVEQ");
}

TEST_F(DesignFrameTest, ExportsTheSheetAsPdf) {
  OpenWorkedRun();
  // The file stays for the next test, which reads its text back.
  const fs::path file = fs::path(Wide(ARVEQ_EXPORT_FOLDER)) / fs::path(Wide("výpočet trasy.pdf"));
  fs::create_directories(file.parent_path());
  fs::remove(file);
  ASSERT_TRUE(Frame->ExportPdfTo(file.wstring()));
  std::ifstream pdf(file, std::ios::binary);
  std::string start(5, '\0');
  pdf.read(start.data(), 5);
  EXPECT_EQ(start, "%PDF-");
}

TEST_F(DesignFrameTest, FittingsDialogSaysWhyAndTakesTheCounts) {
  OpenWorkedRun();
  Frame->Grid().SetCurrent(0, TRunColumn::Fittings);
  std::string refusal;
  {
    // A count that is no number: OK keeps the dialog open and says why,
    // then the dialog is cancelled.
    TBoxAnswer cancel(IDCANCEL, [&](HWND dialog) {
      SetDlgItemTextW(dialog, FittingFirstEditId, L"x");
      SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      refusal = ControlText(GetDlgItem(dialog, FittingMessageId));
    });
    PostMessageW(Frame->Handle(), WM_COMMAND, CommandId(TCommand::Fittings), 0);
    Pump();
  }
  EXPECT_FALSE(refusal.empty());
  EXPECT_EQ(Cell(0, TRunColumn::Fittings), "7 ks");
  {
    TBoxAnswer right(IDOK, [](HWND dialog) { SetDlgItemTextW(dialog, FittingFirstEditId, L"9"); });
    PostMessageW(Frame->Handle(), WM_COMMAND, CommandId(TCommand::Fittings), 0);
    Pump();
  }
  EXPECT_NE(Cell(0, TRunColumn::Fittings), "7 ks");
  EXPECT_TRUE(Frame->Document().IsModified());
}

TEST_F(DesignFrameTest, CloseAsksAboutChangesAndTheWindowComesBackWhereItWas) {
  SetWindowPos(Frame->Handle(), nullptr, 40, 30, 900, 600, SWP_NOZORDER);
  Frame->Document().SetSectionMemberText(0, TRunMember::Length, "7");
  {
    TBoxAnswer stay(IDCANCEL);
    SendMessageW(Frame->Handle(), WM_CLOSE, 0, 0);
    EXPECT_NE(stay.Text.find("neuložené změny"), std::string::npos) << stay.Text;
  }
  ASSERT_NE(Frame->Handle(), nullptr);
  {
    TBoxAnswer discard(IDNO);
    SendMessageW(Frame->Handle(), WM_CLOSE, 0, 0);
  }
  Pump();
  EXPECT_EQ(Frame->Handle(), nullptr);

  Frame.reset();
  Open();
  RECT place;
  GetWindowRect(Frame->Handle(), &place);
  EXPECT_EQ(place.left, 40);
  EXPECT_EQ(place.top, 30);
  EXPECT_EQ(place.right - place.left, 900);
  EXPECT_EQ(place.bottom - place.top, 600);
}

// The program as started: a run given on the command line, an edit, the
// process ended, and the recovery copy offered and brought back.
TEST_F(DesignFrameTest, ProgramEndedLeavesACopyThatComesBack) {
  const std::wstring command =
      L"\"" + Wide(ARVEQ_DESIGN_PROGRAM) + L"\" \"" + Wide(ARVEQ_WORKED_RUN) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION program{};
  std::wstring line = command;
  ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &startup, &program));
  HWND window = nullptr, list = nullptr;
  for (int i = 0; i < 500 && !list; ++i) {
    Sleep(20);
    while ((window = FindWindowExW(nullptr, window, L"TDesignFrame", nullptr))) {
      DWORD owner = 0;
      GetWindowThreadProcessId(window, &owner);
      if (owner == program.dwProcessId)
        break;
    }
    if (window && SendMessageW(FindWindowExW(window, nullptr, WC_LISTVIEWW, nullptr),
                               LVM_GETITEMCOUNT, 0, 0) == 4)
      list = FindWindowExW(window, nullptr, WC_LISTVIEWW, nullptr);
  }
  ASSERT_NE(list, nullptr) << "the program shows no worked run";

  // The program's list answers in its own memory.
  wchar_t *remote = static_cast<wchar_t *>(
      VirtualAllocEx(program.hProcess, nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
  LVITEMW request{};
  request.iSubItem = Col(TRunColumn::Label);
  request.pszText = remote + 256;
  request.cchTextMax = 256;
  WriteProcessMemory(program.hProcess, remote, &request, sizeof request, nullptr);
  SendMessageW(list, LVM_GETITEMTEXTW, 1, reinterpret_cast<LPARAM>(remote));
  wchar_t label[256] = {};
  ReadProcessMemory(program.hProcess, remote + 256, label, sizeof label, nullptr);
  EXPECT_EQ(Utf8(label), "stoupačka");

  PostMessageW(window, WM_COMMAND, CommandId(TCommand::Insert), 0);
  const fs::path copies = Folder / L"local" / L"ARVEQ" / L"Recovery";
  auto hasCopy = [&] {
    std::error_code ignored;
    for (const auto &entry : fs::directory_iterator(copies, ignored))
      if (entry.path().extension() == L".run")
        return true;
    return false;
  };
  for (int i = 0; i < 200 && !hasCopy(); ++i)
    Sleep(20);
  ASSERT_TRUE(hasCopy());
  TerminateProcess(program.hProcess, 1);
  WaitForSingleObject(program.hProcess, 5000);
  CloseHandle(program.hThread);
  CloseHandle(program.hProcess);

  Frame.reset();
  Open();
  {
    TBoxAnswer restore(IDYES);
    std::vector<TRecoveryOffer> offers = ChooseRecoveryOffers(
        [](const TQuestion &question) { return AskInBox(nullptr, question); }, RecoveryFolder());
    EXPECT_NE(restore.Text.find("worked-run.json"), std::string::npos) << restore.Text;
    ASSERT_EQ(offers.size(), 1u);
    Frame->App().Restore(std::move(offers.front()));
  }
  EXPECT_EQ(Rows(), 5);
  EXPECT_TRUE(Frame->Document().IsModified());
  EXPECT_EQ(ControlText(Frame->Handle()), "worked-run.json* – Návrh potrubí ARVEQ");
}

TEST_F(DesignTreeFrameTest, CellsShowStartsBranchesOutletsAndTheEnds) {
  ASSERT_EQ(Rows(), 5);
  EXPECT_EQ(Cell(0, TRunColumn::Label), "přípojka");
  EXPECT_EQ(Cell(1, TRunColumn::Label), "    stoupačka");
  EXPECT_EQ(Cell(2, TRunColumn::Label), "        byt 1");
  EXPECT_EQ(Cell(2, TRunColumn::From), "stoupačka");
  EXPECT_EQ(Cell(4, TRunColumn::From), "přípojka");
  EXPECT_EQ(Cell(2, TRunColumn::Outlets), "2× umyvadlo, 1× sprcha");

  // Three ends beside the sections, one of them critical, marked in both.
  ASSERT_EQ(EndCount(), 3);
  EXPECT_TRUE(IsWindowVisible(EndsList()));
  int critical = -1;
  for (int line = 0; line < 3; ++line)
    if (ItemText(EndsList(), line, 0) == "kritický")
      critical = line;
  ASSERT_GE(critical, 0);
  const std::string label = ItemText(EndsList(), critical, 1);
  int section = -1;
  for (int row = 0; row < Rows(); ++row)
    if (Cell(row, TRunColumn::Label).find(label + "  kritický konec") != std::string::npos)
      section = row;
  ASSERT_GE(section, 0) << label;

  // A click on the critical end makes its section the current row.
  NMITEMACTIVATE click{};
  click.hdr = {EndsList(), 0, static_cast<UINT>(NM_CLICK)};
  click.iItem = critical;
  SendMessageW(Frame->Handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&click));
  EXPECT_EQ(Frame->Grid().CurrentRow(), section);

  // A chain has one end, and the list goes.
  Frame->Grid().SetCurrent(4, TRunColumn::Label);
  PostMessageW(Frame->Handle(), WM_COMMAND, CommandId(TCommand::Remove), 0);
  Pump();
  Frame->Grid().SetCurrent(2, TRunColumn::Label);
  PostMessageW(Frame->Handle(), WM_COMMAND, CommandId(TCommand::Remove), 0);
  Pump();
  EXPECT_EQ(EndCount(), 1);
  EXPECT_FALSE(IsWindowVisible(EndsList()));
}

TEST_F(DesignTreeFrameTest, StartIsPickedFromTheEarlierSectionsByKeys) {
  Frame->Grid().SetCurrent(4, TRunColumn::From);
  Press(VK_F2);
  const HWND starts = Frame->Grid().EditorWindow();
  ASSERT_EQ(SendMessageW(starts, CB_GETCOUNT, 0, 0), 4);
  EXPECT_EQ(SendMessageW(starts, CB_GETCURSEL, 0, 0), 0); // přípojka
  Press(VK_DOWN);
  Press(VK_RETURN);
  EXPECT_FALSE(Frame->Grid().IsEditing());
  EXPECT_EQ(Cell(4, TRunColumn::From), "stoupačka");
  EXPECT_EQ(Frame->Document().Run().Sections[4].From, "stoupačka");
  // The service pipe now feeds the riser alone: a chain, flush.
  EXPECT_EQ(Cell(1, TRunColumn::Label), "stoupačka");

  Press('Z', {VK_CONTROL});
  EXPECT_EQ(Cell(4, TRunColumn::From), "přípojka");
  EXPECT_EQ(Cell(1, TRunColumn::Label), "    stoupačka");

  // Letters select the label they begin, case and marks ignored, and
  // change nothing until Enter.
  Press(VK_F2);
  Type("byt 2");
  ASSERT_TRUE(Frame->Grid().IsEditing());
  EXPECT_EQ(ControlText(Frame->Grid().EditorWindow()), "byt 2");
  EXPECT_EQ(Frame->Document().Run().Sections[4].From, "přípojka");
  Press(VK_ESCAPE);
  EXPECT_EQ(Cell(4, TRunColumn::From), "přípojka");
  Sleep(1100); // the next letters begin a new prefix
  Press(VK_F2);
  Type("STOUPAC");
  Press(VK_RETURN);
  EXPECT_EQ(Cell(4, TRunColumn::From), "stoupačka");
  Press('Z', {VK_CONTROL});
  // A command takes a start picked and not yet taken first.
  Press(VK_F2);
  Press(VK_DOWN);
  Press(VK_TAB, {VK_CONTROL});
  EXPECT_EQ(Frame->Document().Run().Sections[4].From, "stoupačka");
  EXPECT_EQ(Tab(), 1);
  Frame->SelectTab(0);
  SetFocus(Sections());

  // The first section starts at the supply: nothing to pick, and Tab
  // passes its start over.
  Frame->Grid().SetCurrent(0, TRunColumn::From);
  Press(VK_F2);
  EXPECT_FALSE(Frame->Grid().IsEditing());
  Frame->Grid().SetCurrent(0, TRunColumn::Label);
  Press(VK_F2);
  Press(VK_TAB);
  EXPECT_EQ(Frame->Grid().CurrentColumn(), TRunColumn::Type);
  EXPECT_TRUE(Frame->Grid().IsEditing());
  Press(VK_ESCAPE);
  Frame->Grid().SetCurrent(1, TRunColumn::Label);
  Press(VK_F2);
  Press(VK_TAB);
  EXPECT_EQ(Frame->Grid().CurrentColumn(), TRunColumn::From);
  EXPECT_TRUE(Frame->Grid().IsEditing());
  Press(VK_ESCAPE);
}

TEST_F(DesignTreeFrameTest, OutletsDialogSaysWhyKeepsTheTextAndTakesTheCounts) {
  const int basin = CountId("basin"), shower = CountId("shower");
  Frame->Grid().SetCurrent(2, TRunColumn::Outlets);
  std::string refusal, kept, shown;
  {
    TBoxAnswer cancel(IDCANCEL, [&](HWND dialog) {
      shown = ControlText(GetDlgItem(dialog, basin));
      SetDlgItemTextW(dialog, basin, L"dva");
      SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      refusal = ControlText(GetDlgItem(dialog, OutletMessageId));
      kept = ControlText(GetDlgItem(dialog, basin));
    });
    Press(VK_RETURN); // the cell opens its dialog
  }
  EXPECT_EQ(shown, "2");
  EXPECT_NE(refusal.find("dva"), std::string::npos) << refusal;
  EXPECT_EQ(kept, "dva");
  EXPECT_EQ(Cell(2, TRunColumn::Outlets), "2× umyvadlo, 1× sprcha");
  EXPECT_FALSE(Frame->Document().History().CanUndo());

  const std::string flow = Cell(2, TRunColumn::FlowRate);
  {
    TBoxAnswer right(IDOK, [&](HWND dialog) {
      SetDlgItemTextW(dialog, basin, L"3");
      SetDlgItemTextW(dialog, shower, L"");
    });
    Press(VK_RETURN);
  }
  EXPECT_EQ(Cell(2, TRunColumn::Outlets), "3× umyvadlo");
  EXPECT_NE(Cell(2, TRunColumn::FlowRate), flow);
  Press('Z', {VK_CONTROL}); // one step
  EXPECT_EQ(Cell(2, TRunColumn::Outlets), "2× umyvadlo, 1× sprcha");
  EXPECT_EQ(Cell(2, TRunColumn::FlowRate), flow);
}

TEST_F(DesignTreeFrameTest, DeleteClearsATypedFlowBackToTheFoundOne) {
  const std::string found = Cell(3, TRunColumn::FlowRate);
  Frame->Grid().SetCurrent(3, TRunColumn::FlowRate);
  Type("1.5");
  Press(VK_RETURN);
  EXPECT_EQ(Cell(3, TRunColumn::FlowRate), "1.5");
  Press(VK_DELETE);
  EXPECT_EQ(Cell(3, TRunColumn::FlowRate), found);
  EXPECT_EQ(Rows(), 5); // the section stays
  Press('Z', {VK_CONTROL});
  EXPECT_EQ(Cell(3, TRunColumn::FlowRate), "1.5");
}

TEST_F(DesignTreeFrameTest, MethodBuildingAndOutletKindsAreRunEdits) {
  const HWND method = Frame->Field(TRunMember::FlowMethod);
  const HWND building = Frame->Field(TRunMember::Building);
  const HWND kinds = Frame->Fields().Button(TCommand::OutletKinds);
  EXPECT_FALSE(IsWindowEnabled(building));
  const std::string summed = Cell(0, TRunColumn::FlowRate);
  Pick(method, 1); // DIN 1988-300, for a residential building
  EXPECT_EQ(Frame->Document().Run().FlowMethod, TFlowMethod::Din1988300);
  EXPECT_TRUE(IsWindowEnabled(building));
  EXPECT_EQ(ControlText(building), "obytná budova");
  const std::string residential = Cell(0, TRunColumn::FlowRate);
  EXPECT_NE(residential, summed);
  Pick(building, 3); // a hotel
  EXPECT_NE(Cell(0, TRunColumn::FlowRate), residential);

  // The square-root method has no built-in kinds: refused, naming one on the
  // status line.
  Pick(method, 2);
  EXPECT_NE(StatusMessage().find("neznámý druh výtoku"), std::string::npos) << StatusMessage();
  EXPECT_EQ(Frame->Document().Run().FlowMethod, TFlowMethod::Din1988300);
  EXPECT_EQ(SendMessageW(method, CB_GETCURSEL, 0, 0), 1);

  // The run's own basin draws more; a q that is no number is refused and kept.
  const std::string flat = Cell(2, TRunColumn::FlowRate);
  std::string refusal, kept;
  {
    TBoxAnswer cancel(IDCANCEL, [&](HWND dialog) {
      SetDlgItemTextW(dialog, OutletKindFirstId, L"basin");
      SetDlgItemTextW(dialog, OutletKindFirstId + 1, L"hodně");
      SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      refusal = ControlText(GetDlgItem(dialog, OutletMessageId));
      kept = ControlText(GetDlgItem(dialog, OutletKindFirstId + 1));
    });
    SendMessageW(Frame->Handle(), WM_COMMAND,
                 MAKEWPARAM(CommandId(TCommand::OutletKinds), BN_CLICKED),
                 reinterpret_cast<LPARAM>(kinds));
    Pump();
  }
  EXPECT_FALSE(refusal.empty());
  EXPECT_EQ(kept, "hodně");
  {
    // A name's stray blanks go.
    TBoxAnswer right(IDOK, [&](HWND dialog) {
      SetDlgItemTextW(dialog, OutletKindFirstId, L" basin ");
      SetDlgItemTextW(dialog, OutletKindFirstId + 1, L"0.4");
    });
    SendMessageW(Frame->Handle(), WM_COMMAND,
                 MAKEWPARAM(CommandId(TCommand::OutletKinds), BN_CLICKED),
                 reinterpret_cast<LPARAM>(kinds));
    Pump();
  }
  EXPECT_EQ(Frame->Document().Run().OutletKinds.at("basin").FlowRate, 0.4);
  EXPECT_NE(Cell(2, TRunColumn::FlowRate), flat);
  Press('Z', {VK_CONTROL});
  EXPECT_TRUE(Frame->Document().Run().OutletKinds.empty());
  EXPECT_EQ(Cell(2, TRunColumn::FlowRate), flat);
}

TEST_F(DesignTreeFrameTest, OutletKindsDialogKeepsEveryKindTheRunHas) {
  // More kinds than the dialog's least number of lines.
  std::string kinds;
  for (int i = 1; i <= 10; ++i)
    kinds += (i > 1 ? ", " : "") + ("\"k" + std::to_string(i)) + R"(": {"q": 0.1, "p_min": 50})";
  const fs::path path = Folder / L"druhy.json";
  std::ofstream(path, std::ios::binary)
      << R"({"version": 1, "outlet_kinds": {)" << kinds
      << R"(}, "sections": [{"size": 1, "length": 5, "outlets": {"k10": 2}}]})";
  ASSERT_TRUE(Frame->OpenFile(path.wstring()));
  std::string last;
  {
    TBoxAnswer ok(IDOK, [&](HWND dialog) {
      last = ControlText(GetDlgItem(dialog, OutletKindFirstId + 9 * OutletKindFields));
    });
    PostMessageW(Frame->Handle(), WM_COMMAND, CommandId(TCommand::OutletKinds), 0);
    Pump();
  }
  EXPECT_EQ(last, "k9"); // by name: k1, k10, k2, …
  EXPECT_EQ(Frame->Document().Run().OutletKinds.size(), 10u);
  EXPECT_EQ(Cell(0, TRunColumn::FlowRate), "0.2");
}

} // namespace

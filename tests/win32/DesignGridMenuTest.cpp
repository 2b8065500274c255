// The grid's context menu and its dialog cells: the application's commands
// in the application's order and states, opened where the person points or
// at the current cell from the keys; a dialog cell opens the dialog the
// application chooses for it.

#include "DesignFrameFixture.h"

#include "CommandIds.h"
#include "DialogPages.h"

namespace {

// The grid's menu as it stands open: each item's text (a line between
// groups is empty) and whether it is enabled, and where it opened.
struct TOpenMenu {
  std::vector<std::string> Texts;
  std::vector<bool> Enabled;
  RECT Place{};
};

// Waits on a thread of its own for this process's popup menu, reads it and
// leaves it with a key: Escape, or an item's access key.
class TMenuAnswer {
public:
  explicit TMenuAnswer(WORD key)
      : Thread([this, key] {
          const DWORD process = GetCurrentProcessId();
          for (int tries = 0; tries < 500 && !IsDone; ++tries, Sleep(10)) {
            HWND popup = nullptr;
            while ((popup = FindWindowExW(nullptr, popup, L"#32768", nullptr))) {
              DWORD owner = 0;
              GetWindowThreadProcessId(popup, &owner);
              if (owner == process && IsWindowVisible(popup))
                break;
            }
            const auto menu = popup ? reinterpret_cast<HMENU>(SendMessageW(popup, 0x01E1, 0, 0))
                                    : nullptr; // MN_GETHMENU
            if (!menu)
              continue;
            Read(menu, popup);
            SendKey(key);
            Answered = true;
            return;
          }
        }) {}
  ~TMenuAnswer() {
    IsDone = true;
    Thread.join();
  }
  TMenuAnswer(const TMenuAnswer &) = delete;
  TMenuAnswer &operator=(const TMenuAnswer &) = delete;

  TOpenMenu Menu;
  std::atomic<bool> Answered = false;

private:
  void Read(HMENU menu, HWND popup) {
    GetWindowRect(popup, &Menu.Place);
    for (int item = 0; item < GetMenuItemCount(menu); ++item) {
      wchar_t text[128] = {};
      GetMenuStringW(menu, static_cast<UINT>(item), text, 128, MF_BYPOSITION);
      Menu.Texts.push_back(Utf8(text));
      const UINT state = GetMenuState(menu, static_cast<UINT>(item), MF_BYPOSITION);
      Menu.Enabled.push_back((state & MF_SEPARATOR) || !(state & (MF_GRAYED | MF_DISABLED)));
    }
  }

  std::atomic<bool> IsDone = false;
  std::thread Thread;
};

class DesignGridMenuTest : public DesignFrameTest {
protected:
  void AwaitMenu(const TMenuAnswer &answer) {
    for (int i = 0; i < 100 && !answer.Answered; ++i)
      Pump();
    Pump();
  }
  // The menu the application's list and states call for, as the menu bar
  // names its commands.
  TOpenMenu Expected() {
    TOpenMenu menu;
    for (const TMenuItem &item : GridMenu()) {
      const bool isLine = item.Kind == TMenuItem::Separator;
      const TCommandState state = isLine ? TCommandState{} : Frame->App().State(item.Id);
      const TShortcut &key = CommandInfo(item.Id).Shortcuts[0];
      menu.Texts.push_back(isLine                  ? ""
                           : key.Key == TKey::None ? state.Text
                                                   : state.Text + "\t" + ShortcutWords(key));
      menu.Enabled.push_back(isLine || state.IsEnabled);
    }
    return menu;
  }
  // The current cell's lower left corner on the screen.
  POINT CellCorner(int row, TRunColumn column) {
    RECT cell{};
    ListView_GetSubItemRect(Sections(), row, Col(column), LVIR_BOUNDS, &cell);
    POINT corner{cell.left, cell.bottom};
    ClientToScreen(Sections(), &corner);
    return corner;
  }
};

TEST_F(DesignGridMenuTest, KeysOpenTheApplicationsMenuAtTheCurrentCell) {
  OpenWorkedRun();
  const struct {
    const char *Name;
    WORD Key;
    std::vector<WORD> Held;
  } keys[] = {{"Shift+F10", VK_F10, {VK_SHIFT}}, {"context menu key", VK_APPS, {}}};
  for (const auto &key : keys) {
    SCOPED_TRACE(key.Name);
    Frame->Grid().SetCurrent(2, TRunColumn::Length);
    SetFocus(Sections());
    Pump();
    const TOpenMenu expected = Expected();
    TMenuAnswer answer(VK_ESCAPE);
    Press(key.Key, key.Held);
    AwaitMenu(answer);
    ASSERT_TRUE(answer.Answered);
    EXPECT_EQ(answer.Menu.Texts, expected.Texts);
    EXPECT_EQ(answer.Menu.Enabled, expected.Enabled);
    const POINT corner = CellCorner(2, TRunColumn::Length);
    EXPECT_NEAR(answer.Menu.Place.left, corner.x, 4);
    EXPECT_NEAR(answer.Menu.Place.top, corner.y, 4);
    EXPECT_EQ(GetFocus(), Sections());
    EXPECT_EQ(Rows(), 4); // Escape ran nothing
  }
}

TEST_F(DesignGridMenuTest, AnItemChosenRunsItsCommand) {
  OpenWorkedRun();
  Frame->Grid().SetCurrent(1, TRunColumn::Length);
  SetFocus(Sections());
  Pump();
  TMenuAnswer answer('V'); // "&Vložit úsek"
  Press(VK_F10, {VK_SHIFT});
  AwaitMenu(answer);
  ASSERT_TRUE(answer.Answered);
  EXPECT_EQ(Rows(), 5);
  EXPECT_TRUE(Frame->Document().History().CanUndo());
}

// A right click outside the selection moves the current cell to the cell
// clicked and opens the menu there; inside it, the selection stays.
TEST_F(DesignGridMenuTest, RightClickPicksTheCellAndOpensTheMenuThere) {
  OpenWorkedRun();
  Frame->Grid().SetCurrent(0, TRunColumn::Length);
  SetFocus(Sections());
  Pump();
  const auto rightClick = [&](int row, TRunColumn column, WORD key) {
    const POINT corner = CellCorner(row, column);
    SetCursorPos(corner.x + 5, corner.y - 4);
    Pump();
    TMenuAnswer answer(key);
    INPUT clicks[2] = {};
    clicks[0].type = clicks[1].type = INPUT_MOUSE;
    clicks[0].mi.dwFlags = MOUSEEVENTF_RIGHTDOWN;
    clicks[1].mi.dwFlags = MOUSEEVENTF_RIGHTUP;
    SendInput(2, clicks, sizeof(INPUT));
    AwaitMenu(answer);
    EXPECT_TRUE(answer.Answered);
    EXPECT_NEAR(answer.Menu.Place.left, corner.x + 5, 4);
    return answer.Menu;
  };
  rightClick(3, TRunColumn::Rise, VK_ESCAPE);
  EXPECT_EQ(Frame->Grid().CurrentRow(), 3);
  EXPECT_EQ(Frame->Grid().CurrentColumn(), TRunColumn::Rise);

  Frame->Grid().SetCurrent(1, TRunColumn::Rise, true); // rows 1 to 3, the current 1
  rightClick(2, TRunColumn::Rise, 'O');                // "&Odstranit úsek"
  std::vector<std::string> labels;
  for (const TRunSection &section : Frame->Document().Run().Sections)
    labels.push_back(section.Label);
  EXPECT_EQ(labels, (std::vector<std::string>{"přívod", "vodoměr", "spád"}));
}

// The application chooses a dialog cell's dialog and opens it as the cell
// is entered, for the current section.
TEST_F(DesignGridMenuTest, DialogCellsOpenTheApplicationsDialogForTheirSection) {
  OpenWorkedRun();
  for (const TRunColumn column : {TRunColumn::Fittings, TRunColumn::Outlets}) {
    SCOPED_TRACE(Col(column));
    const std::string title = column == TRunColumn::Fittings
                                  ? TFittingsPage(Frame->Document(), 2).Title
                                  : TOutletsPage(Frame->Document(), 2).Title;
    Frame->Grid().SetCurrent(2, column);
    std::string shown;
    TBoxAnswer cancel(IDCANCEL, [&](HWND dialog) { shown = ControlText(dialog); });
    Frame->Grid().StartEdit();
    EXPECT_TRUE(cancel.Answered); // opened before the edit returned, no message left for later
    EXPECT_EQ(shown, title);
  }
}

} // namespace

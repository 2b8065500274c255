// Where the design window's keys go: back to the current cell after a
// dialog and when the window comes back, through the fields in the order
// they stand, into a list with Alt+Down and never into the menu bar; and the
// window on a screen of another dpi.

#include "DesignFrameFixture.h"

#include "RunFieldsPane.h"

namespace {

// Whether the window's thread enters the menu bar's loop while keys are
// pressed; the loop, which holds the thread, is left with Escape.
class TMenuWatch {
public:
  TMenuWatch()
      : Thread([this, main = GetCurrentThreadId()] {
          while (!IsDone) {
            GUITHREADINFO thread{};
            thread.cbSize = sizeof thread;
            GetGUIThreadInfo(main, &thread);
            if (thread.flags & GUI_INMENUMODE) {
              IsEntered = true;
              for (int i = 0; i < 2; ++i) {
                INPUT escape[2] = {};
                escape[0].type = escape[1].type = INPUT_KEYBOARD;
                escape[0].ki.wVk = escape[1].ki.wVk = VK_ESCAPE;
                escape[1].ki.dwFlags = KEYEVENTF_KEYUP;
                SendInput(2, escape, sizeof(INPUT));
                Sleep(50);
              }
            }
            Sleep(10);
          }
        }) {}
  ~TMenuWatch() {
    IsDone = true;
    Thread.join();
  }
  TMenuWatch(const TMenuWatch &) = delete;
  TMenuWatch &operator=(const TMenuWatch &) = delete;

  std::atomic<bool> IsEntered = false;

private:
  std::atomic<bool> IsDone = false;
  std::thread Thread;
};

// A window of the same program's, to switch to and back.
class TOtherWindow {
public:
  TOtherWindow()
      : Window(CreateWindowExW(0, WC_STATICW, L"jiné okno", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                               200, 100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr)) {}
  ~TOtherWindow() { DestroyWindow(Window); }
  TOtherWindow(const TOtherWindow &) = delete;
  TOtherWindow &operator=(const TOtherWindow &) = delete;
  HWND Window;
};

TEST_F(DesignFrameTest, KeysComeBackToTheCurrentCellAfterADialog) {
  OpenWorkedRun();
  Frame->Grid().SetCurrent(1, TRunColumn::Length);
  SetFocus(Sections());
  {
    TBoxAnswer done(IDOK);
    Press('T', {VK_CONTROL}); // the section's fittings
    AwaitAnswer(done);
  }
  Pump();
  EXPECT_EQ(GetFocus(), Sections());
  // The next keys edit the cell, not the run's name.
  Type("7");
  ASSERT_TRUE(Frame->Grid().IsEditing());
  Press(VK_RETURN);
  EXPECT_EQ(Cell(1, TRunColumn::Length), "7");
  EXPECT_EQ(ControlText(Frame->Field(TRunMember::Name)), "Rozvod vody, objekt B");
}

TEST_F(DesignFrameTest, KeysComeBackWhereTheyWereWhenTheWindowDoes) {
  OpenWorkedRun();
  const struct {
    HWND Focus;
    const char *Name;
  } places[] = {{Sections(), "cell"}, {Frame->Field(TRunMember::Supply), "field"}};
  for (const auto &place : places) {
    SCOPED_TRACE(place.Name);
    SetFocus(place.Focus);
    Pump();
    {
      const TOtherWindow other;
      SetActiveWindow(other.Window);
      Pump();
      ASSERT_NE(GetActiveWindow(), Frame->Handle());
      SetActiveWindow(Frame->Handle());
      Pump();
    }
    Pump();
    EXPECT_EQ(GetFocus(), place.Focus);
  }
}

// Column by column as the fields stand, then the buttons and the sections;
// the water's temperature is passed over while the catalogue law has none,
// and the building's list while the method needs no building.
TEST_F(DesignFrameTest, TabGoesThroughTheFieldsAsTheyStand) {
  OpenWorkedRun();
  const TRunMember fields[] = {
      TRunMember::Project,     TRunMember::Author,          TRunMember::Note,
      TRunMember::Series,      TRunMember::Friction,        TRunMember::Type,
      TRunMember::Supply,      TRunMember::Residual,        TRunMember::Water,
      TRunMember::MaxVelocity, TRunMember::MaxPressureDrop, TRunMember::FlowMethod,
      TRunMember::OutletTable};
  std::vector<HWND> expected;
  for (const TRunMember member : fields)
    expected.push_back(Frame->Field(member));
  for (const TCommand button : {TCommand::FittingK, TCommand::OutletKinds})
    expected.push_back(Frame->Fields().Button(button));
  expected.push_back(Sections());
  SetFocus(Frame->Field(TRunMember::Name));
  for (const HWND control : expected) {
    Press(VK_TAB);
    EXPECT_EQ(GetFocus(), control) << ControlText(control);
  }
  SetFocus(Frame->Field(TRunMember::Name));
  Press(VK_TAB, {VK_SHIFT});
  EXPECT_EQ(GetFocus(), Frame->Tabs());
}

TEST_F(DesignFrameTest, AltDownOpensAListAndNeverTheMenu) {
  OpenWorkedRun();
  SetFocus(Sections());
  const TMenuWatch menu;
  Frame->Grid().SetCurrent(1, TRunColumn::Size);
  Press(VK_DOWN, {VK_MENU});
  ASSERT_TRUE(Frame->Grid().IsEditing());
  EXPECT_TRUE(SendMessageW(Frame->Grid().EditorWindow(), CB_GETDROPPEDSTATE, 0, 0));
  for (int i = 0; i < 2 && Frame->Grid().IsEditing(); ++i)
    Press(VK_ESCAPE);
  // A cell with no list: nothing opens.
  Frame->Grid().SetCurrent(1, TRunColumn::Length);
  Press(VK_DOWN, {VK_MENU});
  EXPECT_FALSE(Frame->Grid().IsEditing());
  Pump();
  EXPECT_FALSE(menu.IsEntered);
}

TEST_F(DesignFrameTest, EditingTheSizeStartsWithItsTextChosen) {
  OpenWorkedRun();
  SetFocus(Sections());
  Frame->Grid().SetCurrent(3, TRunColumn::Size);
  for (const WORD key : {VK_F2, VK_RETURN, VK_DOWN}) {
    if (key == VK_DOWN)
      Press(key, {VK_MENU}); // the list opened
    else
      Press(key);
    const HWND size = Frame->Grid().EditorWindow();
    ASSERT_NE(size, nullptr);
    DWORD start = 0, end = 0;
    SendMessageW(size, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u) << key;
    EXPECT_EQ(end, Wide(ControlText(size)).size()) << key;
    for (int i = 0; i < 2 && Frame->Grid().IsEditing(); ++i)
      Press(VK_ESCAPE);
  }
}

// Moved to a screen at 200 %, the window takes the tool bar's larger pictures
// and stays within the screen.
TEST_F(DesignFrameTest, OnAScreenAt200PercentThePicturesGrow) {
  auto pictureSize = [&] {
    const HWND toolBar = FindWindowExW(Frame->Handle(), nullptr, TOOLBARCLASSNAMEW, nullptr);
    int width = 0, height = 0;
    ImageList_GetIconSize(
        reinterpret_cast<HIMAGELIST>(SendMessageW(toolBar, TB_GETIMAGELIST, 0, 0)), &width,
        &height);
    return height;
  };
  EXPECT_EQ(pictureSize(), 16);
  RECT suggested = {0, 0, 2560, 1520};
  SendMessageW(Frame->Handle(), WM_DPICHANGED, MAKEWPARAM(192, 192),
               reinterpret_cast<LPARAM>(&suggested));
  Pump();
  EXPECT_EQ(pictureSize(), 24);
  RECT place{}, area{};
  GetWindowRect(Frame->Handle(), &place);
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  EXPECT_LE(place.right - place.left, area.right - area.left);
  EXPECT_LE(place.bottom - place.top, area.bottom - area.top);
}

} // namespace

// Drives the real Win32 window as a user would: keystrokes go through
// SendInput into the message loop, which routes them as the program's does.

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "ArithmeticError.h"
#include "FlowState.h"
#include "KeyInput.h"
#include "Unit2.h"
#include "WideText.h"

namespace {

class FormTest : public testing::Test {
protected:
  void SetUp() override {
    FlowState = TFlowState{};
    Open();
  }

  void Open(TCalculation calculation = RunCalculation) {
    Form = std::make_unique<TForm1>(std::move(calculation));
    Form->Show(SW_SHOWNORMAL);
    SetForegroundWindow(Form->Handle());
    Pump();
  }

  // Runs the message loop until nothing has come for a while.
  void Pump() {
    for (int idle = 0; idle < 5;) {
      MSG message;
      if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ++idle;
        Sleep(10);
        continue;
      }
      idle = 0;
      if (message.message == WM_QUIT || Form->TakeDialogKey(message))
        continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }

  // Presses a key, holding the modifiers given.
  void Press(WORD vk, const std::vector<WORD> &modifiers = {}) {
    SendKey(vk, modifiers);
    Pump();
  }

  // Types a text one character at a time into the focused control.
  void Type(const std::string &text) {
    SendText(text, [this] { Pump(); });
  }

  // Puts the focus in a control, empties it and types a text.
  void Enter(const char *control, const std::string &text) {
    SetFocus(Form->Control(control));
    Press(VK_END);
    Press(VK_HOME, {VK_SHIFT});
    Press(VK_DELETE);
    Type(text);
  }

  std::string Text(const char *control) { return ControlText(Form->Control(control)); }
  HWND Focus() {
    HWND focus = GetFocus();
    // An editable combo box has the focus in its edit.
    char name[16] = {};
    GetClassNameA(GetParent(focus), name, sizeof name);
    return std::string(name) == "ComboBox" ? GetParent(focus) : focus;
  }
  int SizeCount() {
    return static_cast<int>(SendMessageW(Form->Control("ComboBox1"), CB_GETCOUNT, 0, 0));
  }
  bool Dropped(const char *combo) {
    return SendMessageW(Form->Control(combo), CB_GETDROPPEDSTATE, 0, 0);
  }

  std::unique_ptr<TForm1> Form;
};

TEST_F(FormTest, StartsAsDesigned) {
  const HWND window = Form->Handle();
  EXPECT_EQ(ControlText(window), "ARVEQ");
  RECT client, frame;
  GetClientRect(window, &client);
  GetWindowRect(window, &frame);
  EXPECT_EQ(client.right, 550);
  EXPECT_EQ(client.bottom, 350);
  EXPECT_EQ(frame.left, 192);
  EXPECT_EQ(frame.top, 71);
  const LONG style = GetWindowLongW(window, GWL_STYLE);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_TRUE(style & WS_THICKFRAME);

  struct TExpected {
    const char *Name, *Class;
    RECT Place; // on the client area
    const char *Text;
  };
  const TExpected controls[] = {
      {"Edit1", "Edit", {274, 86, 354, 108}, ""},
      {"ComboBox2", "ComboBox", {274, 41, 355, 62}, "PVC"},
      {"ComboBox1", "ComboBox", {274, 65, 355, 86}, ""},
      {"Button1", "Button", {18, 296, 138, 336}, "výpočet"},
      {"GroupBox1", "Button", {2, 2, 548, 348}, " ARVEQ sp. z o. o.  " ARVEQ_CONTACT " "},
      {"Label9", "Static", {18, 38, -1, 54}, "typ trubky:"},
      {"Label16", "Static", {282, 186, 286, 202}, ""},
  };
  for (const TExpected &c : controls) {
    SCOPED_TRACE(c.Name);
    const HWND control = Form->Control(c.Name);
    ASSERT_NE(control, nullptr);
    char name[32] = {};
    GetClassNameA(control, name, sizeof name);
    EXPECT_STREQ(name, c.Class);
    RECT place;
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT *>(&place), 2);
    EXPECT_EQ(place.left, c.Place.left);
    EXPECT_EQ(place.top, c.Place.top);
    if (c.Place.right >= 0 && std::string(c.Class) != "ComboBox") {
      EXPECT_EQ(place.right, c.Place.right);
    }
    EXPECT_EQ(Text(c.Name), c.Text);
  }
  for (const char *combo : {"ComboBox1", "ComboBox2"}) {
    const LONG comboStyle = GetWindowLongW(Form->Control(combo), GWL_STYLE);
    EXPECT_EQ(comboStyle & 3, CBS_DROPDOWN) << combo;
    EXPECT_FALSE(comboStyle & CBS_SORT) << combo;
  }
  EXPECT_FALSE(GetWindowLongW(Form->Control("Button1"), GWL_STYLE) & BS_DEFPUSHBUTTON);
  EXPECT_EQ(SizeCount(), 12);
  EXPECT_EQ(Focus(), Form->Control("Edit1"));
}

TEST_F(FormTest, ControlsTakeTheirFontsColours) {
  const struct {
    const char *Name;
    COLORREF Color;
  } labels[] = {{"Label9", RGB(0, 0, 128)},
                {"Label11", RGB(0, 128, 128)},
                {"Label20", RGB(128, 0, 128)},
                {"GroupBox1", RGB(0, 128, 0)}};
  const HDC dc = CreateCompatibleDC(nullptr);
  for (const auto &label : labels) {
    SendMessageW(Form->Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(Form->Control(label.Name)));
    EXPECT_EQ(GetTextColor(dc), label.Color) << label.Name;
  }
  DeleteDC(dc);
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Form->Control("Label9"), WM_GETFONT, 0, 0)),
             sizeof font, &font);
  EXPECT_EQ(std::wstring(font.lfFaceName), L"Tahoma");
  EXPECT_EQ(font.lfHeight, -13);
  EXPECT_EQ(font.lfWeight, FW_BOLD);
}

// What the frame really draws: a themed group box would draw its caption in
// the theme's colour, whatever the colour message says.
TEST_F(FormTest, TheFrameDrawsItsCaptionGreen) {
  const HWND box = Form->Control("GroupBox1");
  RECT client;
  GetClientRect(box, &client);
  const HDC screen = GetDC(box);
  const HDC dc = CreateCompatibleDC(screen);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  SendMessageW(box, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  int green = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < client.right; ++x)
      green += GetPixel(dc, x, y) == RGB(0, 128, 0);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(box, screen);
  EXPECT_GT(green, 100);
}

TEST_F(FormTest, TabMovesThroughTheInputsInOrder) {
  for (const char *name : {"Edit2", "Edit3", "ComboBox1", "Button1", "ComboBox2", "Edit1"}) {
    Press(VK_TAB);
    EXPECT_EQ(Focus(), Form->Control(name)) << name;
  }
}

TEST_F(FormTest, TypingThePipeTypeSwitchesAtTheLastLetter) {
  Enter("ComboBox2", "");
  for (const char *letter : {"C", "P", "V"}) {
    Type(letter);
    EXPECT_EQ(SizeCount(), 12) << Text("ComboBox2");
  }
  Type("C");
  EXPECT_EQ(Text("ComboBox2"), "CPVC");
  EXPECT_EQ(SizeCount(), 10);

  Enter("ComboBox2", "PV");
  EXPECT_EQ(SizeCount(), 10);
  Type("C");
  EXPECT_EQ(SizeCount(), 12);
  const HWND sizes = Form->Control("ComboBox1");
  wchar_t last[8] = {};
  SendMessageW(sizes, CB_GETLBTEXT, 10, reinterpret_cast<LPARAM>(last));
  EXPECT_EQ(std::wstring(last), L"6\"");
  SendMessageW(sizes, CB_GETLBTEXT, 11, reinterpret_cast<LPARAM>(last));
  EXPECT_EQ(std::wstring(last), L"8\"");
  EXPECT_EQ(SendMessageW(Form->Control("ComboBox2"), CB_GETCOUNT, 0, 0), 2)
      << "typed texts never become items";
}

TEST_F(FormTest, PickingThePipeTypeFromTheListSwitchesTheSizes) {
  Enter("ComboBox1", "8\"");
  SetFocus(Form->Control("ComboBox2"));
  Press(VK_F4);
  ASSERT_TRUE(Dropped("ComboBox2"));
  Press(VK_DOWN); // PVC
  Press(VK_DOWN); // CPVC
  EXPECT_EQ(SizeCount(), 10);
  Press(VK_UP); // PVC
  EXPECT_EQ(SizeCount(), 12);
  Press(VK_DOWN);
  Press(VK_RETURN);
  EXPECT_FALSE(Dropped("ComboBox2"));
  EXPECT_EQ(Text("ComboBox2"), "CPVC");
  EXPECT_EQ(SizeCount(), 10);
  EXPECT_EQ(Text("ComboBox1"), "8\"") << "the size text stays";
  EXPECT_EQ(Text("Label16"), "") << "Enter in the list does not calculate";
}

TEST_F(FormTest, EscapeRunsTheCalculationFromAnyControl) {
  Enter("Edit1", "500");
  Enter("Edit2", "1");
  Press(VK_ESCAPE);
  EXPECT_EQ(Text("Label16"), "31.9  mm");
  EXPECT_TRUE(IsWindowVisible(Form->Handle()));

  Enter("Edit1", "100");
  SetFocus(Form->Control("ComboBox2"));
  Press(VK_ESCAPE);
  EXPECT_EQ(Text("Label17"), "100  Pa/mb");

  Enter("Edit1", "200");
  Press(VK_ESCAPE, {VK_SHIFT});
  EXPECT_EQ(Text("Label17"), "100  Pa/mb") << "Shift+Escape does not calculate";
}

TEST_F(FormTest, EscapeClosesAnOpenDropDownListWithoutCalculating) {
  Enter("Edit1", "500");
  Enter("Edit2", "1");
  for (const char *combo : {"ComboBox1", "ComboBox2"}) {
    SCOPED_TRACE(combo);
    SetFocus(Form->Control(combo));
    Press(VK_F4);
    ASSERT_TRUE(Dropped(combo));
    Press(VK_ESCAPE);
    EXPECT_FALSE(Dropped(combo));
    EXPECT_EQ(Text("Label16"), "");
  }
  Press(VK_ESCAPE);
  EXPECT_EQ(Text("Label16"), "31.9  mm") << "with the list closed, Escape calculates";
}

TEST_F(FormTest, EnterClicksTheButtonOnlyWhileItHasTheFocus) {
  Enter("Edit1", "500");
  Enter("Edit2", "1");
  Press(VK_RETURN);
  EXPECT_EQ(Text("Label16"), "");
  Press(VK_TAB);
  Press(VK_TAB);
  Press(VK_TAB);
  ASSERT_EQ(Focus(), Form->Control("Button1"));
  Press(VK_RETURN);
  EXPECT_EQ(Text("Label16"), "31.9  mm");
}

TEST_F(FormTest, ShowsTheWorkedExamples) {
  struct TExample {
    const char *R, *Q, *Size, *Type;
    std::vector<std::pair<const char *, const char *>> Labels;
  };
  const TExample examples[] = {
      {"500",
       "1",
       "",
       "PVC",
       {{"Label16", "31.9  mm"},
        {"Label17", "500  Pa/mb"},
        {"Label18", "1  l/s"},
        {"Label19", "1.251  m/s"},
        {"Label24", ""},
        {"Label10", "PVC"},
        {"Label23", " "},
        {"Label12", "1 \""},
        {"Label11", "26.14 mm"},
        {"Label22", "1 1/4 \""},
        {"Label21", "34.53 mm"},
        {"Label20", " "}}},
      {"",
       "2",
       "1/2 \"",
       "PVC",
       {{"Label16", "15.26  mm"},
        {"Label17", "65260  Pa/mb"},
        {"Label18", "2  l/s"},
        {"Label19", "10.94  m/s"},
        {"Label24", "Rychlost!"},
        {"Label23", "1/2 \""},
        {"Label12", " "},
        {"Label20", " "}}},
      {"100",
       "10",
       "",
       "CPVC",
       {{"Label16", "106.7  mm"},
        {"Label19", "1.119  m/s"},
        {"Label10", "CPVC"},
        {"Label12", "4 \""},
        {"Label11", "96.16 mm"},
        {"Label22", " "},
        {"Label21", " "}}},
      {"100", "1", "", "pvc", {{"Label20", "źle wybrany typ"}, {"Label16", " "}}},
  };
  for (const TExample &e : examples) {
    SCOPED_TRACE(std::string("R ") + e.R + " Q " + e.Q + " size " + e.Size + " " + e.Type);
    Enter("ComboBox2", e.Type);
    Enter("ComboBox1", e.Size);
    Enter("Edit1", e.R);
    Enter("Edit2", e.Q);
    Press(VK_ESCAPE);
    for (const auto &[label, text] : e.Labels)
      EXPECT_EQ(Text(label), text) << label;
  }
  // Labels size themselves to their texts.
  const HWND label = Form->Control("Label20");
  const HDC dc = GetDC(label);
  SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
  const std::wstring text = Wide(Text("Label20"));
  SIZE extent;
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  ReleaseDC(label, dc);
  RECT place;
  GetWindowRect(label, &place);
  EXPECT_EQ(place.right - place.left, extent.cx);
}

TEST_F(FormTest, AnUnchangedInputKeepsItsCaretAndSelection) {
  Enter("Edit2", "20000");
  Enter("Edit1", "500");
  SendMessageW(Form->Control("Edit1"), EM_SETSEL, 1, 3);
  Press(VK_ESCAPE);
  EXPECT_EQ(Text("Edit2"), "10000");
  DWORD start = 0, end = 0;
  SendMessageW(Form->Control("Edit1"), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 1u);
  EXPECT_EQ(end, 3u);
}

// Whether a message box shows the system's error icon.
bool ShowsErrorIcon(HWND box) {
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
        reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0)) ==
            LoadIconW(nullptr, IDI_ERROR))
      return true;
  return false;
}

// Watches for the error box from another thread, reads it and presses OK.
TEST_F(FormTest, ShowsAnArithmeticErrorAfterWritingTheTextsBack) {
  Open([](TFormTexts &texts) {
    texts.Edit1 = "1";
    throw EArithmeticError("Dělení nulou (division by zero)");
  });
  std::atomic<bool> hasIcon = false;
  std::wstring shown;
  std::thread watcher([&] {
    for (int i = 0; i < 500; ++i, Sleep(10)) {
      const HWND box = FindWindowW(L"#32770", L"ARVEQ");
      if (!box)
        continue;
      hasIcon = ShowsErrorIcon(box);
      wchar_t text[128] = {};
      GetDlgItemTextW(box, 0xFFFF, text, 128);
      shown = text;
      PostMessageW(box, WM_COMMAND, IDOK, 0);
      return;
    }
  });
  Press(VK_ESCAPE);
  watcher.join();
  EXPECT_EQ(Utf8(shown), "Dělení nulou (division by zero)");
  EXPECT_TRUE(hasIcon);
  EXPECT_EQ(Text("Edit1"), "1");
  EXPECT_TRUE(IsWindowVisible(Form->Handle()));
}

} // namespace

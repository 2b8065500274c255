#pragma once

// The design window driven as a person would: keys through SendInput into
// the message loop, the lists read through their messages as a screen reader
// reads them, message boxes and dialogs answered as they come up.

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "DesignFrame.h"
#include "EndsPane.h"
#include "HouseRun.h"
#include "KeyInput.h"
#include "LocalAppData.h"
#include "OutletDialogs.h"
#include "RunBranches.h"
#include "RunColumns.h"
#include "WideText.h"

namespace fs = std::filesystem;

inline std::string ItemText(HWND list, int item, int column) {
  wchar_t text[512] = {};
  LVITEMW request{};
  request.iSubItem = column;
  request.pszText = text;
  request.cchTextMax = static_cast<int>(std::size(text));
  SendMessageW(list, LVM_GETITEMTEXTW, item, reinterpret_cast<LPARAM>(&request));
  return Utf8(text);
}

inline int Col(TRunColumn column) { return static_cast<int>(column); }

// The folder a test keeps its files in, made empty.
inline fs::path FreshFolder(const std::string &name) {
  const fs::path folder = fs::temp_directory_path() / fs::path(Wide("arveq-design-" + name));
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

// Answers the next message box or dialog of this process with a command,
// after an optional look at it; keeps the box's text.
class TBoxAnswer {
public:
  explicit TBoxAnswer(int command, std::function<void(HWND)> look = {})
      : Thread([this, command, look] {
          const DWORD process = GetCurrentProcessId();
          for (int tries = 0; tries < 500 && !IsDone; ++tries) {
            HWND box = nullptr;
            while ((box = FindWindowExW(nullptr, box, L"#32770", nullptr))) {
              DWORD owner = 0;
              GetWindowThreadProcessId(box, &owner);
              if (owner == process && IsWindowVisible(box))
                break;
            }
            if (box) {
              Text = ControlText(GetDlgItem(box, 0xFFFF));
              if (look)
                look(box);
              PostMessageW(box, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), 0);
              Answered = true;
              return;
            }
            Sleep(10);
          }
        }) {}
  ~TBoxAnswer() {
    IsDone = true;
    Thread.join();
  }
  TBoxAnswer(const TBoxAnswer &) = delete;
  TBoxAnswer &operator=(const TBoxAnswer &) = delete;

  std::string Text;
  std::atomic<bool> Answered = false;

private:
  std::atomic<bool> IsDone = false;
  std::thread Thread;
};

class DesignFrameTest : public testing::Test {
protected:
  void SetUp() override {
    Folder = FreshFolder(testing::UnitTest::GetInstance()->current_test_info()->name());
    // The settings and recovery copies go to this test's own folders.
    SetEnvironmentVariableW(L"APPDATA", (Folder / L"roaming").c_str());
    _wputenv_s(L"APPDATA", (Folder / L"roaming").c_str());
    LocalAppData = std::make_unique<TLocalAppData>(Folder / L"local");
    Open();
  }
  void TearDown() override {
    // Closed without the question about unsaved changes.
    Frame.reset();
    Pump();
    LocalAppData.reset();
  }

  void Open() {
    Frame = std::make_unique<TDesignFrame>();
    Frame->Show(SW_SHOWNORMAL);
    SetForegroundWindow(Frame->Handle());
    Pump();
  }

  void OpenWorkedRun() { ASSERT_TRUE(Frame->OpenFile(Wide(ARVEQ_WORKED_RUN))); }

  void Pump() {
    for (int idle = 0; idle < 5;) {
      MSG message;
      if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ++idle;
        Sleep(10);
        continue;
      }
      // Timers (the recovery copy's, a caret's, the pointer's hover) come
      // on and on: they leave the loop idle.
      constexpr UINT kSystemTimer = 0x118;
      if (message.message != WM_TIMER && message.message != kSystemTimer)
        idle = 0;
      if (message.message == WM_QUIT || (Frame && Frame->TakeKey(message)))
        continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }

  void Press(WORD vk, const std::vector<WORD> &modifiers = {}) {
    SendKey(vk, modifiers);
    Pump();
  }
  void Type(const std::string &text) {
    SendText(text, [this] { Pump(); });
  }

  HWND Sections() { return Frame->Grid().Sections(); }
  std::string Cell(int row, TRunColumn column) { return ItemText(Sections(), row, Col(column)); }
  std::string Total(TRunColumn column) { return ItemText(Frame->Grid().Totals(), 0, Col(column)); }
  int Rows() { return static_cast<int>(SendMessageW(Sections(), LVM_GETITEMCOUNT, 0, 0)); }
  std::string StatusMessage() {
    wchar_t text[256] = {};
    SendMessageW(Frame->StatusLine(), SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));
    return Utf8(text);
  }
  int Tab() { return TabCtrl_GetCurSel(Frame->Tabs()); }
  // Pumps until the answer came.
  void AwaitAnswer(const TBoxAnswer &answer) {
    for (int i = 0; i < 100 && !answer.Answered; ++i)
      Pump();
  }
  // A copy of the worked run of its own, opened.
  fs::path OpenWorkedCopy() {
    const fs::path file = Folder / L"trasa.json";
    fs::copy_file(fs::path(Wide(ARVEQ_WORKED_RUN)), file);
    EXPECT_TRUE(Frame->OpenFile(file.wstring()));
    return file;
  }
  std::string Verdict() {
    wchar_t text[128] = {};
    SendMessageW(Frame->StatusLine(), SB_GETTEXTW, 1, reinterpret_cast<LPARAM>(text));
    return Utf8(text);
  }
  std::vector<std::string> AllCells() {
    std::vector<std::string> cells;
    for (int row = 0; row < Rows(); ++row)
      for (int column = 0; column < RunColumnCount; ++column)
        cells.push_back(ItemText(Sections(), row, column));
    for (int column = 0; column < RunColumnCount; ++column)
      cells.push_back(ItemText(Frame->Grid().Totals(), 0, column));
    return cells;
  }

  fs::path Folder;
  std::unique_ptr<TLocalAppData> LocalAppData;
  std::unique_ptr<TDesignFrame> Frame;
};

class DesignTreeFrameTest : public DesignFrameTest {
protected:
  void SetUp() override {
    DesignFrameTest::SetUp();
    const fs::path path = Folder / L"dům.json";
    std::ofstream(path, std::ios::binary) << kHouseRun;
    ASSERT_TRUE(Frame->OpenFile(path.wstring()));
    SetFocus(Sections());
    Pump();
  }
  HWND EndsList() { return Frame->Ends().List(); }
  int EndCount() { return static_cast<int>(SendMessageW(EndsList(), LVM_GETITEMCOUNT, 0, 0)); }
  // The dialog's count box of an outlet kind.
  int CountId(const std::string &kind) {
    const std::vector<std::string> kinds = OfferedOutletKinds(Frame->Document().Run());
    const auto at = std::find(kinds.begin(), kinds.end(), kind);
    EXPECT_NE(at, kinds.end()) << kind;
    return OutletFirstCountId + static_cast<int>(at - kinds.begin());
  }
  void Pick(HWND list, int item) {
    SendMessageW(list, CB_SETCURSEL, item, 0);
    SendMessageW(Frame->Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), CBN_SELENDOK),
                 reinterpret_cast<LPARAM>(list));
    Pump();
  }
};

// The setup as a person runs it, its dialogs read through their controls: it
// asks to close a running program before it changes anything, and its last
// page offers to start both windows.

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <filesystem>
#include <string>
#include <vector>

#include "WideText.h"

namespace {

namespace fs = std::filesystem;

// A program started, ended as it is closed.
class TProgram {
public:
  explicit TProgram(const std::wstring &commandLine) {
    std::wstring line = commandLine;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    EXPECT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &Process));
  }
  ~TProgram() {
    if (WaitForSingleObject(Process.hProcess, 10000) != WAIT_OBJECT_0)
      TerminateProcess(Process.hProcess, 1);
    CloseHandle(Process.hThread);
    CloseHandle(Process.hProcess);
  }
  TProgram(const TProgram &) = delete;
  TProgram &operator=(const TProgram &) = delete;

  // A shown window of the program's that satisfies is, within ten seconds.
  template <class TIs> HWND Window(TIs is) const {
    for (int i = 0; i < 1000; ++i) {
      struct TFind {
        DWORD Process;
        TIs &Is;
        HWND Found = nullptr;
      } find{Process.dwProcessId, is};
      EnumWindows(
          [](HWND window, LPARAM data) {
            auto &find = *reinterpret_cast<TFind *>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner != find.Process || !IsWindowVisible(window) || !find.Is(window))
              return TRUE;
            find.Found = window;
            return FALSE;
          },
          reinterpret_cast<LPARAM>(&find));
      if (find.Found)
        return find.Found;
      Sleep(10);
    }
    return nullptr;
  }
  DWORD ExitCode() const {
    WaitForSingleObject(Process.hProcess, 30000);
    DWORD code = 0;
    GetExitCodeProcess(Process.hProcess, &code);
    return code;
  }

private:
  PROCESS_INFORMATION Process{};
};

std::wstring Quoted(const char *path) { return L"\"" + Wide(path) + L"\""; }

// The question whether to try again, and its text; the setup's pages have an
// OK button, Next.
bool IsRetryBox(HWND window) {
  return GetDlgItem(window, IDRETRY) != nullptr && GetDlgItem(window, IDOK) == nullptr;
}
std::string BoxText(HWND box) { return ControlText(GetDlgItem(box, 0xFFFF)); }

// The check boxes of a page of the setup, with their texts.
std::vector<HWND> CheckBoxes(HWND setup) {
  std::vector<HWND> boxes;
  EnumChildWindows(
      setup,
      [](HWND child, LPARAM data) {
        const auto type = GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK;
        wchar_t name[16] = {};
        GetClassNameW(child, name, 16);
        // The setup's pages make their buttons as "BUTTON".
        if (IsWindowVisible(child) && lstrcmpiW(name, L"Button") == 0 &&
            (type == BS_AUTOCHECKBOX || type == BS_CHECKBOX))
          reinterpret_cast<std::vector<HWND> *>(data)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&boxes));
  return boxes;
}

// The setup's page now shown in its window.
HWND ShownPage(HWND setup) {
  for (HWND page = FindWindowExW(setup, nullptr, L"#32770", nullptr); page != nullptr;
       page = FindWindowExW(setup, page, L"#32770", nullptr))
    if (IsWindowVisible(page))
      return page;
  return nullptr;
}

fs::path InstalledFolder() {
  wchar_t local[MAX_PATH] = {};
  GetEnvironmentVariableW(L"LOCALAPPDATA", local, MAX_PATH);
  return fs::path(local) / L"Programs" / L"ARVEQ";
}

TEST(SetupDialogs, CloseRunningProgramsFirstAndOfferBothWindowsLast) {
  const fs::path folder = InstalledFolder();
  ASSERT_FALSE(fs::exists(folder));
  const std::wstring setup = Quoted(ARVEQ_SETUP) + L" /CurrentUser";
  auto isForm = [](HWND window) { return ControlText(window) == "ARVEQ"; };

  // Cancel leaves nothing installed.
  {
    TProgram calculator(Quoted(ARVEQ_CALCULATOR_PROGRAM));
    ASSERT_NE(calculator.Window(isForm), nullptr);
    TProgram run(setup);
    const HWND box = run.Window(IsRetryBox);
    ASSERT_NE(box, nullptr);
    EXPECT_NE(BoxText(box).find("Výpočet potrubí ARVEQ"), std::string::npos) << BoxText(box);
    PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(run.ExitCode(), 1u);
    EXPECT_FALSE(fs::exists(folder));
    PostMessageW(calculator.Window(isForm), WM_CLOSE, 0, 0);
  }

  // Retry once the program is closed goes on to the pages.
  TProgram calculator(Quoted(ARVEQ_CALCULATOR_PROGRAM));
  const HWND form = calculator.Window(isForm);
  ASSERT_NE(form, nullptr);
  TProgram run(setup);
  const HWND box = run.Window(IsRetryBox);
  ASSERT_NE(box, nullptr);
  PostMessageW(form, WM_CLOSE, 0, 0);
  ASSERT_EQ(calculator.ExitCode(), 0u);
  PostMessageW(box, WM_COMMAND, IDRETRY, 0);

  // Next through the pages, each once it is shown and ready, to the last,
  // which offers both windows; neither is started.
  std::vector<std::string> offers;
  HWND passed = nullptr;
  for (int i = 0; i < 3000 && offers.empty(); ++i) {
    Sleep(10);
    const HWND wizard = run.Window([](HWND window) { return !IsRetryBox(window); });
    ASSERT_NE(wizard, nullptr);
    const HWND next = GetDlgItem(wizard, IDOK);
    const HWND page = ShownPage(wizard);
    // The page of the install's progress goes on by itself once done.
    if (page == nullptr || page == passed || !IsWindowEnabled(next) ||
        FindWindowExW(page, nullptr, PROGRESS_CLASSW, nullptr) != nullptr)
      continue;
    Sleep(300); // for the page's script to set its controls
    if (ShownPage(wizard) != page)
      continue;
    for (const HWND check : CheckBoxes(page)) {
      offers.push_back(ControlText(check));
      SendMessageW(check, BM_SETCHECK, BST_UNCHECKED, 0);
    }
    passed = page;
    PostMessageW(wizard, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(next));
  }
  EXPECT_EQ(run.ExitCode(), 0u);
  EXPECT_EQ(offers, (std::vector<std::string>{"Spustit Výpočet potrubí ARVEQ",
                                              "Spustit Návrh potrubí ARVEQ"}));
  EXPECT_TRUE(fs::exists(folder / L"arveq-pipe-design.exe"));

  // Removed where it lies, as a script that must wait removes it.
  {
    TProgram remove(L"\"" + (folder / L"Uninstall.exe").wstring() + L"\" /CurrentUser /S _?=" +
                    folder.wstring());
    EXPECT_EQ(remove.ExitCode(), 0u);
  }
  fs::remove_all(folder);
}

} // namespace

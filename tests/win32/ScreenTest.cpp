// Both Windows programs open within the screen's work area at 200 %, with
// their sizes in logical units, and a saved place is fitted to the screen as
// it is now. A program takes the screen's dpi from the user's settings as it
// starts; each is started with the dpi a test sets there.

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "LocalAppData.h"
#include "ScreenFit.h"
#include "WideText.h"

namespace {

namespace fs = std::filesystem;

TEST(ScreenFit, ARectIsMovedAndMadeSmallerOnlyAsTheAreaNeeds) {
  const RECT area = {0, 0, 1280, 800};
  const struct {
    RECT Rect, Fitted;
  } cases[] = {
      {{100, 50, 700, 450}, {100, 50, 700, 450}},       // within: stays
      {{1000, 600, 1600, 1000}, {680, 400, 1280, 800}}, // past the corner: moved
      {{-300, -20, 300, 380}, {0, 0, 600, 400}},        // before it: moved
      {{100, 50, 2660, 1650}, {0, 0, 1280, 800}},       // larger: the area
      {{-3000, 200, -2000, 500}, {0, 200, 1000, 500}},  // on no screen: brought in
      {{200, 100, 1400, 1000}, {80, 0, 1280, 800}},     // wider and taller
  };
  for (const auto &c : cases) {
    const RECT fitted = FittedInto(c.Rect, area);
    EXPECT_TRUE(EqualRect(&fitted, &c.Fitted))
        << c.Rect.left << "," << c.Rect.top << " → " << fitted.left << "," << fitted.top << ","
        << fitted.right << "," << fitted.bottom;
  }
}

// The programs started in a folder of their own for settings.
class ScreenTest : public testing::Test {
protected:
  void SetUp() override {
    Folder = fs::temp_directory_path() / L"arveq-screen";
    fs::remove_all(Folder);
    fs::create_directories(Folder / L"roaming" / L"ARVEQ");
    SetEnvironmentVariableW(L"APPDATA", (Folder / L"roaming").c_str());
    LocalAppData = std::make_unique<TLocalAppData>(Folder / L"local");
  }
  void TearDown() override {
    Stop();
    LocalAppData.reset();
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kDesktop, L"LogPixels");
  }

  // The program's window of class, once shown, at dpi.
  HWND Start(const char *program, const wchar_t *windowClass, DWORD dpi) {
    EXPECT_EQ(
        RegSetKeyValueW(HKEY_CURRENT_USER, kDesktop, L"LogPixels", REG_DWORD, &dpi, sizeof dpi),
        ERROR_SUCCESS);
    std::wstring line = L"\"" + Wide(program) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    EXPECT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &Program));
    for (int i = 0; i < 1500; ++i) {
      Sleep(20);
      HWND window = nullptr;
      while ((window = FindWindowExW(nullptr, window, windowClass, nullptr))) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == Program.dwProcessId && IsWindowVisible(window)) {
          Sleep(200); // placed and laid out
          return window;
        }
      }
    }
    ADD_FAILURE() << program << " shows no window";
    return nullptr;
  }

  void Stop() {
    if (!Program.hProcess)
      return;
    TerminateProcess(Program.hProcess, 0);
    WaitForSingleObject(Program.hProcess, 5000);
    CloseHandle(Program.hThread);
    CloseHandle(Program.hProcess);
    Program = {};
  }

  static RECT WorkArea() {
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return area;
  }

  static void ExpectWithinWorkArea(HWND window) {
    RECT place{};
    GetWindowRect(window, &place);
    const RECT area = WorkArea();
    EXPECT_GE(place.left, area.left);
    EXPECT_GE(place.top, area.top);
    EXPECT_LE(place.right, area.right);
    EXPECT_LE(place.bottom, area.bottom);
  }

  static constexpr const wchar_t *kDesktop = L"Control Panel\\Desktop";
  fs::path Folder;
  std::unique_ptr<TLocalAppData> LocalAppData;
  PROCESS_INFORMATION Program{};
};

TEST_F(ScreenTest, CalculatorOpensAtTwiceItsSizeWithinTheScreen) {
  const HWND form = Start(ARVEQ_CALCULATOR_PROGRAM, L"TForm1", 192);
  ASSERT_NE(form, nullptr);
  RECT client{};
  GetClientRect(form, &client);
  EXPECT_EQ(client.right, 1100);
  ExpectWithinWorkArea(form);
}

TEST_F(ScreenTest, DesignWindowOpensWithinTheScreenAt200Percent) {
  const HWND frame = Start(ARVEQ_DESIGN_PROGRAM, L"TDesignFrame", 192);
  ASSERT_NE(frame, nullptr);
  ExpectWithinWorkArea(frame);
}

// Saved at 96 dpi as 700 × 500 pixels: half as large again at 150 %, moved
// as far as it must to fit.
TEST_F(ScreenTest, SavedPlaceIsScaledAndFittedToTheScreen) {
  const struct {
    POINT Corner;
    RECT Expected;
  } cases[] = {{{100, 50}, {100, 50, 1150, 800}},
               {{400, 200}, FittedInto({400, 200, 1450, 950}, WorkArea())}};
  for (const auto &c : cases) {
    std::ofstream(Folder / L"roaming" / L"ARVEQ" / L"arveq-pipe-design.txt")
        << "placement " << c.Corner.x << ' ' << c.Corner.y << ' ' << c.Corner.x + 700 << ' '
        << c.Corner.y + 500 << " 0 96\n";
    const HWND frame = Start(ARVEQ_DESIGN_PROGRAM, L"TDesignFrame", 144);
    ASSERT_NE(frame, nullptr);
    RECT place{};
    GetWindowRect(frame, &place);
    EXPECT_TRUE(EqualRect(&place, &c.Expected))
        << place.left << "," << place.top << "," << place.right << "," << place.bottom;
    Stop();
  }
}

} // namespace

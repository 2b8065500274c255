// The design window's sheet on Windows: its pages one at a time through the
// GDI canvas, and the print preview's window turning them by keys.

#include <gtest/gtest.h>

#include <cmath>

#include "DesignDocument.h"
#include "SheetPreview.h"
#include "SheetPrinting.h"
#include "WorkedRun.h"

namespace {

// Notes the pages begun and whether anything is drawn.
class TPageRecorder final : public ICanvas {
public:
  std::vector<TPageSize> Pages;
  int Drawings = 0;

  void NewPage(double width, double height) override { Pages.push_back({width, height}); }
  void Text(const TGlyphRun &, TPoint, TColour, bool) override { ++Drawings; }
  void Line(TPoint, TPoint, const TPen &) override { ++Drawings; }
  void Polyline(const std::vector<TPoint> &, const TPen &) override { ++Drawings; }
  void Frame(const TRect &, const TPen &) override { ++Drawings; }
  void Fill(const TRect &, TColour) override { ++Drawings; }
  void FillCircle(TPoint, double, TColour) override { ++Drawings; }
  void Clip(const TRect &) override {}
  void EndClip() override {}
};

TSheetPages WorkedSheet() {
  TDesignDocument document;
  document.ResetRun(worked::Run());
  return TSheetPages(document.Run(), document.Result(),
                     {"1. 4. 2025", "1.0.0", "trasa.json", TLanguage::Czech});
}

// The share of a picture's pixels that are not white.
double Ink(const TPagePicture &picture) {
  const long count = picture.Size.cx * picture.Size.cy;
  long ink = 0;
  for (long pixel = 0; pixel < count; ++pixel)
    ink += (picture.Pixels[pixel] & 0xffffff) != 0xffffff;
  return static_cast<double>(ink) / static_cast<double>(count);
}

void PumpMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

std::wstring TextOf(HWND window) {
  wchar_t text[128] = {};
  GetWindowTextW(window, text, 128);
  return text;
}

void PressKey(HWND window, WPARAM key) {
  PostMessageW(window, WM_KEYDOWN, key, 0);
  PumpMessages();
}

TEST(SheetPages, EachPageIsDrawnAloneAtItsOwnSizeThePortraitTextAndTheLandscapeCharts) {
  const TSheetPages pages = WorkedSheet();
  ASSERT_GE(pages.Count(), 2);
  EXPECT_FALSE(pages.Size(0).IsLandscape());
  EXPECT_TRUE(pages.Size(pages.Count() - 1).IsLandscape()); // a chart
  for (int page = 0; page < pages.Count(); ++page) {
    SCOPED_TRACE(page);
    TPageRecorder recorder;
    pages.Draw(recorder, page);
    ASSERT_EQ(recorder.Pages.size(), 1u);
    EXPECT_EQ(recorder.Pages[0].Width, pages.Size(page).Width);
    EXPECT_EQ(recorder.Pages[0].Height, pages.Size(page).Height);
    EXPECT_GT(recorder.Drawings, 10);
  }
}

TEST(SheetPages, APagePictureShowsThePageAtItsScale) {
  const TSheetPages pages = WorkedSheet();
  const TPagePicture first = DrawPagePicture(pages, 0, 1);
  ASSERT_NE(first.Pixels, nullptr);
  EXPECT_EQ(first.Size.cx, std::lround(kA4Short));
  EXPECT_EQ(first.Size.cy, std::lround(kA4Long));
  // Text and frames, on mostly white paper.
  EXPECT_GT(Ink(first), 0.02);
  EXPECT_LT(Ink(first), 0.5);
  const TPagePicture chart = DrawPagePicture(pages, pages.Count() - 1, 0.5);
  ASSERT_NE(chart.Pixels, nullptr);
  EXPECT_EQ(chart.Size.cx, std::lround(kA4Long / 2));
  EXPECT_GT(Ink(chart), 0.02);
}

TEST(SheetPreview, ShowsTheFirstPageFittedAndTurnsPagesByKeysUntilEscapeClosesIt) {
  const TSheetPages pages = WorkedSheet();
  const HWND owner = CreateWindowExW(0, L"STATIC", L"vlastník", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200,
                                     nullptr, nullptr, nullptr, nullptr);
  TSheetPreview preview(owner, pages, L"Trasa č. 1.json");
  const HWND window = preview.Handle();
  ASSERT_TRUE(IsWindowVisible(window));
  EXPECT_FALSE(IsWindowEnabled(owner));
  EXPECT_EQ(TextOf(window), L"Náhled tisku – Trasa č. 1.json");
  UpdateWindow(window);
  PumpMessages();
  const HWND label = FindWindowExW(window, nullptr, L"STATIC", nullptr);
  const std::wstring count = std::to_wstring(pages.Count());
  EXPECT_EQ(TextOf(label), L"Strana 1 / " + count);
  // The page fills the window's height but for the gaps, and is not blank.
  RECT client{};
  GetClientRect(window, &client);
  ASSERT_NE(preview.Picture().Pixels, nullptr);
  EXPECT_GT(preview.Picture().Size.cy, (client.bottom - client.top) * 3 / 4);
  EXPECT_GT(Ink(preview.Picture()), 0.02);

  const HWND previous = FindWindowExW(window, nullptr, L"BUTTON", nullptr);
  EXPECT_FALSE(IsWindowEnabled(previous));
  PressKey(window, VK_NEXT);
  EXPECT_EQ(preview.Page(), 1);
  EXPECT_EQ(TextOf(label), L"Strana 2 / " + count);
  EXPECT_TRUE(IsWindowEnabled(previous));
  PressKey(window, VK_END);
  EXPECT_EQ(preview.Page(), pages.Count() - 1);
  PressKey(window, VK_NEXT); // stays on the last page
  EXPECT_EQ(preview.Page(), pages.Count() - 1);
  UpdateWindow(window);
  // The landscape chart fitted to the width.
  EXPECT_GT(preview.Picture().Size.cx, preview.Picture().Size.cy);
  EXPECT_GT(Ink(preview.Picture()), 0.02);
  PressKey(window, VK_HOME);
  EXPECT_EQ(preview.Page(), 0);

  PressKey(window, VK_ESCAPE);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_TRUE(IsWindowEnabled(owner));
  DestroyWindow(owner);
}

} // namespace

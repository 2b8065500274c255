// The GDI canvas on a bitmap: drawings land where the page units say, clips
// hold, and text keeps the layout's advances, upright and turned upwards.

#include <gtest/gtest.h>

#include <cstdint>

#include "GdiCanvas.h"
#include "GdiObject.h"

namespace {

constexpr int kScale = 2, kWidth = 200, kHeight = 200; // page units

// A white page of kWidth by kHeight page units on a 32-bit bitmap.
class GdiCanvasTest : public testing::Test {
protected:
  void SetUp() override {
    BITMAPINFO info{};
    info.bmiHeader = {
        sizeof(info.bmiHeader), kWidth * kScale, -kHeight * kScale, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    Bitmap =
        TGdiObject<HBITMAP>(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &Bits, nullptr, 0));
    ASSERT_NE(Bitmap.Get(), nullptr);
    Old = SelectObject(Dc, Bitmap.Get());
    Canvas.NewPage(kWidth, kHeight);
  }
  void TearDown() override {
    SelectObject(Dc, Old);
    DeleteDC(Dc);
  }

  bool IsWhite(int x, int y) const {
    GdiFlush();
    return (static_cast<const std::uint32_t *>(Bits)[y * kWidth * kScale + x] & 0xffffff) ==
           0xffffff;
  }
  // The box of every pixel drawn, in device pixels: left, top, right, bottom.
  RECT Ink() const {
    RECT ink{kWidth * kScale, kHeight * kScale, -1, -1};
    for (int y = 0; y < kHeight * kScale; ++y)
      for (int x = 0; x < kWidth * kScale; ++x)
        if (!IsWhite(x, y))
          ink = {std::min<LONG>(ink.left, x), std::min<LONG>(ink.top, y),
                 std::max<LONG>(ink.right, x), std::max<LONG>(ink.bottom, y)};
    return ink;
  }

  HDC Dc = CreateCompatibleDC(nullptr);
  void *Bits = nullptr;
  TGdiObject<HBITMAP> Bitmap;
  HGDIOBJ Old = nullptr;
  TGdiCanvas Canvas{Dc, kScale, TGdiCanvas::TDevice::Bitmap};
};

TEST_F(GdiCanvasTest, AClipKeepsDrawingInsideItUntilItEnds) {
  Canvas.Clip({50, 50, 20, 20});
  Canvas.Fill({0, 0, kWidth, kHeight}, kBlack);
  const RECT ink = Ink();
  EXPECT_EQ(ink.left, 100);
  EXPECT_EQ(ink.top, 100);
  EXPECT_EQ(ink.right, 139);
  EXPECT_EQ(ink.bottom, 139);
  Canvas.EndClip();
  Canvas.Fill({0, 0, 10, 10}, kBlack);
  EXPECT_FALSE(IsWhite(0, 0));
}

// Text starts at its origin on the baseline and runs as far as the layout's
// advances take it, rightwards or, turned, upwards.
TEST_F(GdiCanvasTest, TextRunsTheLayoutsWidthFromItsOrigin) {
  // Wide spacing shows whether the advances are the layout's or the font's.
  TGlyphRun run = SetText("HHHH", TFace::Sans, 20);
  for (double &advance : run.Advances)
    advance *= 2;
  const double width = run.Width() - run.Advances.back() + run.Advances.front() / 2;
  for (const bool upwards : {false, true}) {
    SCOPED_TRACE(upwards ? "upwards" : "rightwards");
    Canvas.Fill({0, 0, kWidth, kHeight}, kWhite);
    Canvas.Text(run, {20, 180}, kBlack, upwards);
    const RECT ink = Ink();
    const LONG along = upwards ? 180 * kScale - ink.top : ink.right - 20 * kScale;
    const LONG across = upwards ? 20 * kScale - ink.left : 180 * kScale - ink.top;
    EXPECT_NEAR(along, width * kScale, 3 * kScale);
    EXPECT_NEAR(across, 20 * 0.73 * kScale, 2 * kScale); // the capital's height
  }
}

} // namespace

#pragma once

// The print preview of the calculation sheet: a window of its own with a
// row of buttons above the page, which is drawn through the GDI canvas and
// fitted into the window. Page Down, Page Up, the arrows, Home and End
// turn the pages, the mouse wheel too; Ctrl+P prints; Escape closes.

#include <windows.h>

#include <cstdint>
#include <string>

#include "GdiObject.h"
#include "SheetPages.h"

// One page on a bitmap, top down, four bytes a pixel (blue, green, red,
// unused).
struct TPagePicture {
  TGdiObject<HBITMAP> Bitmap;
  SIZE Size{};
  const std::uint32_t *Pixels = nullptr;
};

// The page at this many pixels to a page unit.
TPagePicture DrawPagePicture(const TSheetPages &pages, int page, double scale);

class TSheetPreview {
public:
  // Shows the preview's window above its owner, which it disables.
  TSheetPreview(HWND owner, const TSheetPages &pages, std::wstring documentName);
  ~TSheetPreview();
  TSheetPreview(const TSheetPreview &) = delete;
  TSheetPreview &operator=(const TSheetPreview &) = delete;

  // Runs the messages until the window is closed.
  void Run();

  HWND Handle() const { return Window; }
  int Page() const { return CurrentPage; }
  // The page as it is shown now, scaled to fit.
  const TPagePicture &Picture() const { return Shown; }

private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
  void CreateControls();
  void Layout();
  void ApplyFont();
  int Scaled(int pixels) const;
  RECT PageArea() const;
  RECT FittedPage(double &scale) const;
  void Paint();
  void ShowPage(int page);
  bool OnKey(WPARAM key);
  void OnCommand(int id);
  void Close();

  HWND Owner;
  const TSheetPages &Pages;
  std::wstring DocumentName;
  HWND Window = nullptr;
  HWND Previous = nullptr, Next = nullptr, PageLabel = nullptr, Print = nullptr, Done = nullptr;
  TFont Font;
  UINT Dpi = USER_DEFAULT_SCREEN_DPI;
  int CurrentPage = 0;
  TPagePicture Shown;
  int ShownPage = -1;
  double ShownScale = 0;
};

#pragma once

#include <windows.h>

#include <string>

#include "ChartPage.h"
#include "DesignDocument.h"

// The friction chart tab, drawing the application's chart page: the
// material's chart laid out by the sheet's layout through the GDI canvas,
// the run's sections on it, and a line under it saying what the page finds
// under the pointer.
class TChartPane {
public:
  TChartPane(HWND owner, const TDesignDocument &document);
  TChartPane(const TChartPane &) = delete;
  TChartPane &operator=(const TChartPane &) = delete;

  void SetFont(HFONT font, int dpi);
  void Place(const RECT &area);
  void Show(bool shown);
  // Follows the run: a run of another material brings its own chart.
  void ShowRun();
  // The frame's commands from the pane's controls.
  void OnCommand(HWND control, UINT code);

  HWND Chart() const { return Canvas; }
  HWND SeriesBox() const { return TypeBox; }
  HWND PointerLine() const { return Pointer; }
  // What the line says with the pointer at a point of the chart window.
  std::string PointerWords(POINT at) const;
  // Where the page's mark of a section lies in the chart window.
  POINT MarkPoint(std::size_t mark) const;

private:
  static LRESULT CALLBACK CanvasProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Paint(HDC dc) const;
  void ShowChart();
  // The page's scale and its top left corner in the window.
  double Scale() const;
  POINT Origin() const;

  TChartPage Page;
  HWND TypeCaption, TypeBox, OtherMaterial, Canvas, Pointer;
  int Dpi = USER_DEFAULT_SCREEN_DPI;
};

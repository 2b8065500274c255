#pragma once

#include <windows.h>

#include "DesignDocument.h"

// The size-table tab: every size at one flow rate in a list view, the
// smallest within the run's limits recommended.
class TSizeTablePane {
public:
  TSizeTablePane(HWND owner, const TDesignDocument &document);
  TSizeTablePane(const TSizeTablePane &) = delete;
  TSizeTablePane &operator=(const TSizeTablePane &) = delete;

  void SetFont(HFONT font, int dpi);
  void Place(const RECT &area);
  void Show(bool shown);
  void ShowTable();
  // The frame's commands from the pane's controls.
  void OnCommand(HWND control, UINT code);

  HWND Rows() const { return List; }
  HWND Limits() const { return LimitsLine; }

private:
  const TDesignDocument &Document;
  HWND TypeCaption, TypeBox, FlowCaption, Flow, FlowUnit, LimitsLine, MessageLine, List;
  int Dpi = USER_DEFAULT_SCREEN_DPI;
};

#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "DesignDocument.h"
#include "RunBranches.h"

class TRunGrid;

// The run's ends beside its sections, shown when the run has more than
// one: each end's least pressure, the supply it needs and the pressure it
// gets, the critical one marked and scrolled into view. A click on an end
// makes its section the grid's current row.
class TEndsPane {
public:
  TEndsPane(HWND owner, TDesignDocument &document, TRunGrid &grid);
  TEndsPane(const TEndsPane &) = delete;
  TEndsPane &operator=(const TEndsPane &) = delete;

  // None while no run shown had more than one end.
  HWND List() const { return Ends; }
  void SetFont(HFONT font);
  // Takes its width at the right of area when shown; area keeps the rest.
  void Place(RECT &area);
  void Show(bool shown);
  // Fills the list from the document; whether it is to be shown or its
  // width changed, for the frame to lay it out again.
  bool ShowRun();
  // The frame's notifications from the list.
  LRESULT OnNotify(const NMHDR &header);

private:
  void MakeList();
  bool HasEnds() const;
  int FitColumns();

  HWND Owner;
  TDesignDocument &Document;
  TRunGrid &Grid;
  HWND Ends = nullptr; // made when first wanted
  HFONT Font = nullptr;
  std::vector<TEndLook> Looks; // as the list shows them
  int FittedWidth = 0;         // of the columns, when last fitted
  std::wstring Buffer;         // the text handed out last
  bool IsShown = true;
};

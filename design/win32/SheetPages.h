#pragma once

// The calculation sheet of a run, page by page, for a printer or a preview
// that draws one page at a time. The layout places every page; a page is
// drawn by laying the sheet out again and passing on only that page's
// drawing.

#include <vector>

#include "Canvas.h"
#include "PipeRun.h"
#include "SheetLayout.h"

struct TPageSize {
  double Width = 0, Height = 0; // page units
  bool IsLandscape() const { return Width > Height; }
};

class TSheetPages {
public:
  TSheetPages(const TRun &run, const TRunResult &result, TSheetStamp stamp);

  int Count() const { return static_cast<int>(Sizes.size()); }
  TPageSize Size(int page) const { return Sizes.at(static_cast<std::size_t>(page)); }
  // Draws one page, begun with the canvas's NewPage.
  void Draw(ICanvas &canvas, int page) const;
  // Draws every page.
  void DrawAll(ICanvas &canvas) const;

private:
  TRun Run;
  TRunResult Result;
  TSheetStamp Stamp;
  std::vector<TPageSize> Sizes;
};

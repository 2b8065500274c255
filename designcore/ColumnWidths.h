#pragma once

#include <array>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "DesignDocument.h"
#include "RunColumns.h"

// A text's width in the table's font, in the skin's units (pixels).
using TTextWidth = std::function<int(std::string_view utf8)>;

// What the widths of a skin's table are made of besides its texts.
struct TTableMetrics {
  TTextWidth TextWidth;
  int Padding = 0;    // a cell's margins, both sides together
  int LabelLimit = 0; // the widest a column of labels grows, padding included
};

// The widths of the run table's columns: each as wide as its caption, its
// totals cell and its widest cell, a mark beside its number, so that no
// number is ever cut short; the labels' column only up to its limit, beyond
// which a label is shown elided in the middle, and the critical end's mark
// beside that, so that no label is cut for it. Each row's widths are kept
// with the maxima per column, and only the cells an edit changed are
// measured again: an edit early in a long run changes every later row's
// pressure, one cell each.
class TColumnWidths {
public:
  TColumnWidths(const TDesignDocument &document, TTableMetrics metrics);

  // Measures every row again: for a new run, or another font.
  void Reset();
  // Rows [first, first + count) came or went.
  void InsertRows(std::size_t first, std::size_t count);
  void RemoveRows(std::size_t first, std::size_t count);
  // Rows [first, first + count) moved to start at row to.
  void MoveRows(std::size_t first, std::size_t count, std::size_t to);
  // The cells of rows [first, end) may show other texts, and the totals.
  void UpdateRows(std::size_t first, std::size_t end);
  // What one report of the document says, for a skin that observes it.
  void Follow(const TChangeReport &report);

  int Width(TRunColumn column) const;

private:
  using TRowWidths = std::array<int, RunColumnCount>;
  // What each cell of a row shows, as last measured.
  struct TShown {
    std::string Text, Mark;
    bool operator==(const TShown &) const = default;
  };
  using TRowTexts = std::array<TShown, RunColumnCount>;
  TRowTexts RowTexts(std::size_t row) const;
  TRowWidths MeasureRow(const TRowTexts &texts) const;
  void MeasureAgain(std::size_t row);
  int CellWidth(const TShown &shown, TRunColumn column) const;
  void Count(const TRowWidths &widths);
  void Uncount(const TRowWidths &widths);
  // Captions and totals, and every row again if the rows kept went astray.
  void Finish();

  const TDesignDocument &Document;
  TTableMetrics Metrics;
  std::vector<TRowWidths> Rows;
  std::vector<TRowTexts> Texts; // of Rows

  std::array<std::multiset<int>, RunColumnCount> Counted;
  TRowWidths Fixed{}; // the caption's and the totals cell's
};

// Whether a column's cells are labels, shown elided in the middle when too
// wide for it.
bool IsLabelColumn(TRunColumn column);

// The text cut in its middle to "head…tail" so that it fits width; whole
// when it fits. Cut between characters, never inside one.
std::string ElideMiddle(std::string_view text, int width, const TTextWidth &textWidth);

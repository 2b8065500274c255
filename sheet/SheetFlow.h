#pragma once

// The calculation sheet's page flow: blocks of known height laid out one
// under another on pages of a given height, a table's header repeated on
// every page its rows reach. Lengths are page units, 1/96 inch.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Canvas.h"
#include "TextLines.h"
#include "Texts.h"

namespace sheet {

// The calculator's navy of captions, and a grey for what explains or
// repeats.
inline constexpr TColour kSheetNavy{0, 0, 128};
inline constexpr TColour kSheetGrey{110, 110, 110};

// One piece of the flow, drawn with its top left corner at the canvas's
// origin.
struct TBlock {
  double Height = 0;
  std::function<void(ICanvas &)> Draw;
  bool IsSpace = false;      // a gap, dropped at the top of a page
  bool KeepWithNext = false; // a heading or a table's header: never last on a page
  // A row of a short table or of a summary: on one page with the next where
  // a page holds the group whole.
  bool KeepInGroup = false;
  int Header = -1; // a table row: the index of its header block
};

struct TTableColumn {
  std::string Caption;
  double Width;
  bool IsNumber = true;     // aligned right, on one line, never broken
  std::size_t MaxLines = 3; // of a cell's text
  // A text column that gives up width down to this for numbers that would
  // not fit theirs; 0 keeps its width.
  double MinWidth = 0;
};

struct TTableCell {
  std::string Text;
  TColour Colour = kBlack;
  bool IsBold = false;
};

using TTableRow = std::vector<TTableCell>;

struct TTableStyle {
  bool LastIsTotals = false; // the last row sums the others, ruled above
  bool KeepTogether = false; // a short table not to be split between pages
};

class TSheetFlow {
public:
  // A flow whose parts speak in the texts given: the sheet's language.
  TSheetFlow(double width, TTexts texts) : Width(width), Words(texts) {}

  double PageWidth() const { return Width; }
  const TTexts &Texts() const { return Words; }
  void Add(TBlock block) { Blocks.push_back(std::move(block)); }
  void Space(double height);
  // A numbered part's title.
  void Heading(const std::string &text);
  // A paragraph, wrapped, a block per line so that it may go on over a page.
  void Paragraph(const std::string &text, TTextStyle style, TColour colour = kBlack);
  // A bold line that names what follows it, and keeps with it.
  void Caption(const std::string &text);
  // A paragraph of rich text (TTextLines::Rich); a caption keeps with what
  // follows it.
  void RichParagraph(const std::string &html, bool isCaption = false);
  // A table: its header, then a row per block; a row carries its header to
  // every page it starts. A caption's "\n" breaks its line. A number
  // column widens, at the cost of the text columns that may give, to hold
  // its numbers whole; a number still too wide is set smaller. A page never
  // holds the first or the last row alone.
  void Table(const std::vector<TTableColumn> &columns, const std::vector<TTableRow> &rows,
             TTableStyle style = {});

  // Where each block lies: for each page, pairs of block index and top.
  // What keeps together moves to the next page only where that leaves a
  // third of the page used and the next page holds it; else it is split.
  using TPage = std::vector<std::pair<std::size_t, double>>;
  std::vector<TPage> Pages(double pageHeight) const;

  const TBlock &Block(std::size_t index) const { return Blocks[index]; }

private:
  // Which links hold blocks together: only the strong ones, or also those
  // of a short table's rows.
  enum class TLinks { Strong, Any };
  bool Keeps(const TBlock &block, TLinks links) const;
  double ChainHeight(std::size_t first, TLinks links) const;
  bool BreaksBefore(std::size_t block, std::size_t previous, double used, double pageHeight) const;
  void Lines(const std::shared_ptr<TTextLines> &lines, TColour colour, bool keepFirst);

  double Width;
  TTexts Words;
  std::vector<TBlock> Blocks;
};

} // namespace sheet

#pragma once

// The calculation sheet's page flow: blocks of known height laid out one
// under another on pages of a given height, a table's header repeated on
// every page its rows reach. Lengths are in the chart's units, 1/96 inch.

#include <QColor>
#include <QFont>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QTextDocument;

// The sheet's colours: the calculator's navy of captions, and a grey for
// what explains or repeats.
inline const QColor SheetNavy(0, 0, 128);
inline const QColor SheetGrey(110, 110, 110);

// A font of the sheet, in page units whatever the device: DejaVu Sans, which
// covers Czech.
QFont SheetFont(int pixels, bool bold = false);

// A text broken into lines at word boundaries (or anywhere in a word longer
// than the width), at most maxLines of them, the last cut with "…" when the
// text goes on. Measuring and drawing share the breaks.
class TWrappedText {
public:
  TWrappedText(const QString &text, const QFont &font, double width, int maxLines = 4);
  double Height() const;
  // Draws the lines from the top of the box, each aligned in it.
  void Draw(QPainter &painter, const QRectF &box, Qt::Alignment alignment) const;

private:
  QFont Font;
  std::vector<QString> Lines;
};

// One piece of the flow, drawn with its top left corner at the origin.
struct TBlock {
  double Height = 0;
  std::function<void(QPainter &)> Draw;
  bool IsSpace = false;      // a gap, dropped at the top of a page
  bool KeepWithNext = false; // a heading or a table's header: never last on a page
  int Header = -1;           // a table row: the index of its header block
};

struct TTableColumn {
  QString Caption;
  double Width;
  bool IsNumber = true; // aligned right
  int MaxLines = 3;     // of a cell's text
};

struct TTableCell {
  QString Text;
  QColor Colour = Qt::black;
  bool IsBold = false;
};

using TTableRow = std::vector<TTableCell>;

struct TTableStyle {
  bool LastIsTotals = false; // the last row sums the others, ruled above
  bool KeepTogether = false; // a short table not to be split between pages
};

// The blocks laid out one under another, in the order they are added.
class TSheetFlow {
public:
  explicit TSheetFlow(double width) : Width(width) {}

  double PageWidth() const { return Width; }
  void Add(TBlock block) { Blocks.push_back(std::move(block)); }
  void Space(double height);
  // A numbered part's title.
  void Heading(const QString &text);
  // A plain paragraph, wrapped.
  void Paragraph(const QString &text, const QFont &font, const QColor &colour = Qt::black);
  // A paragraph of rich text (sub- and superscripts, italics), wrapped; a
  // caption keeps with what follows it.
  void RichParagraph(const QString &html, bool isCaption = false);
  // A table: its header, then a row per block; a row carries its header to
  // every page it starts. A caption's "\n" breaks its line.
  void Table(const std::vector<TTableColumn> &columns, const std::vector<TTableRow> &rows,
             TTableStyle style = {});

  // Where each block lies: for each page, pairs of block index and top.
  using TPage = std::vector<std::pair<std::size_t, double>>;
  std::vector<TPage> Pages(double pageHeight) const;

  const TBlock &Block(std::size_t index) const { return Blocks[index]; }

private:
  double ChainHeight(std::size_t first) const;

  double Width;
  std::vector<TBlock> Blocks;
};

#include "SheetFlow.h"

#include <algorithm>
#include <memory>

namespace sheet {

namespace {

constexpr TColour kHeaderFill{232, 232, 242};
constexpr TColour kRuleColour{170, 170, 170};
constexpr double kCellPadding = 3;
constexpr std::size_t kHeaderLines = 3;

TTextStyle TableStyle(bool isBold) {
  return {isBold ? TFace::CondensedBold : TFace::Condensed, 10};
}

// The cells of one row, wrapped in their columns.
struct TLaidRow {
  std::vector<std::shared_ptr<TTextLines>> Texts;
  double Height = 0;
};

TLaidRow LayOutRow(const std::vector<TTableColumn> &columns, const TTableRow &cells,
                   bool isHeader) {
  TLaidRow row;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const TTableCell cell = i < cells.size() ? cells[i] : TTableCell{};
    const double width = columns[i].Width - 2 * kCellPadding;
    row.Texts.push_back(columns[i].IsNumber && !isHeader
                            ? std::make_shared<TTextLines>(
                                  TTextLines::Whole(cell.Text, TableStyle(cell.IsBold), width))
                            : std::make_shared<TTextLines>(
                                  cell.Text, TableStyle(cell.IsBold), width,
                                  isHeader ? kHeaderLines : columns[i].MaxLines, TCut::Middle));
    row.Height = std::max(row.Height, row.Texts.back()->Height() + 2 * kCellPadding);
  }
  return row;
}

// How much wider each number column must be to hold its widest text.
std::vector<double> Lacking(const std::vector<TTableColumn> &columns,
                            const std::vector<TTableRow> &rows) {
  std::vector<double> lack(columns.size());
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (!columns[i].IsNumber)
      continue;
    for (const TTableRow &row : rows) {
      const TTextStyle style = TableStyle(row[i].IsBold);
      const double need = SetText(row[i].Text, style.Face, style.Size).Width() + 2 * kCellPadding;
      lack[i] = std::max(lack[i], need - columns[i].Width);
    }
  }
  return lack;
}

// The number columns widened as far as the text columns can give: a
// number's text is what pipecalc prints for it, and a checker reads it whole.
std::vector<TTableColumn> FittedColumns(std::vector<TTableColumn> columns,
                                        const std::vector<TTableRow> &rows) {
  const std::vector<double> lack = Lacking(columns, rows);
  double lacking = 0, spare = 0;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    lacking += lack[i];
    if (columns[i].MinWidth > 0)
      spare += std::max(0.0, columns[i].Width - columns[i].MinWidth);
  }
  const double given = std::min(lacking, spare);
  if (given <= 0)
    return columns;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    TTableColumn &column = columns[i];
    if (column.MinWidth > 0 && column.Width > column.MinWidth)
      column.Width -= (column.Width - column.MinWidth) * given / spare;
    column.Width += lack[i] * given / lacking;
  }
  return columns;
}

void DrawCells(ICanvas &canvas, const std::vector<TTableColumn> &columns, const TLaidRow &row,
               const std::vector<TColour> &colours) {
  double left = 0;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const TRect box{left + kCellPadding, kCellPadding, columns[i].Width - 2 * kCellPadding,
                    row.Height - 2 * kCellPadding};
    row.Texts[i]->Draw(canvas, box, colours[i], columns[i].IsNumber ? TAlign::Right : TAlign::Left);
    left += columns[i].Width;
  }
}

double TableWidth(const std::vector<TTableColumn> &columns) {
  double width = 0;
  for (const TTableColumn &column : columns)
    width += column.Width;
  return width;
}

} // namespace

void TSheetFlow::Space(double height) {
  Add({height, [](ICanvas &) {}, true});
}

void TSheetFlow::Heading(const std::string &text) {
  const auto title =
      std::make_shared<TTextLines>(text, TTextStyle{TFace::SansBold, 15}, Width, 2, TCut::End);
  constexpr double kAbove = 10, kBelow = 5;
  TBlock block{kAbove + title->Height() + kBelow, [title, width = Width](ICanvas &canvas) {
                 title->Draw(canvas, {0, kAbove, width, title->Height()}, kSheetNavy, TAlign::Left);
               }};
  block.KeepWithNext = true;
  Add(std::move(block));
}

void TSheetFlow::Lines(const std::shared_ptr<TTextLines> &lines, TColour colour, bool keepFirst) {
  for (std::size_t i = 0; i < lines->Count(); ++i) {
    const bool isLast = i + 1 == lines->Count();
    TBlock block{lines->LineSpacing() + (isLast ? 3 : 0),
                 [lines, i, colour, width = Width](ICanvas &canvas) {
                   lines->DrawLine(canvas, i, {0, 0}, width, colour, TAlign::Left);
                 }};
    // A paragraph of two or three lines is not split.
    block.KeepWithNext = (keepFirst && isLast) || (!isLast && lines->Count() <= 3);
    Add(std::move(block));
  }
}

void TSheetFlow::Caption(const std::string &text) {
  Lines(std::make_shared<TTextLines>(text, TTextStyle{TFace::SansBold, 11}, Width), kBlack, true);
}

void TSheetFlow::Paragraph(const std::string &text, TTextStyle style, TColour colour) {
  Lines(std::make_shared<TTextLines>(text, style, Width), colour, false);
}

void TSheetFlow::RichParagraph(const std::string &html, bool isCaption) {
  Lines(std::make_shared<TTextLines>(TTextLines::Rich(html, {TFace::Sans, 11}, Width)), kBlack,
        isCaption);
}

void TSheetFlow::Table(const std::vector<TTableColumn> &givenColumns,
                       const std::vector<TTableRow> &givenRows, TTableStyle style) {
  std::vector<TTableRow> rows = givenRows;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    rows[r].resize(givenColumns.size());
    if (style.LastIsTotals && r + 1 == rows.size())
      for (TTableCell &cell : rows[r])
        cell.IsBold = true;
  }
  const std::vector<TTableColumn> columns = FittedColumns(givenColumns, rows);
  const double width = TableWidth(columns);
  TTableRow captions;
  for (const TTableColumn &column : columns)
    captions.push_back({column.Caption, kSheetNavy, true});
  const TLaidRow header = LayOutRow(columns, captions, true);
  TBlock headerBlock{header.Height, [columns, header, width](ICanvas &canvas) {
                       canvas.Fill({0, 0, width, header.Height}, kHeaderFill);
                       DrawCells(canvas, columns, header,
                                 std::vector<TColour>(columns.size(), kSheetNavy));
                       canvas.Line({0, header.Height}, {width, header.Height}, {kSheetNavy, 1});
                     }};
  headerBlock.KeepWithNext = true;
  const int headerIndex = static_cast<int>(Blocks.size());
  Add(std::move(headerBlock));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const bool isLast = r + 1 == rows.size();
    const bool isTotals = style.LastIsTotals && isLast;
    std::vector<TColour> colours;
    for (const TTableCell &cell : rows[r])
      colours.push_back(cell.Colour);
    const TLaidRow row = LayOutRow(columns, rows[r], false);
    TBlock block{
        row.Height, [columns, row, colours, width, isTotals](ICanvas &canvas) {
          DrawCells(canvas, columns, row, colours);
          const double y = isTotals ? 0 : row.Height;
          canvas.Line({0, y}, {width, y}, isTotals ? TPen{kSheetNavy, 1} : TPen{kRuleColour, 0.5});
        }};
    block.Header = headerIndex;
    // The first row keeps with the second and the last with the one before.
    block.KeepWithNext = rows.size() > 1 && (r == 0 || r + 2 == rows.size());
    block.KeepInGroup = style.KeepTogether && !isLast;
    Add(std::move(block));
  }
}

bool TSheetFlow::Keeps(const TBlock &block, TLinks links) const {
  return block.IsSpace || block.KeepWithNext || (links == TLinks::Any && block.KeepInGroup);
}

double TSheetFlow::ChainHeight(std::size_t first, TLinks links) const {
  double height = 0;
  for (std::size_t i = first; i < Blocks.size(); ++i) {
    height += Blocks[i].Height;
    if (!Keeps(Blocks[i], links))
      break;
  }
  return height;
}

// Whether a page that has used this much and last holds previous must end
// before the block. What keeps together is weighed where it starts: it goes
// on as it is if the page has room; it goes to the next page if that holds
// it whole and this one has used a third; else it is split where a block
// no longer fits.
bool TSheetFlow::BreaksBefore(std::size_t block, std::size_t previous, double used,
                              double pageHeight) const {
  const double room = pageHeight - used;
  const int header = Blocks[block].Header;
  const double repeated = header >= 0 ? Blocks[static_cast<std::size_t>(header)].Height : 0;
  for (TLinks links : {TLinks::Any, TLinks::Strong}) {
    if (Keeps(Blocks[previous], links))
      continue;
    const double chain = ChainHeight(block, links);
    if (chain <= room)
      return false;
    if (used >= pageHeight / 3 && repeated + chain <= pageHeight)
      return true;
  }
  return Blocks[block].Height > room;
}

std::vector<TSheetFlow::TPage> TSheetFlow::Pages(double pageHeight) const {
  std::vector<TPage> pages(1);
  double y = 0;
  std::size_t previous = 0;
  for (std::size_t i = 0; i < Blocks.size(); ++i) {
    const TBlock &block = Blocks[i];
    if (block.IsSpace) {
      if (y > 0)
        y += block.Height;
      continue;
    }
    if (y > 0 && BreaksBefore(i, previous, y, pageHeight)) {
      pages.emplace_back();
      y = 0;
    }
    // A row that starts a page brings its table's header.
    if (y == 0 && block.Header >= 0) {
      pages.back().emplace_back(static_cast<std::size_t>(block.Header), y);
      y += Blocks[static_cast<std::size_t>(block.Header)].Height;
    }
    pages.back().emplace_back(i, y);
    y += block.Height;
    previous = i;
  }
  return pages;
}

} // namespace sheet

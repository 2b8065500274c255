#include "SheetPages.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

namespace {

const QColor kHeaderFill(232, 232, 242);
const QColor kRuleColour(170, 170, 170);

constexpr double kCellPadding = 3;
constexpr int kHeaderLines = 3;

// Tables are set condensed, DejaVu Sans Condensed, to hold their columns.
QFont TableFont(bool bold) {
  QFont font = SheetFont(10, bold);
  font.setStretch(QFont::Condensed);
  return font;
}

} // namespace

QFont SheetFont(int pixels, bool bold) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

TWrappedText::TWrappedText(const QString &text, const QFont &font, double width, int maxLines)
    : Font(font) {
  QString flowing = text;
  flowing.replace('\n', QChar::LineSeparator);
  QTextLayout layout(flowing, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  std::vector<std::pair<int, int>> spans;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    spans.emplace_back(line.textStart(), line.textLength());
  }
  layout.endLayout();
  const QFontMetricsF metrics(font);
  for (std::size_t i = 0; i < spans.size(); ++i) {
    if (static_cast<int>(i) + 1 == maxLines && i + 1 < spans.size()) {
      const QString rest = flowing.mid(spans[i].first).simplified() + QStringLiteral(" …");
      Lines.push_back(metrics.elidedText(rest, Qt::ElideRight, width));
      break;
    }
    Lines.push_back(flowing.mid(spans[i].first, spans[i].second).trimmed());
  }
  if (Lines.empty())
    Lines.emplace_back();
}

double TWrappedText::Height() const {
  return static_cast<double>(Lines.size()) * QFontMetricsF(Font).lineSpacing();
}

void TWrappedText::Draw(QPainter &painter, const QRectF &box, Qt::Alignment alignment) const {
  const double spacing = QFontMetricsF(Font).lineSpacing();
  const int flags = static_cast<int>((alignment | Qt::AlignTop).toInt());
  painter.setFont(Font);
  for (std::size_t i = 0; i < Lines.size(); ++i)
    painter.drawText(
        QRectF(box.left(), box.top() + static_cast<double>(i) * spacing, box.width(), spacing),
        flags, Lines[i]);
}

void TSheetFlow::Space(double height) {
  Add({height, [](QPainter &) {}, true});
}

void TSheetFlow::Heading(const QString &text) {
  const auto title = std::make_shared<TWrappedText>(text, SheetFont(15, true), Width, 2);
  constexpr double kAbove = 10, kBelow = 5;
  TBlock block{kAbove + title->Height() + kBelow, [title, width = Width](QPainter &painter) {
                 painter.setPen(SheetNavy);
                 title->Draw(painter, QRectF(0, kAbove, width, title->Height()), Qt::AlignLeft);
               }};
  block.KeepWithNext = true;
  Add(std::move(block));
}

void TSheetFlow::Paragraph(const QString &text, const QFont &font, const QColor &colour) {
  const auto wrapped = std::make_shared<TWrappedText>(text, font, Width, 40);
  Add({wrapped->Height() + 3, [wrapped, colour, width = Width](QPainter &painter) {
         painter.setPen(colour);
         wrapped->Draw(painter, QRectF(0, 0, width, wrapped->Height()), Qt::AlignLeft);
       }});
}

void TSheetFlow::RichParagraph(const QString &html, bool isCaption) {
  const auto document = std::make_shared<QTextDocument>();
  document->setDefaultFont(SheetFont(11));
  document->setDocumentMargin(0);
  document->setHtml(html);
  document->setTextWidth(Width);
  TBlock block{document->size().height() + 4,
               [document](QPainter &painter) { document->drawContents(&painter); }};
  block.KeepWithNext = isCaption;
  Add(std::move(block));
}

namespace {

// The cells of one row, wrapped in their columns.
struct TLaidRow {
  std::vector<std::shared_ptr<TWrappedText>> Texts;
  double Height = 0;
};

TLaidRow LayOutRow(const std::vector<TTableColumn> &columns, const std::vector<QString> &texts,
                   const std::vector<bool> &bold, bool isHeader) {
  TLaidRow row;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    row.Texts.push_back(std::make_shared<TWrappedText>(
        i < texts.size() ? texts[i] : QString(), TableFont(bold[i]),
        columns[i].Width - 2 * kCellPadding, isHeader ? kHeaderLines : columns[i].MaxLines));
    row.Height = std::max(row.Height, row.Texts.back()->Height() + 2 * kCellPadding);
  }
  return row;
}

void DrawCells(QPainter &painter, const std::vector<TTableColumn> &columns, const TLaidRow &row,
               const std::vector<QColor> &colours) {
  double left = 0;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    painter.setPen(colours[i]);
    const QRectF box(left + kCellPadding, kCellPadding, columns[i].Width - 2 * kCellPadding,
                     row.Height - 2 * kCellPadding);
    row.Texts[i]->Draw(painter, box, columns[i].IsNumber ? Qt::AlignRight : Qt::AlignLeft);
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

void TSheetFlow::Table(const std::vector<TTableColumn> &columns, const std::vector<TTableRow> &rows,
                       TTableStyle style) {
  const double width = TableWidth(columns);
  std::vector<QString> captions;
  captions.reserve(columns.size());
  for (const TTableColumn &column : columns)
    captions.push_back(column.Caption);
  const TLaidRow header =
      LayOutRow(columns, captions, std::vector<bool>(columns.size(), true), true);
  TBlock headerBlock{header.Height, [columns, header, width](QPainter &painter) {
                       painter.fillRect(QRectF(0, 0, width, header.Height), kHeaderFill);
                       DrawCells(painter, columns, header,
                                 std::vector<QColor>(columns.size(), SheetNavy));
                       painter.setPen(QPen(SheetNavy, 1));
                       painter.drawLine(QPointF(0, header.Height), QPointF(width, header.Height));
                     }};
  headerBlock.KeepWithNext = true;
  const int headerIndex = static_cast<int>(Blocks.size());
  Add(std::move(headerBlock));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const bool isLast = r + 1 == rows.size();
    const bool isTotals = style.LastIsTotals && isLast;
    std::vector<QString> texts;
    std::vector<bool> bold;
    std::vector<QColor> colours;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const TTableCell cell = i < rows[r].size() ? rows[r][i] : TTableCell{};
      texts.push_back(cell.Text);
      bold.push_back(cell.IsBold || isTotals);
      colours.push_back(cell.Colour);
    }
    const TLaidRow row = LayOutRow(columns, texts, bold, false);
    TBlock block{row.Height, [columns, row, colours, width, isTotals](QPainter &painter) {
                   DrawCells(painter, columns, row, colours);
                   painter.setPen(isTotals ? QPen(SheetNavy, 1) : QPen(kRuleColour, 0.5));
                   const double y = isTotals ? 0 : row.Height;
                   painter.drawLine(QPointF(0, y), QPointF(width, y));
                 }};
    block.Header = headerIndex;
    block.KeepWithNext = style.KeepTogether && !isLast;
    Add(std::move(block));
  }
}

double TSheetFlow::ChainHeight(std::size_t first) const {
  double height = 0;
  for (std::size_t i = first; i < Blocks.size(); ++i) {
    height += Blocks[i].Height;
    if (!Blocks[i].KeepWithNext && !Blocks[i].IsSpace)
      break;
  }
  return height;
}

std::vector<TSheetFlow::TPage> TSheetFlow::Pages(double pageHeight) const {
  std::vector<TPage> pages(1);
  double y = 0;
  for (std::size_t i = 0; i < Blocks.size(); ++i) {
    const TBlock &block = Blocks[i];
    if (block.IsSpace) {
      if (y > 0)
        y += block.Height;
      continue;
    }
    if (y > 0 && y + ChainHeight(i) > pageHeight) {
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
  }
  return pages;
}

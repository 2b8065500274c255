#include "ColumnWidths.h"

#include <algorithm>

#include "RunCells.h"

namespace {

// Two blanks part a mark from its number.
constexpr std::string_view kMarkGap = "  ";

constexpr std::string_view kEllipsis = "…";

// Where each character of UTF-8 text starts, and its end.
std::vector<std::size_t> CharacterStarts(std::string_view text) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
      starts.push_back(i);
  starts.push_back(text.size());
  return starts;
}

} // namespace

bool IsLabelColumn(TRunColumn column) { return column == TRunColumn::Label; }

std::string ElideMiddle(std::string_view text, int width, const TTextWidth &textWidth) {
  if (textWidth(text) <= width)
    return std::string(text);
  const std::vector<std::size_t> starts = CharacterStarts(text);
  const std::size_t characters = starts.size() - 1;
  const auto kept = [&](std::size_t count) {
    const std::size_t head = (count + 1) / 2, tail = count / 2;
    return std::string(text.substr(0, starts[head])) + std::string(kEllipsis) +
           std::string(text.substr(starts[characters - tail]));
  };
  // The most characters that still fit, found by halving.
  std::size_t low = 0, high = characters - 1;
  while (low < high) {
    const std::size_t middle = (low + high + 1) / 2;
    if (textWidth(kept(middle)) <= width)
      low = middle;
    else
      high = middle - 1;
  }
  return kept(low);
}

TColumnWidths::TColumnWidths(const TDesignDocument &document, TTableMetrics metrics)
    : Document(document), Metrics(std::move(metrics)) {
  Reset();
}

void TColumnWidths::Reset() {
  Rows.clear();
  Texts.clear();
  for (auto &widths : Counted)
    widths.clear();
  InsertRows(0, Document.RowCount());
}

void TColumnWidths::InsertRows(std::size_t first, std::size_t count) {
  if (first <= Rows.size()) {
    std::vector<TRowWidths> measured;
    std::vector<TRowTexts> texts;
    for (std::size_t row = first; row < first + count && row < Document.RowCount(); ++row) {
      texts.push_back(RowTexts(row));
      measured.push_back(MeasureRow(texts.back()));
      Count(measured.back());
    }
    Rows.insert(Rows.begin() + static_cast<std::ptrdiff_t>(first), measured.begin(),
                measured.end());
    Texts.insert(Texts.begin() + static_cast<std::ptrdiff_t>(first),
                 std::make_move_iterator(texts.begin()), std::make_move_iterator(texts.end()));
  }
  Finish();
}

void TColumnWidths::RemoveRows(std::size_t first, std::size_t count) {
  const std::size_t end = std::min(first + count, Rows.size());
  for (std::size_t row = first; row < end; ++row)
    Uncount(Rows[row]);
  if (first < end) {
    Rows.erase(Rows.begin() + static_cast<std::ptrdiff_t>(first),
               Rows.begin() + static_cast<std::ptrdiff_t>(end));
    Texts.erase(Texts.begin() + static_cast<std::ptrdiff_t>(first),
                Texts.begin() + static_cast<std::ptrdiff_t>(end));
  }
  Finish();
}

void TColumnWidths::MoveRows(std::size_t first, std::size_t count, std::size_t to) {
  const auto move = [&](auto &rows) {
    const auto at = [&](std::size_t row) {
      return rows.begin() + static_cast<std::ptrdiff_t>(row);
    };
    if (to < first)
      std::rotate(at(to), at(first), at(first + count));
    else
      std::rotate(at(first), at(first + count), at(to + count));
  };
  if (first + count <= Rows.size() && to + count <= Rows.size()) {
    move(Rows);
    move(Texts);
  }
  Finish();
}

void TColumnWidths::UpdateRows(std::size_t first, std::size_t end) {
  end = std::min({end, Rows.size(), Document.RowCount()});
  for (std::size_t row = first; row < end; ++row)
    MeasureAgain(row);
  Finish();
}

// A row's texts change mostly in a column or two: only those are measured
// and counted again.
void TColumnWidths::MeasureAgain(std::size_t row) {
  TRowTexts texts = RowTexts(row);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (texts[i] == Texts[row][i])
      continue;
    const int width = CellWidth(texts[i], static_cast<TRunColumn>(i));
    if (width != Rows[row][i]) {
      Counted[i].erase(Counted[i].find(Rows[row][i]));
      Counted[i].insert(width);
      Rows[row][i] = width;
    }
  }
  Texts[row] = std::move(texts);
}

void TColumnWidths::Follow(const TChangeReport &report) {
  const auto row = static_cast<std::size_t>(report.Rows.Row);
  switch (report.Rows.Kind) {
  case TRowChange::None:
    break;
  case TRowChange::Insert:
    InsertRows(row, 1);
    break;
  case TRowChange::Remove:
    RemoveRows(row, 1);
    break;
  case TRowChange::SwapWithNext:
    MoveRows(row, 1, row + 1);
    break;
  case TRowChange::Reset:
    Reset();
    return;
  }
  UpdateRows(report.FirstRow, report.EndRow);
}

int TColumnWidths::Width(TRunColumn column) const {
  const auto i = static_cast<std::size_t>(column);
  return std::max(Fixed[i], Counted[i].empty() ? 0 : *Counted[i].rbegin());
}

TColumnWidths::TRowTexts TColumnWidths::RowTexts(std::size_t row) const {
  TRowTexts texts;
  for (int i = 0; i < RunColumnCount; ++i) {
    TCellLook cell =
        SectionCell(Document.Run(), Document.Result(), row, static_cast<TRunColumn>(i));
    texts[static_cast<std::size_t>(i)] = {std::move(cell.Text), std::move(cell.Mark)};
  }
  return texts;
}

TColumnWidths::TRowWidths TColumnWidths::MeasureRow(const TRowTexts &texts) const {
  TRowWidths widths{};
  for (int i = 0; i < RunColumnCount; ++i)
    widths[static_cast<std::size_t>(i)] =
        CellWidth(texts[static_cast<std::size_t>(i)], static_cast<TRunColumn>(i));
  return widths;
}

// A label stops at the limit; its mark, the critical end's, comes beside it
// and never takes a label's room.
int TColumnWidths::CellWidth(const TShown &shown, TRunColumn column) const {
  int width = Metrics.Padding + Metrics.TextWidth(shown.Text);
  if (IsLabelColumn(column))
    width = std::min(width, Metrics.LabelLimit);
  if (!shown.Mark.empty())
    width += Metrics.TextWidth(std::string(kMarkGap) + shown.Mark);
  return width;
}

void TColumnWidths::Count(const TRowWidths &widths) {
  for (std::size_t i = 0; i < widths.size(); ++i)
    Counted[i].insert(widths[i]);
}

void TColumnWidths::Uncount(const TRowWidths &widths) {
  for (std::size_t i = 0; i < widths.size(); ++i)
    Counted[i].erase(Counted[i].find(widths[i]));
}

void TColumnWidths::Finish() {
  if (Rows.size() != Document.RowCount()) {
    Reset();
    return;
  }
  for (int i = 0; i < RunColumnCount; ++i) {
    const auto column = static_cast<TRunColumn>(i);
    int caption = 0;
    const std::string_view words = ColumnCaption(column);
    for (std::size_t start = 0; start <= words.size();) {
      const std::size_t end = std::min(words.find('\n', start), words.size());
      caption =
          std::max(caption, Metrics.Padding + Metrics.TextWidth(words.substr(start, end - start)));
      start = end + 1;
    }
    const TCellLook total = TotalCell(Document.Result().Totals, column);
    Fixed[static_cast<std::size_t>(i)] = std::max(caption, CellWidth({total.Text, {}}, column));
  }
}

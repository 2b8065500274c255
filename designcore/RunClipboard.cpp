#include "RunClipboard.h"

#include <algorithm>

#include "DesignWords.h"
#include "RunCells.h"
#include "RunFile.h"

namespace {

std::string TabField(std::string_view text) {
  std::string guarded = FormulaGuarded(text);
  if (guarded.find_first_of("\t\r\n\"") == std::string::npos)
    return guarded;
  std::string quoted = "\"";
  for (const char c : guarded)
    (quoted += c) += c == '"' ? "\"" : "";
  return quoted + '"';
}

// A caption on one line: "d [mm]".
std::string OneLine(std::string_view caption) {
  std::string line(caption);
  for (char &c : line)
    if (c == '\n')
      c = ' ';
  return line;
}

} // namespace

std::string CopiedCells(const TRun &run, const TRunResult &result,
                        const std::vector<std::size_t> &rows,
                        const std::vector<TRunColumn> &columns) {
  std::string text;
  for (const std::size_t row : rows) {
    for (std::size_t i = 0; i < columns.size(); ++i)
      (text += i == 0 ? "" : "\t") += TabField(SectionCell(run, result, row, columns[i]).Text);
    text += "\r\n";
  }
  return text;
}

TTextGrid PastedCells(std::string_view text) {
  TTextGrid rows(1);
  std::string cell;
  bool isCellStarted = false;
  const auto endCell = [&] {
    rows.back().push_back(std::move(cell));
    cell.clear();
    isCellStarted = false;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"' && !isCellStarted) {
      // A quoted cell runs to its lone closing quote; "" is one quote.
      for (++i; i < text.size(); ++i) {
        if (text[i] == '"' && (i + 1 == text.size() || text[i + 1] != '"'))
          break;
        cell += text[i];
        i += text[i] == '"' ? 1 : 0;
      }
      isCellStarted = true;
    } else if (c == '\t') {
      endCell();
    } else if (c == '\n' || c == '\r') {
      i += c == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 1 : 0;
      endCell();
      rows.emplace_back();
    } else {
      cell += c;
      isCellStarted = true;
    }
  }
  if (isCellStarted || !rows.back().empty() || !cell.empty())
    endCell();
  // Rows of blank cells at the end are a spreadsheet's selection, not sections.
  while (!rows.empty() && std::all_of(rows.back().begin(), rows.back().end(),
                                      [](const std::string &text) { return text.empty(); }))
    rows.pop_back();
  return rows;
}

std::string PastedText(TRunColumn column, std::string_view cell) {
  const std::string_view text = FormulaUnguarded(cell);
  if (column == TRunColumn::Size && text.starts_with("auto"))
    return "auto";
  return std::string(text);
}

std::string TooWidePasteWords(std::size_t cells, TRunColumn column) {
  const std::size_t left = RunColumnCount - static_cast<std::size_t>(column);
  return "vložené buňky mají " + std::to_string(cells) + " sloupců, od sloupce " +
         QuotedWords(OneLine(ColumnCaption(column))) + " jich tabulka má jen " +
         std::to_string(left);
}

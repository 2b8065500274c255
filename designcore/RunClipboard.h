#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "PipeRun.h"
#include "RunColumns.h"

// The run's cells to and from a spreadsheet, as tab-separated text: rows of
// cells, a tab between cells and a line break after each row.

// Rows of cell texts, as pasted.
using TTextGrid = std::vector<std::vector<std::string>>;

// The cells of the rows and columns given, as the table shows them, inputs
// and results alike. A text a spreadsheet would take for a formula gets the
// run files' guard; one holding a tab, a line break or a quote is quoted.
std::string CopiedCells(const TRun &run, const TRunResult &result,
                        const std::vector<std::size_t> &rows,
                        const std::vector<TRunColumn> &columns);

// Tab-separated text as a spreadsheet copies it, quoted cells too; the line
// break after the last row adds no row, nor do rows of blank cells at the
// end. Linear in the text.
TTextGrid PastedCells(std::string_view text);

// The text a pasted cell gives its column: without a formula guard, and a
// size shown as "auto (1 1/2 \")" as "auto".
std::string PastedText(TRunColumn column, std::string_view cell);

// "vložené buňky mají 5 sloupců, od sloupce „d [mm]“ jich tabulka má jen 3"
std::string TooWidePasteWords(std::size_t cells, TRunColumn column);

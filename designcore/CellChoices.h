#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "PipeRun.h"
#include "RunColumns.h"

// The drop-down lists of the run's table: what a person may pick in a cell.

struct TCellChoice {
  std::string Shown; // in the list: "podle trasy (PVC)"
  std::string Text;  // the cell's edit text it stands for: ""
};

// The material's list (the run's, PVC, CPVC, the metric series and the run's
// own) and the size's ("auto" and the sizes of the section's series, in the
// inch catalogue those the calculator offers); empty for any other column.
// row must be a section of the run.
std::vector<TCellChoice> CellChoices(const TRun &run, std::size_t row, TRunColumn column);

// Whether a text not in the list may be typed: a size may, a material not.
bool IsChoiceTyped(TRunColumn column);

// The item a list selects for what was typed into it: the first whose text
// begins with it, case and diacritics ignored, so that "r2" finds "Ř2-1" and
// never "R1-1"; none when nothing begins so. Selecting is no choice: a list
// commits only on Enter or a click.
std::optional<std::size_t> ChoiceByPrefix(const std::vector<std::string> &items,
                                          std::string_view typed);

// The text as a typed prefix is compared: lower case, Latin letters without
// their marks ("Řeka" → "reka").
std::string FoldedForSearch(std::string_view text);

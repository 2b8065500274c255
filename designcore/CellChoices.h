#pragma once

#include <string>
#include <vector>

#include "PipeRun.h"
#include "RunColumns.h"

// The drop-down lists of the run's table: what a person may pick in a cell.

struct TCellChoice {
  std::string Shown; // in the list: "podle trasy (PVC)"
  std::string Text;  // the cell's edit text it stands for: ""
};

// The material's list (the run's, PVC, CPVC) and the size's ("auto" and the
// sizes the calculator offers for the section's material); empty for any
// other column. row must be a section of the run.
std::vector<TCellChoice> CellChoices(const TRun &run, std::size_t row, TRunColumn column);

// Whether a text not in the list may be typed: a size may, a material not.
bool IsChoiceTyped(TRunColumn column);

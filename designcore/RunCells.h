#pragma once

#include <string>

#include "PipeRun.h"
#include "RunColumns.h"

// What a cell of the run's table, or of its totals row, shows: its text, the
// text an editor starts from, its tone, alignment, mark and tool tip. A skin
// maps the tone to its colours and draws the mark beside the number.

// Black for inputs, navy for results, grey for the run's own material and for
// a start that is the section before, teal and purple for values over a
// limit, green for a flow found from the outlets.
enum class TCellTone { Input, Result, FromRun, OverVelocity, OverLimit, Found };

enum class TCellAlign { Left, Right };

struct TCellLook {
  std::string Text;
  std::string EditText; // empty for a column that is not typed into
  std::string Mark;     // "Rychlost!" or "Tření!" where over its limit; "kritický konec"
  std::string ToolTip;  // why a value is marked, what a fitting count holds
  TCellTone Tone = TCellTone::Input;
  TCellAlign Align = TCellAlign::Left;
  int Indent = 0; // levels of a label's branch; see BranchDepths
  // On the path from the supply to the critical end of a run with more than
  // one end.
  bool IsOnCriticalPath = false;
};

// The cell of section row in column; row must be a section of the run. The
// label's indent is the document's to give (TDesignDocument::Cell).
TCellLook SectionCell(const TRun &run, const TRunResult &result, std::size_t row,
                      TRunColumn column);

// The cell of the totals row under column: "celkem" under the labels.
TCellLook TotalCell(const TRunTotals &totals, TRunColumn column);

#pragma once

#include <string_view>

#include "RunProblem.h"

// The columns of the run's table: a section's inputs, then what it costs.
enum class TRunColumn {
  Label,
  From,
  Type,
  Size,
  FlowRate,
  Outlets,
  Length,
  Rise,
  Fittings,
  Zeta,
  Kv,
  Extra,
  MaxVelocity,
  MaxPressureDrop,
  Diameter,
  Velocity,
  PressureDrop,
  KFittings,
  FrictionLoss,
  LocalLoss,
  DeviceLoss,
  StaticLoss,
  Loss,
  PressureAfter,
};

inline constexpr int RunColumnCount = 24;

// The section member a column edits as one text; None for the start, which
// is picked from a list, for the fittings and outlets, which a dialog edits,
// and for the computed columns.
TRunMember ColumnMember(TRunColumn column);

// How a person changes a column's cells: by typing, by picking one of
// StartChoices, through a dialog, or not at all.
enum class TColumnEditor { None, Text, Choice, Dialog };
TColumnEditor ColumnEditor(TRunColumn column);

// Whether a person types into the column's cells.
bool IsTextColumn(TRunColumn column);

// Whether the column shows what the run computes.
bool IsComputedColumn(TRunColumn column);

// A cell of the run's table.
struct TCellPlace {
  int Row = 0;
  TRunColumn Column = TRunColumn::Label;
  bool operator==(const TCellPlace &) const = default;
};

// Where Tab (or, backward, Shift+Tab) goes from a cell of a table of rows:
// the next cell a person edits, typed or through its dialog, on to the next
// row; the computed cells and the first section's start are passed over.
// The cell itself at either end.
TCellPlace TabbedCell(TCellPlace from, int rows, bool isBackward);

// The header: the quantity over its unit, "délka\n[m]".
std::string_view ColumnCaption(TRunColumn column);

// What the column holds, in words, for the header's tool tip.
std::string_view ColumnDescription(TRunColumn column);

#include "EditHistory.h"

#include <utility>

TRowChange TRowChange::Inverse() const {
  switch (Kind) {
  case Insert:
    return {Remove, Row};
  case Remove:
    return {Insert, Row};
  default:
    return *this;
  }
}

void TEditHistory::Push(TEditStep step) {
  if (Clean && *Clean > Index)
    Clean.reset();
  Steps.resize(Index);
  const bool merges = step.Cell && Index > 0 && Steps.back().Cell == step.Cell && !IsClean();
  if (!merges) {
    Steps.push_back(std::move(step));
    ++Index;
    return;
  }
  TEditStep &top = Steps.back();
  top.After = std::move(step.After);
  if (top.After == top.Before) {
    Steps.pop_back();
    --Index;
  }
}

void TEditHistory::Clear() {
  Steps.clear();
  Index = 0;
  Clean = 0;
}

const TEditStep &TEditHistory::Undo() { return Steps[--Index]; }

const TEditStep &TEditHistory::Redo() { return Steps[Index++]; }

std::string TEditHistory::UndoText() const { return CanUndo() ? Steps[Index - 1].Text : ""; }

std::string TEditHistory::RedoText() const { return CanRedo() ? Steps[Index].Text : ""; }

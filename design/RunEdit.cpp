#include "RunEdit.h"

#include <utility>

#include "RunTableModel.h"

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

TRunEdit::TRunEdit(TRunTableModel &model, TRun before, TRun after, TRowChange change,
                   const QString &text)
    : QUndoCommand(text), Model(model), Before(std::move(before)), After(std::move(after)),
      Change(change) {}

void TRunEdit::undo() { Model.Apply(Before, Change.Inverse()); }

void TRunEdit::redo() { Model.Apply(After, Change); }

#pragma once

#include <QUndoCommand>

#include "PipeRun.h"

class TRunTableModel;

// How an edit moves the table's rows, so that views keep their place.
struct TRowChange {
  enum TKind { None, Insert, Remove, SwapWithNext, Reset };
  TKind Kind = None;
  int Row = 0;

  // The change that takes the rows back.
  TRowChange Inverse() const;
};

// One step of the undo history: the run before and after an edit.
class TRunEdit : public QUndoCommand {
public:
  TRunEdit(TRunTableModel &model, TRun before, TRun after, TRowChange change, const QString &text);

  void undo() override;
  void redo() override;

private:
  TRunTableModel &Model;
  TRun Before, After;
  TRowChange Change;
};

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "PipeRun.h"
#include "RunProblem.h"

// How an edit moves the table's rows, so that views keep their place.
struct TRowChange {
  enum TKind { None, Insert, Remove, SwapWithNext, Reset };
  TKind Kind = None;
  int Row = 0;

  // The change that takes the rows back.
  TRowChange Inverse() const;
};

// The one cell an edit typed into; repeated edits of it make one step.
struct TEditedCell {
  TRunMember Member = TRunMember::None;
  int Row = -1; // -1 for a member of the run
  bool operator==(const TEditedCell &) const = default;
};

// One step of the history: the run before and after an edit.
struct TEditStep {
  TRun Before, After;
  TRowChange Change;
  std::string Text; // "délka – úsek 2", for the undo and redo actions
  std::optional<TEditedCell> Cell;
};

// The undo history: steps, the place in them, and the place that matches the
// file. A step pushed onto a step of the same cell merges with it, unless the
// file was saved between them; a merge that leads back to where the step
// started leaves no step.
class TEditHistory {
public:
  void Push(TEditStep step);
  void Clear();

  bool CanUndo() const { return Index > 0; }
  bool CanRedo() const { return Index < Steps.size(); }
  // The step Undo takes back and Redo takes again; the history moves past it.
  const TEditStep &Undo();
  const TEditStep &Redo();
  std::string UndoText() const;
  std::string RedoText() const;
  std::size_t Count() const { return Steps.size(); }

  bool IsClean() const { return Clean == Index; }
  void SetClean() { Clean = Index; }

private:
  std::vector<TEditStep> Steps;
  std::size_t Index = 0;
  // Where the run matches its file; none once that step is gone.
  std::optional<std::size_t> Clean = 0;
};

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

// A text still being typed where a value is edited: a run field (row -1)
// or a cell of the grid (its member; TRunMember::From for a start). A
// recovery copy keeps it, to come back in its place.
struct TTypedText {
  TEditedCell Cell;
  std::string Text;
  bool operator==(const TTypedText &) const = default;
};

// What an edit changed, not the whole run: the run's own members where they
// changed, and the one stretch of sections between those that stayed alike
// at either end. An edit of a cell in a long run keeps a section or two.
class TRunDelta {
public:
  // The runs' sections step aside for a moment while their members are
  // compared.
  static TRunDelta Between(TRun &before, TRun &after);

  bool IsEmpty() const { return !Fields && Before.empty() && After.empty(); }
  // The run as it was before the edit, or after it, from the other.
  void Undo(TRun &run) const;
  void Redo(TRun &run) const;

private:
  struct TFields {
    TRun Before, After; // without their sections
  };
  std::optional<TFields> Fields;
  std::size_t First = 0;
  std::vector<TRunSection> Before, After;
};

// One step of the history: what an edit changed.
struct TEditStep {
  TRunDelta Delta;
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
  // The step from before to after, the run as it is now and as the edit
  // leaves it.
  void Push(TRun &before, TRun &after, TRowChange change, std::string text,
            std::optional<TEditedCell> cell);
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

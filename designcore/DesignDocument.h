#pragma once

#include <string>
#include <vector>

#include "EditHistory.h"
#include "PipeRun.h"
#include "RunCells.h"
#include "RunClipboard.h"
#include "RunColumns.h"
#include "RunFiles.h"

// What an edit, undo, redo or new run changed, for a skin to repaint.
struct TChangeReport {
  TRowChange Rows; // how the rows moved
  // The rows [FirstRow, EndRow) whose cells may show other texts; none when
  // equal. An edit of a section changes it and the pressures after it.
  std::size_t FirstRow = 0, EndRow = 0;
  bool Totals = false; // the totals, pressures or verdict
};

// The run a new document starts with: one section of 1 inch at 1 l/s.
TRun NewRun();

// A skin's ears on the document.
class TDesignObserver {
public:
  virtual ~TDesignObserver() = default;
  // Before an edit moves rows, with how it will move them.
  virtual void OnRowsChanging(const TRowChange &change) = 0;
  // After every edit, undo, redo and new run.
  virtual void OnRunChanged(const TChangeReport &report) = 0;
  // An edit was refused; Refusal says why.
  virtual void OnEditRefused() = 0;
  // The file, the saved state or the undo history changed.
  virtual void OnStateChanged() = 0;
};

// A count of outlets of a kind as typed into the outlets' dialog.
struct TOutletCountText {
  std::string Kind; // as run files name it
  std::string Text; // blank or 0: none
};

// One of the run's own outlet kinds as typed into the kinds' dialog; blank
// values are not given.
struct TOutletKindTexts {
  std::string Name;
  std::string FlowRate, LeastPressure, Simultaneity;
  std::optional<bool> IsContinuous;
};

// A refused text, kept with its cell until it is mended or dropped, so that
// what was typed is not lost.
struct TRefusal {
  std::string Reason; // in Czech, with the place
  TEditedCell Cell;   // the member and row; Member None for a dialog's edit
  std::string Text;   // as typed
};

// The design window's document: the run with its result, every edit as a
// step of the undo history, refusals, the modified state and the files. An
// edit that CheckDesignRun would not pass is refused with the reason and
// leaves the run as it was, so the run always computes, but for sections
// that have no flow yet (DesignRun.h). Each change computes the run once and
// reports the rows and totals it changed.
class TDesignDocument {
public:
  TDesignDocument();

  void SetObserver(TDesignObserver *observer) { Observer = observer; }

  const TRun &Run() const { return CurrentRun; }
  const TRunResult &Result() const { return CurrentResult; }
  // The sections without a flow yet, ascending; none in a complete run.
  const std::vector<std::size_t> &FlowlessSections() const { return Flowless; }
  bool IsComplete() const { return Flowless.empty(); }
  std::size_t RowCount() const { return CurrentRun.Sections.size(); }
  // SectionCell with the label indented by its branch.
  TCellLook Cell(std::size_t row, TRunColumn column) const;

  // Edits. Each returns false when it refuses, with the reason in Refusal.
  // The DIN flow method comes with a residential building where none is given.
  bool SetRunMemberText(TRunMember member, const std::string &text);
  // A new label takes the "from"s that named the old one along.
  bool SetSectionMemberText(int row, TRunMember member, const std::string &text);
  // Section row starts from the end of the earlier section start (see SetStart).
  bool SetSectionStart(int row, std::size_t start);
  bool SetOutletCountTexts(int row, const std::vector<TOutletCountText> &counts);
  // Drops a typed q, so that the section carries the flow its outlets call for.
  bool ClearTypedFlow(int row);
  // The run's own outlet kinds, all of them, in place of those it had.
  bool SetOutletKindTexts(const std::vector<TOutletKindTexts> &kinds);
  bool SetFittingKTexts(const TPerFitting<std::string> &texts);
  bool SetFittingCountTexts(int row, const TPerFitting<std::string> &texts);
  // A new section at row, in the material and size of the section before
  // it, with no flow: it continues that section, and a section that did so
  // keeps starting there, named in its "from". In a branching run it gets a
  // free number as its label.
  bool InsertSection(int row);
  // The sections that start from the removed one start from its start.
  bool RemoveSection(int row);
  // To a neighbouring row; every section keeps its start, and a move that
  // puts a section before its start is refused.
  bool MoveSection(int row, int to);
  // New sections at row, as one step.
  bool InsertSections(std::size_t row, const std::vector<TRunSection> &sections);
  // Pasted texts over the cells from (row, column) on, one row of texts a
  // section; rows past the last section become new ones. Only the columns
  // typed into take their texts: results and fittings pasted with them are
  // passed over. One step, or refused whole with the cell at fault.
  bool PasteCells(std::size_t row, TRunColumn column, const TTextGrid &cells);
  // Pasted rows as new sections at row, each row's texts from the first
  // column on, as PasteCells takes them.
  bool PasteSections(std::size_t row, const TTextGrid &rows);

  // The run an edit of the application made whole (a paste of sections, a
  // duplicate, a cut), as one step; refused where CheckDesignRun refuses it.
  bool EditWhole(TRun after, std::string text);

  // The last refusal, until an edit succeeds or it is dropped.
  const std::optional<TRefusal> &Refusal() const { return LastRefusal; }

  // A cell or field being typed into: the run counts as modified until its
  // text is taken, it is dropped or another run comes, so that no command
  // takes a run for saved while a value is still being typed.
  void StartTyping(TEditedCell cell);
  // Drops the text being typed and its refusal, as Escape does.
  void DropTyped();
  const std::optional<TEditedCell> &Typing() const { return TypedCell; }

  const TEditHistory &History() const { return Steps; }
  void Undo();
  void Redo();

  // Starts over with a run that CheckDesignRun passes (else
  // std::invalid_argument);
  // the history starts empty and clean.
  void ResetRun(TRun run);
  // A new run of one section.
  void New();

  // The file that Save writes; empty for a new run or one made from CSV.
  const std::string &FilePath() const { return Path; }
  // FileIdentityOf the file when it was opened or saved.
  const std::string &FileIdentity() const { return Identity; }
  // Whether the run differs from the one last opened or saved.
  bool IsModified() const { return !Steps.IsClean() || TypedCell.has_value(); }
  // Opens a run file, JSON or CSV. On a problem the open run stays as it was
  // and error says what and where.
  bool Open(const std::string &path, std::string &error);
  // A run read by ReadRunToOpen in place of this one.
  void TakeRun(TOpenedRun opened);
  // Writes the run as JSON through WriteRunFile. The run's own file is
  // Changed, and left as it was, when another program changed it since it
  // was opened or saved and overwriting it was not confirmed.
  TSaved Save(const std::string &path, bool isOverwriteConfirmed, std::string &error);
  // The sections of a run file inserted at row, as one undoable edit.
  bool ImportCsv(const std::string &path, std::size_t row, std::string &error);
  // A run brought back from a recovery copy: its file as it was then, and
  // unsaved.
  void Recover(TRun run, std::string path, std::string identity);

  // Counts every change of the run, for the recovery copy to follow.
  unsigned long Generation() const { return Changes; }

private:
  // A text typed into a cell; a dialog's edit has none.
  struct TTyped {
    TEditedCell Cell;
    std::string Text;
  };
  void Apply(TRun run, TRowChange change);
  bool Push(TRun after, TRowChange change, std::string text,
            std::optional<TTyped> typed = std::nullopt);
  // Refuses an edit; a row places the problem in that section.
  bool Refuse(TRunProblem problem, int row, TTyped typed);
  bool RefuseWith(std::string reason, TTyped typed);
  // Pasted texts into after's sections from row; false once refused.
  bool TakePasted(TRun &after, std::size_t row, TRunColumn column, const TTextGrid &cells);
  void StopTyping();
  void TellState();

  TRun CurrentRun;
  TRunResult CurrentResult;
  std::vector<int> Depths; // BranchDepths of CurrentResult
  std::vector<std::size_t> Flowless;
  TEditHistory Steps;
  std::optional<TRefusal> LastRefusal;
  std::optional<TEditedCell> TypedCell;
  std::string Path, Identity;
  std::optional<TFileStamp> Stamp; // of Path when last read or written
  unsigned long Changes = 0;
  TDesignObserver *Observer = nullptr;
};

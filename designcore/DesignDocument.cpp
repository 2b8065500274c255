#include "DesignDocument.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "DesignRun.h"
#include "DesignSeries.h"
#include "DesignWords.h"
#include "RunBranches.h"
#include "RunMembers.h"

namespace {

// A member a column of the table edits: the material's column picks the
// section's series or inch type.
bool SetCellMember(const TRun &run, TRunSection &section, TRunMember member, std::string_view text,
                   TRunProblem &problem) {
  return member == TRunMember::Type ? SetSectionPipe(run, section, text, problem)
                                    : SetSectionMember(section, member, text, problem);
}

// A new section goes on in its neighbour's material and size, with no
// length and no flow yet: a flow of its neighbour's would add a demand no
// outlet makes. The first of a run starts at 1 inch, or at the size nearest
// it in a metric series.
TRunSection NewSection(const TRun &run, std::size_t row) {
  TRunSection section;
  section.NominalSize = 1;
  if (!run.Sections.empty()) {
    const TRunSection &neighbour = run.Sections[row > 0 ? row - 1 : 0];
    section.Type = neighbour.Type;
    section.Series = neighbour.Series;
    section.IsAutoSize = neighbour.IsAutoSize;
    section.NominalSize = neighbour.NominalSize;
    section.SizeKey = neighbour.SizeKey;
  }
  // In a run of a metric series, 1 inch is no size.
  FitNewSection(run, section);
  return section;
}

// Whether two runs agree in all but their sections; the sections step aside
// for the comparison, so that it costs nothing per section.
bool SameRunFields(TRun &a, TRun &b) {
  std::vector<TRunSection> aside, bside;
  std::swap(aside, a.Sections);
  std::swap(bside, b.Sections);
  const bool same = a == b;
  std::swap(aside, a.Sections);
  std::swap(bside, b.Sections);
  return same;
}

// The rows whose cells differ: a run field or moved rows touch every row
// from the first moved one, else only sections or results that differ.
TChangeReport Compare(TRun &oldRun, const TRunResult &oldResult, TRun &newRun,
                      const TRunResult &newResult, TRowChange change) {
  TChangeReport report{change, 0, newRun.Sections.size(), true};
  const bool sameFields = SameRunFields(oldRun, newRun);
  report.Totals = !sameFields || !(oldResult.Totals == newResult.Totals);
  if (!sameFields || change.Kind == TRowChange::Reset)
    return report;
  if (change.Kind != TRowChange::None) {
    report.FirstRow = std::min(static_cast<std::size_t>(change.Row), report.EndRow);
    return report;
  }
  const std::size_t rows = newRun.Sections.size();
  const auto differs = [&](std::size_t i) {
    return !(oldRun.Sections[i] == newRun.Sections[i]) ||
           !(oldResult.Sections[i] == newResult.Sections[i]);
  };
  std::size_t first = 0;
  while (first < rows && !differs(first))
    ++first;
  std::size_t end = rows;
  while (end > first && !differs(end - 1))
    --end;
  report.FirstRow = first;
  report.EndRow = end;
  return report;
}

// Takes row into the rows a report repaints.
void Widen(TChangeReport &report, std::size_t row) {
  const bool isEmpty = report.FirstRow >= report.EndRow;
  report.FirstRow = isEmpty ? row : std::min(report.FirstRow, row);
  report.EndRow = isEmpty ? row + 1 : std::max(report.EndRow, row + 1);
}

std::optional<std::size_t> CriticalEndSection(const TRunResult &result) {
  if (result.Ends.empty())
    return std::nullopt;
  return result.Ends[result.CriticalEnd].Section;
}

// An edit in place repaints too the labels that moved in or out and the
// critical ends, old and new, which its sections' own changes may not reach.
void WidenForTree(TChangeReport &report, const std::vector<int> &oldDepths,
                  const TRunResult &oldResult, const std::vector<int> &newDepths,
                  const TRunResult &newResult) {
  if (report.Rows.Kind != TRowChange::None || oldDepths.size() != newDepths.size())
    return;
  for (std::size_t i = 0; i < newDepths.size(); ++i)
    if (oldDepths[i] != newDepths[i])
      Widen(report, i);
  const std::optional<std::size_t> oldEnd = CriticalEndSection(oldResult);
  const std::optional<std::size_t> newEnd = CriticalEndSection(newResult);
  if (oldEnd == newEnd)
    return;
  for (const std::optional<std::size_t> &end : {oldEnd, newEnd})
    if (end && *end < newDepths.size())
      Widen(report, *end);
}

// A renamed section's followers name it in their start cells, which their
// own sections' changes do not reach.
void WidenForRenamedStarts(TChangeReport &report, const TRun &oldRun, const TRun &newRun,
                           const TRunResult &newResult) {
  if (report.Rows.Kind != TRowChange::None)
    return;
  const std::size_t first = report.FirstRow, end = report.EndRow;
  for (std::size_t renamed = first; renamed < end; ++renamed) {
    if (oldRun.Sections[renamed].Label == newRun.Sections[renamed].Label)
      continue;
    for (std::size_t row = renamed + 1; row < newResult.Sections.size(); ++row)
      if (newResult.Sections[row].Start == renamed)
        Widen(report, row);
  }
}

std::string RowWords(int row) { return "úsek " + std::to_string(row + 1); }

std::size_t Index(int row) { return static_cast<std::size_t>(row); }

} // namespace

TRun NewRun() {
  TRun run;
  run.Sections.resize(1);
  run.Sections[0].NominalSize = 1;
  run.Sections[0].FlowRate = 1;
  return run;
}

TDesignDocument::TDesignDocument() : CurrentResult(ComputeRun(CurrentRun)) { New(); }

bool TDesignDocument::SetRunMemberText(TRunMember member, const std::string &text) {
  TRun after = CurrentRun;
  TRunProblem problem;
  if (!SetRunMember(after, member, text, problem))
    return Refuse(problem, -1, {{member, -1}, text});
  if (member == TRunMember::Series)
    FollowRunSeries(CurrentRun, after);
  // The DIN method needs a building; dwellings are the likeliest.
  if (member == TRunMember::FlowMethod && after.FlowMethod == TFlowMethod::Din1988300 &&
      !after.Building)
    after.Building = TBuilding::Residential;
  return Push(std::move(after), {}, MemberWords(member), TTyped{{member, -1}, text});
}

TCellLook TDesignDocument::Cell(std::size_t row, TRunColumn column) const {
  TCellLook look = SectionCell(CurrentRun, CurrentResult, row, column);
  if (column == TRunColumn::Label)
    look.Indent = Depths[row];
  return look;
}

bool TDesignDocument::SetSectionMemberText(int row, TRunMember member, const std::string &text) {
  TRun after = CurrentRun;
  TRunProblem problem;
  if (!SetCellMember(after, after.Sections[row], member, text, problem))
    return Refuse(problem, row, {{member, row}, text});
  if (member == TRunMember::Label)
    FollowRenamedLabel(after, CurrentRun.Sections[row].Label, after.Sections[row].Label);
  return Push(std::move(after), {}, MemberWords(member) + " – " + RowWords(row),
              TTyped{{member, row}, text});
}

bool TDesignDocument::SetSectionStart(int row, std::size_t start) {
  if (CurrentResult.Sections[row].Start == start)
    return true;
  TRun after = CurrentRun;
  SetStart(after, Index(row), start);
  return Push(std::move(after), {}, MemberWords(TRunMember::From) + " – " + RowWords(row));
}

bool TDesignDocument::SetOutletCountTexts(int row, const std::vector<TOutletCountText> &counts) {
  TRun after = CurrentRun;
  TRunProblem problem;
  for (const TOutletCountText &count : counts)
    if (!SetOutletCount(after.Sections[row], count.Kind, count.Text, problem))
      return Refuse(problem, row, {{TRunMember::Outlets, row}, count.Text});
  return Push(std::move(after), {}, MemberWords(TRunMember::Outlets) + " – " + RowWords(row));
}

bool TDesignDocument::ClearTypedFlow(int row) {
  TRun after = CurrentRun;
  after.Sections[row].FlowRate = 0;
  return Push(std::move(after), {}, "průtok z výtoků – " + RowWords(row));
}

bool TDesignDocument::SetOutletKindTexts(const std::vector<TOutletKindTexts> &kinds) {
  TRun after = CurrentRun;
  after.OutletKinds.clear();
  TRunProblem problem;
  for (const TOutletKindTexts &kind : kinds) {
    const std::string name(WithoutOuterBlanks(kind.Name));
    if (name.empty())
      continue;
    TOutletKindGiven given;
    const std::pair<TRunMember, const std::string *> values[] = {
        {TRunMember::FlowRate, &kind.FlowRate},
        {TRunMember::LeastPressure, &kind.LeastPressure},
        {TRunMember::Simultaneity, &kind.Simultaneity}};
    for (const auto &[member, text] : values)
      if (!SetOutletKindValue(given, member, *text, problem)) {
        problem.Outlet = name;
        return Refuse(problem, -1, {{TRunMember::OutletKinds, -1}, *text});
      }
    given.IsContinuous = kind.IsContinuous;
    if (!AddOutletKind(after, kind.Name, given, problem))
      return Refuse(problem, -1, {{TRunMember::OutletKinds, -1}, kind.Name});
  }
  return Push(std::move(after), {}, MemberWords(TRunMember::OutletKinds));
}

bool TDesignDocument::SetFittingKTexts(const TPerFitting<std::string> &texts) {
  TRun after = CurrentRun;
  TRunProblem problem;
  for (const TFittingKindInfo &info : FittingKinds) {
    const std::string &text = texts[FittingIndex(info.Kind)];
    if (!SetFittingK(after, info.Kind, text, problem))
      return Refuse(problem, -1, {{TRunMember::FittingK, -1}, text});
  }
  return Push(std::move(after), {}, "součinitele K tvarovek");
}

bool TDesignDocument::SetFittingCountTexts(int row, const TPerFitting<std::string> &texts) {
  TRun after = CurrentRun;
  TRunSection &section = after.Sections[row];
  TRunProblem problem;
  for (const TFittingKindInfo &info : FittingKinds) {
    const std::string &text = texts[FittingIndex(info.Kind)];
    if (!SetFittingCount(section, info.Kind, text, problem))
      return Refuse(problem, row, {{TRunMember::Fittings, row}, text});
  }
  return Push(std::move(after), {}, "tvarovky – " + RowWords(row));
}

bool TDesignDocument::InsertSection(int row) {
  TRun after = CurrentRun;
  const std::size_t at = Index(row);
  // The section that went on from the one before the new one keeps its
  // start, named: the new section changes no other section's path.
  if (at > 0 && at < RowCount() && CurrentResult.Sections[at].Start == at - 1) {
    LabelByNumbers(after);
    after.Sections[at].From = after.Sections[at - 1].Label;
  }
  TRunSection section = NewSection(after, at);
  if (IsBranching(after))
    section.Label = FreeLabel(after, at);
  after.Sections.insert(after.Sections.begin() + row, std::move(section));
  return Push(std::move(after), {TRowChange::Insert, row},
              "vložení úseku " + std::to_string(row + 1));
}

bool TDesignDocument::RemoveSection(int row) {
  TRun after = CurrentRun;
  RemoveHandingOn(after, CurrentResult, Index(row));
  return Push(std::move(after), {TRowChange::Remove, row},
              "odstranění úseku " + std::to_string(row + 1));
}

bool TDesignDocument::MoveSection(int row, int to) {
  const int first = std::min(row, to);
  TRun after = CurrentRun;
  SwapKeepingStarts(after, CurrentResult, Index(first));
  return Push(std::move(after), {TRowChange::SwapWithNext, first},
              "posun úseku " + std::to_string(row + 1));
}

bool TDesignDocument::InsertSections(std::size_t row, const std::vector<TRunSection> &sections) {
  TRun after = CurrentRun;
  after.Sections.insert(after.Sections.begin() + static_cast<std::ptrdiff_t>(row), sections.begin(),
                        sections.end());
  return Push(std::move(after), {TRowChange::Reset, 0}, "import úseků");
}

bool TDesignDocument::EditWhole(TRun after, std::string text) {
  return Push(std::move(after), {TRowChange::Reset, 0}, std::move(text));
}

bool TDesignDocument::PasteCells(std::size_t row, TRunColumn column, const TTextGrid &cells) {
  TRun after = CurrentRun;
  const std::size_t rows = after.Sections.size();
  if (!TakePasted(after, row, column, cells))
    return false;
  const TRowChange change{after.Sections.size() > rows ? TRowChange::Reset : TRowChange::None, 0};
  return Push(std::move(after), change, "vložení buněk");
}

bool TDesignDocument::PasteSections(std::size_t row, const TTextGrid &rows) {
  TRun after = CurrentRun;
  const std::vector<TRunSection> fresh(rows.size(), NewSection(after, row));
  after.Sections.insert(after.Sections.begin() + static_cast<std::ptrdiff_t>(row), fresh.begin(),
                        fresh.end());
  if (!TakePasted(after, row, TRunColumn::Label, rows))
    return false;
  return Push(std::move(after), {TRowChange::Reset, 0}, "vložení úseků");
}

bool TDesignDocument::TakePasted(TRun &after, std::size_t row, TRunColumn column,
                                 const TTextGrid &cells) {
  const auto first = static_cast<std::size_t>(column);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const std::size_t at = row + i;
    const std::vector<std::string> &texts = cells[i];
    if (first + texts.size() > RunColumnCount)
      return RefuseWith(TooWidePasteWords(texts.size(), column), {});
    if (at == after.Sections.size())
      after.Sections.push_back(NewSection(after, at));
    for (std::size_t j = 0; j < texts.size(); ++j) {
      const auto target = static_cast<TRunColumn>(first + j);
      if (!IsTextColumn(target))
        continue;
      const TRunMember member = ColumnMember(target);
      const std::string text = PastedText(target, texts[j]);
      TRunProblem problem;
      if (!SetCellMember(after, after.Sections[at], member, text, problem)) {
        problem.Section = at + 1;
        problem.Label = after.Sections[at].Label;
        return Refuse(problem, -1, {{member, static_cast<int>(at)}, text});
      }
    }
  }
  return true;
}

void TDesignDocument::StartTyping(TEditedCell cell) {
  if (TypedCell == cell)
    return;
  TypedCell = cell;
  TellState();
}

void TDesignDocument::DropTyped() {
  LastRefusal.reset();
  StopTyping();
}

void TDesignDocument::StopTyping() {
  if (!TypedCell)
    return;
  TypedCell.reset();
  TellState();
}

void TDesignDocument::Undo() {
  if (!Steps.CanUndo())
    return;
  const TEditStep &step = Steps.Undo();
  TRun run = CurrentRun;
  step.Delta.Undo(run);
  Apply(std::move(run), step.Change.Inverse());
}

void TDesignDocument::Redo() {
  if (!Steps.CanRedo())
    return;
  const TEditStep &step = Steps.Redo();
  TRun run = CurrentRun;
  step.Delta.Redo(run);
  Apply(std::move(run), step.Change);
}

void TDesignDocument::ResetRun(TRun run) {
  TRunProblem problem;
  if (!CheckDesignRun(run, problem))
    throw std::invalid_argument("the run does not compute: " + ProblemWords(problem));
  Steps.Clear();
  TypedCell.reset();
  Apply(std::move(run), {TRowChange::Reset, 0});
}

void TDesignDocument::New() {
  Path.clear();
  Identity.clear();
  Stamp.reset();
  ResetRun(NewRun());
}

bool TDesignDocument::Open(const std::string &path, std::string &error) {
  TOpenedRun opened;
  if (!ReadRunToOpen(path, opened, error))
    return false;
  TakeRun(std::move(opened));
  return true;
}

void TDesignDocument::TakeRun(TOpenedRun opened) {
  Path = std::move(opened.Path);
  Identity = FileIdentityOf(Path);
  Stamp = opened.Stamp;
  ResetRun(std::move(opened.Run));
}

TSaved TDesignDocument::Save(const std::string &path, bool isOverwriteConfirmed,
                             std::string &error) {
  // Only the run's own file is known as it was; another path is the choice
  // of a save dialog, which asked.
  const bool isOwnFile = path == Path && !isOverwriteConfirmed;
  TFileStamp written;
  const TSaved saved =
      WriteRunFile(path, CurrentRun, isOwnFile ? Stamp : std::nullopt, written, error);
  if (saved != TSaved::Saved)
    return saved;
  Path = path;
  Identity = FileIdentityOf(Path);
  Stamp = written;
  Steps.SetClean();
  TellState();
  return saved;
}

bool TDesignDocument::ImportCsv(const std::string &path, std::size_t row, std::string &error) {
  TRun run;
  bool isJson = false;
  if (!ReadRunFile(path, run, isJson, error))
    return false;
  if (!InsertSections(std::min(row, RowCount()), run.Sections)) {
    error = FileWords(path) + " nelze vložit: " + LastRefusal->Reason;
    return false;
  }
  return true;
}

void TDesignDocument::Recover(TRun run, std::string path, std::string identity) {
  New();
  Path = std::move(path);
  Identity = std::move(identity);
  // Save asks before overwriting a file changed since the crashed window read it.
  const std::optional<TFileStamp> now = StampOf(Path);
  Stamp = now && FileIdentityOf(Path) != Identity ? TFileStamp{} : now;
  Push(std::move(run), {TRowChange::Reset, 0}, "obnovení trasy");
}

void TDesignDocument::Apply(TRun run, TRowChange change) {
  TDesignTree tree = DesignTreeOf(run);
  TRunResult result = ComputeDesignRun(run, tree);
  Flowless = std::move(tree.Flowless);
  if (Observer && change.Kind != TRowChange::None)
    Observer->OnRowsChanging(change);
  TChangeReport report = Compare(CurrentRun, CurrentResult, run, result, change);
  std::vector<int> depths = BranchDepths(result);
  WidenForTree(report, Depths, CurrentResult, depths, result);
  WidenForRenamedStarts(report, CurrentRun, run, result);
  CurrentRun = std::move(run);
  CurrentResult = std::move(result);
  Depths = std::move(depths);
  ++Changes;
  LastRefusal.reset();
  if (Observer)
    Observer->OnRunChanged(report);
  TellState();
}

bool TDesignDocument::Push(TRun after, TRowChange change, std::string text,
                           std::optional<TTyped> typed) {
  TRunProblem problem;
  if (!CheckDesignRun(after, problem))
    return Refuse(problem, -1, typed.value_or(TTyped{}));
  std::optional<TEditedCell> cell;
  if (typed)
    cell = typed->Cell;
  // The text typed is taken, even where it changes nothing.
  const bool isTypingTaken = cell && cell == TypedCell;
  if (isTypingTaken)
    TypedCell.reset();
  if (after == CurrentRun) {
    LastRefusal.reset();
    if (isTypingTaken)
      TellState();
    return true;
  }
  Steps.Push(CurrentRun, after, change, std::move(text), cell);
  Apply(std::move(after), change);
  return true;
}

bool TDesignDocument::Refuse(TRunProblem problem, int row, TTyped typed) {
  if (row >= 0) {
    problem.Section = static_cast<std::size_t>(row) + 1;
    problem.Label = CurrentRun.Sections[static_cast<std::size_t>(row)].Label;
  }
  return RefuseWith(ProblemWords(problem), std::move(typed));
}

bool TDesignDocument::RefuseWith(std::string reason, TTyped typed) {
  LastRefusal = TRefusal{std::move(reason), typed.Cell, std::move(typed.Text)};
  if (Observer)
    Observer->OnEditRefused();
  return false;
}

void TDesignDocument::TellState() {
  if (Observer)
    Observer->OnStateChanged();
}

// The design application: its commands, typing, the edits of whole sections
// and the clipboard. The files, printing and the recovery copy are in
// DesignAppFiles.cpp.

#include "DesignApp.h"

#include <algorithm>

#include "DesignRun.h"
#include "DesignWords.h"
#include "DialogPages.h"
#include "Recovery.h"
#include "RunBranches.h"
#include "RunClipboard.h"
#include "SectionClipboard.h"
#include "Texts.h"

namespace {

// A clipboard of more is refused unread, as run files are.
constexpr std::size_t kMaxClipboard = std::size_t(16) << 20;
// A paste that would make more new sections asks first.
constexpr std::size_t kManySections = 1000;

// Where each section starts, which is all RemoveHandingOn asks of a result.
TRunResult StartsOf(const TRun &run) {
  const TDesignTree tree = DesignTreeOf(run);
  TRunResult starts;
  starts.Sections.resize(run.Sections.size());
  for (std::size_t i = 0; i < run.Sections.size(); ++i)
    starts.Sections[i].Start = tree.Starts[i];
  return starts;
}

// The commands that act on the run as it is, with what is still typed.
bool TakesTyped(TCommand command) {
  switch (command) {
  case TCommand::Manual:
  case TCommand::About:
  case TCommand::Quit:
  case TCommand::MoveUp:
  case TCommand::MoveDown:
    return false;
  default:
    return true;
  }
}

} // namespace

TDesignApp::TDesignApp(IDesignShell &shell, TDesignSettings settings,
                       const std::filesystem::path &recoveryFolder)
    : Shell(shell), Kept(std::move(settings)), RecentFiles(Kept.RecentFiles) {
  Doc.SetObserver(this);
  if (!recoveryFolder.empty())
    Keeper = std::make_unique<TRecoveryKeeper>(Doc, recoveryFolder);
}

TDesignApp::~TDesignApp() { Doc.SetObserver(nullptr); }

std::string TDesignApp::Verdict() const {
  return std::string(ShortVerdictWords(Doc.Run(), Doc.Result()));
}

bool TDesignApp::IsPassed() const { return IsDesignRunPassed(Doc.Run(), Doc.Result()); }

int TDesignApp::CurrentRow() {
  const int row = Shell.Selection().CurrentRow;
  return row >= 0 && static_cast<std::size_t>(row) < Doc.RowCount() ? row : -1;
}

std::vector<std::size_t> TDesignApp::SelectedRows() {
  std::vector<std::size_t> rows = Shell.Selection().Rows;
  std::erase_if(rows, [this](std::size_t row) { return row >= Doc.RowCount(); });
  if (rows.empty() && CurrentRow() >= 0)
    rows.push_back(static_cast<std::size_t>(CurrentRow()));
  return rows;
}

bool TDesignApp::IsEditingCell() {
  const std::vector<TTypedText> typed = Shell.CollectTyped();
  return std::any_of(typed.begin(), typed.end(),
                     [](const TTypedText &text) { return text.Cell.Row >= 0; });
}

TCommandState TDesignApp::State(TCommand command) {
  TCommandState state{true, std::string(CommandMenuText(command))};
  const TEditHistory &history = Doc.History();
  const int row = CurrentRow();
  const int rows = static_cast<int>(Doc.RowCount());
  switch (command) {
  case TCommand::Undo:
    state.IsEnabled = history.CanUndo();
    if (state.IsEnabled)
      state.Text = FormatText(Tr("&Zpět: {0}"), {history.UndoText()});
    break;
  case TCommand::Redo:
    state.IsEnabled = history.CanRedo();
    if (state.IsEnabled)
      state.Text = FormatText(Tr("Z&novu: {0}"), {history.RedoText()});
    break;
  case TCommand::Cut:
  case TCommand::Copy:
  case TCommand::Duplicate:
  case TCommand::Remove:
  case TCommand::Fittings:
  case TCommand::Outlets:
    state.IsEnabled = row >= 0;
    break;
  case TCommand::SelectAll:
    state.IsEnabled = rows > 0;
    break;
  case TCommand::MoveUp:
    state.IsEnabled = row > 0;
    break;
  case TCommand::MoveDown:
    state.IsEnabled = row >= 0 && row + 1 < rows;
    break;
  case TCommand::ResetWidths:
    state.IsEnabled = !Kept.ColumnWidths.empty();
    break;
  default:
    break;
  }
  return state;
}

void TDesignApp::Run(TCommand command) {
  // A section moves only while no cell is being edited, which keeps its place.
  if ((command == TCommand::MoveUp || command == TCommand::MoveDown) && IsEditingCell())
    return;
  if (TakesTyped(command) && !TakeTyped())
    return;
  if (!State(command).IsEnabled)
    return;
  switch (command) {
  case TCommand::New:
    NewRun();
    break;
  case TCommand::Open:
    OpenWithDialog();
    break;
  case TCommand::Import:
    ImportWithDialog();
    break;
  case TCommand::Save:
    Save();
    break;
  case TCommand::SaveAs:
    SaveAs();
    break;
  case TCommand::Print:
    PrintSheet(false);
    break;
  case TCommand::Preview:
    PrintSheet(true);
    break;
  case TCommand::ExportPdf:
    ExportPdfWithDialog();
    break;
  case TCommand::Quit:
    Shell.CloseWindow();
    break;
  case TCommand::Undo:
    Doc.Undo();
    break;
  case TCommand::Redo:
    Doc.Redo();
    break;
  case TCommand::Cut:
    Copy(true);
    break;
  case TCommand::Copy:
    Copy(false);
    break;
  case TCommand::Paste:
    Paste();
    break;
  case TCommand::SelectAll:
    Shell.SelectAll();
    break;
  case TCommand::Insert:
    Insert();
    break;
  case TCommand::Duplicate:
    Duplicate();
    break;
  case TCommand::Remove:
    Remove();
    break;
  case TCommand::MoveUp:
    Move(-1);
    break;
  case TCommand::MoveDown:
    Move(1);
    break;
  case TCommand::Fittings:
    EditFittings(static_cast<std::size_t>(CurrentRow()));
    break;
  case TCommand::Outlets:
    EditOutlets(static_cast<std::size_t>(CurrentRow()));
    break;
  case TCommand::FittingK:
    EditFittingK();
    break;
  case TCommand::OutletKinds:
    EditOutletKinds();
    break;
  case TCommand::ResetWidths:
    Kept.ColumnWidths.clear();
    StoreSettings();
    break;
  case TCommand::NextTab:
    Shell.SwitchTab(1);
    break;
  case TCommand::PreviousTab:
    Shell.SwitchTab(-1);
    break;
  case TCommand::Manual:
    ShowManual();
    break;
  case TCommand::CsvTemplate:
    SaveCsvTemplateWithDialog();
    break;
  case TCommand::About:
    ShowAbout();
    break;
  }
}

void TDesignApp::StartTyping(const TEditedCell &cell) { Doc.StartTyping(cell); }

bool TDesignApp::TypeInto(const TTypedText &typed) {
  const TEditedCell &cell = typed.Cell;
  if (cell.Row < 0)
    return Doc.SetRunMemberText(cell.Member, typed.Text);
  if (static_cast<std::size_t>(cell.Row) >= Doc.RowCount())
    return false;
  if (cell.Member != TRunMember::From)
    return Doc.SetSectionMemberText(cell.Row, cell.Member, typed.Text);
  const std::vector<std::string> choices =
      StartChoices(Doc.Run(), static_cast<std::size_t>(cell.Row));
  const auto start = std::find(choices.begin(), choices.end(), typed.Text);
  return start != choices.end() &&
         Doc.SetSectionStart(cell.Row, static_cast<std::size_t>(start - choices.begin()));
}

void TDesignApp::DropTyped() { Doc.DropTyped(); }

bool TDesignApp::TakeTyped() {
  for (const TTypedText &typed : Shell.CollectTyped()) {
    const bool isTaken = TypeInto(typed);
    if (!isTaken)
      Doc.StartTyping(typed.Cell);
    Shell.EndTyping(typed.Cell, isTaken);
    if (!isTaken)
      return false;
  }
  return true;
}

std::vector<TTypedText> TDesignApp::StillTyped() { return Shell.CollectTyped(); }

void TDesignApp::RestoreTyped(const std::vector<TTypedText> &typed) {
  for (const TTypedText &text : typed) {
    Doc.StartTyping(text.Cell);
    Shell.PutTyped(text);
  }
}

void TDesignApp::ActivateCell(TCellPlace cell) {
  if (cell.Row < 0 || static_cast<std::size_t>(cell.Row) >= Doc.RowCount())
    return;
  if (cell.Column == TRunColumn::Fittings)
    EditFittings(static_cast<std::size_t>(cell.Row));
  else if (cell.Column == TRunColumn::Outlets)
    EditOutlets(static_cast<std::size_t>(cell.Row));
}

void TDesignApp::DeleteInCell(TCellPlace cell) {
  if (cell.Column == TRunColumn::FlowRate && cell.Row >= 0 &&
      static_cast<std::size_t>(cell.Row) < Doc.RowCount() &&
      Doc.Run().Sections[static_cast<std::size_t>(cell.Row)].FlowRate != 0)
    Doc.ClearTypedFlow(cell.Row);
}

int TDesignApp::ColumnWidth(TRunColumn column) const {
  const auto width = Kept.ColumnWidths.find(column);
  return width == Kept.ColumnWidths.end() ? 0 : width->second;
}

void TDesignApp::SetColumnWidth(TRunColumn column, int width) {
  if (width <= 0 || ColumnWidth(column) == width)
    return;
  Kept.ColumnWidths[column] = width;
  StoreSettings();
}

void TDesignApp::StoreSettings() {
  Kept.RecentFiles = RecentFiles.Files();
  Shell.StoreSettings(Kept);
  Shell.StateChanged();
}

void TDesignApp::Insert() {
  const int row = CurrentRow();
  const int at = row >= 0 ? row + 1 : static_cast<int>(Doc.RowCount());
  if (Doc.InsertSection(at))
    Shell.SelectCell({at, TRunColumn::Length});
}

void TDesignApp::Remove() {
  const TSelection selection = Shell.Selection();
  const int row = CurrentRow();
  if (!Doc.RemoveSection(row))
    return;
  const int rows = static_cast<int>(Doc.RowCount());
  if (rows > 0)
    Shell.SelectCell({std::min(row, rows - 1), selection.CurrentColumn});
}

void TDesignApp::Move(int step) {
  const TSelection selection = Shell.Selection();
  const int row = CurrentRow(), to = row + step;
  if (row < 0 || to < 0 || to >= static_cast<int>(Doc.RowCount()))
    return;
  if (Doc.MoveSection(row, to))
    Shell.SelectCell({to, selection.CurrentColumn});
}

void TDesignApp::Duplicate() {
  const int row = CurrentRow();
  TRun after = Doc.Run();
  const std::size_t first = DuplicateBranches(after, Doc.Result(), static_cast<std::size_t>(row));
  if (Doc.EditWhole(std::move(after),
                    FormatText(Tr("duplikace úseku {0}"), {std::to_string(row + 1)})))
    Shell.SelectCell({static_cast<int>(first), TRunColumn::Label});
}

void TDesignApp::EditFittings(std::size_t row) {
  TFittingsPage page(Doc, row);
  Shell.EditFittings(page);
  Shell.FocusGrid();
}

void TDesignApp::EditOutlets(std::size_t row) {
  TOutletsPage page(Doc, row);
  Shell.EditOutlets(page);
  Shell.FocusGrid();
}

void TDesignApp::EditOutletKinds() {
  TOutletKindsPage page(Doc);
  Shell.EditOutletKinds(page);
  Shell.FocusGrid();
}

void TDesignApp::EditFittingK() {
  TFittingKPage page(Doc);
  Shell.EditFittingK(page);
  Shell.FocusGrid();
}

// Whole rows go as the program's own sections and as a spreadsheet's text;
// cells as text alone. A cut takes the sections of every selected row.
void TDesignApp::Copy(bool isCut) {
  const TSelection selection = Shell.Selection();
  const std::vector<std::size_t> rows = SelectedRows();
  if (rows.empty())
    return;
  const TRun &run = Doc.Run();
  const TRunResult &result = Doc.Result();
  const bool isWhole = isCut || selection.IsWholeRows || selection.Rows.empty();
  std::vector<TRunColumn> columns = selection.Columns;
  if (isWhole) {
    columns.clear();
    columns.reserve(RunColumnCount);
    for (int i = 0; i < RunColumnCount; ++i)
      columns.push_back(static_cast<TRunColumn>(i));
  }
  Shell.SetClipboard({isWhole ? CopiedSections(run, result, rows) : std::string(),
                      CopiedCells(run, result, rows, columns)});
  if (!isCut)
    return;
  TRun after = run;
  for (auto row = rows.rbegin(); row != rows.rend(); ++row)
    RemoveHandingOn(after, StartsOf(after), *row);
  if (Doc.EditWhole(std::move(after), std::string(Tr("vyjmutí úseků"))) && Doc.RowCount() > 0)
    Shell.SelectCell(
        {std::min(static_cast<int>(rows.front()), static_cast<int>(Doc.RowCount()) - 1),
         selection.CurrentColumn});
}

void TDesignApp::Paste() {
  const TSelection selection = Shell.Selection();
  const TClipboardData data = Shell.Clipboard();
  const std::vector<std::size_t> rows = SelectedRows();
  const std::size_t at = rows.empty() ? Doc.RowCount() : rows.back() + 1;
  if (!data.Sections.empty())
    PasteOwnSections(data.Sections, at);
  else
    PasteText(data.Text, selection);
}

bool TDesignApp::MayPasteSections(std::size_t count) {
  if (count <= kManySections)
    return true;
  const TQuestion question{
      FormatText(TrN("Vložením vznikne {0} nový úsek. Pokračovat?",
                     "Vložením vznikne {0} nových úseků. Pokračovat?",
                     static_cast<long long>(count)),
                 {std::to_string(count)}),
      {{TAnswer::Paste, std::string(Tr("Vložit"))}, {TAnswer::Cancel, std::string(Tr("Zrušit"))}},
      TAnswer::Paste,
      TAnswer::Cancel};
  return Shell.Ask(question) == TAnswer::Paste;
}

void TDesignApp::PasteOwnSections(const std::string &text, std::size_t row) {
  TRun copied;
  if (text.size() > kMaxClipboard || !ReadCopiedSections(text, copied)) {
    Shell.ShowError(std::string(Tr("Úseky ve schránce nelze přečíst.")));
    return;
  }
  if (!MayPasteSections(copied.Sections.size()))
    return;
  bool isTakingKinds = false;
  if (const std::vector<std::string> clashes = ClashingOutletKinds(Doc.Run(), copied);
      !clashes.empty()) {
    std::string names;
    for (const std::string &name : clashes)
      names += (names.empty() ? "" : ", ") + QuotedWords(name);
    const TQuestion question{
        FormatText(TrN("Druh výtoku {0} je ve vkládaných úsecích zadán jinak než v trase. "
                       "Které zadání platí?",
                       "Druhy výtoků {0} jsou ve vkládaných úsecích zadány jinak než v trase. "
                       "Které zadání platí?",
                       static_cast<long long>(clashes.size())),
                   {names}),
        {{TAnswer::KeepOwn, std::string(Tr("Ponechat zadání trasy"))},
         {TAnswer::TakePasted, std::string(Tr("Převzít vkládané"))},
         {TAnswer::Cancel, std::string(Tr("Zrušit"))}},
        TAnswer::KeepOwn,
        TAnswer::Cancel};
    const TAnswer answer = Shell.Ask(question);
    if (answer == TAnswer::Cancel)
      return;
    isTakingKinds = answer == TAnswer::TakePasted;
  }
  TRun after = Doc.Run();
  PasteSections(after, Doc.Result(), row, copied, isTakingKinds);
  if (Doc.EditWhole(std::move(after), std::string(Tr("vložení úseků"))))
    Shell.SelectCell({static_cast<int>(row), TRunColumn::Label});
}

void TDesignApp::PasteText(const std::string &text, const TSelection &selection) {
  if (text.size() > kMaxClipboard) {
    Shell.ShowError(std::string(Tr("Text ve schránce je větší než 16 MiB; nelze ho vložit.")));
    return;
  }
  const TTextGrid cells = PastedCells(text);
  if (cells.empty())
    return;
  if (selection.IsWholeRows && !selection.Rows.empty()) {
    if (MayPasteSections(cells.size()))
      Doc.PasteSections(std::min(selection.Rows.back() + 1, Doc.RowCount()), cells);
    return;
  }
  const TCellPlace at = selection.CurrentRow >= 0
                            ? selection.TopLeft
                            : TCellPlace{static_cast<int>(Doc.RowCount()), TRunColumn::Label};
  const std::size_t end = static_cast<std::size_t>(at.Row) + cells.size();
  if (MayPasteSections(end > Doc.RowCount() ? end - Doc.RowCount() : 0))
    Doc.PasteCells(static_cast<std::size_t>(at.Row), at.Column, cells);
}

void TDesignApp::OnRowsChanging(const TRowChange &change) {
  if (View)
    View->OnRowsChanging(change);
}

void TDesignApp::OnRunChanged(const TChangeReport &report) {
  if (View)
    View->OnRunChanged(report);
  Shell.StateChanged();
}

void TDesignApp::OnEditRefused() {
  if (View)
    View->OnEditRefused();
}

void TDesignApp::OnStateChanged() {
  if (View)
    View->OnStateChanged();
  Shell.StateChanged();
}

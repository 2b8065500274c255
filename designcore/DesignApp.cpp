// The design application: its commands, their states, typing and the cells'
// own actions. The edits of whole sections and the clipboard are in
// DesignAppSections.cpp; the files, printing and the recovery copy in
// DesignAppFiles.cpp.

#include "DesignApp.h"

#include <algorithm>

#include "DesignWords.h"
#include "DialogPages.h"
#include "Recovery.h"
#include "RunBranches.h"
#include "Texts.h"

namespace {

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
    return !IsLanguageChoice(command);
  }
}

} // namespace

TDesignApp::TDesignApp(IDesignShell &shell, TDesignSettings settings,
                       const std::filesystem::path &recoveryFolder)
    : Shell(shell), Kept(std::move(settings)), RecentFiles(Kept.RecentFiles) {
  Doc.SetObserver(this);
  if (recoveryFolder.empty())
    return;
  Keeper = std::make_unique<TRecoveryKeeper>(Doc, recoveryFolder);
  // A copy keeps the one text being typed, where the focus is.
  Keeper->SetTypedSource([this]() -> std::optional<TTypedText> {
    const std::vector<TTypedText> typed = StillTyped();
    if (typed.empty())
      return std::nullopt;
    return typed.front();
  });
  if (!Keeper->Notice().empty())
    Shell.ShowStatus(Keeper->Notice(), 0);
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
  state.IsChoice = IsLanguageChoice(command);
  state.IsChosen = state.IsChoice && IsChosen(command);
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
  case TCommand::LanguageOfUser:
  case TCommand::LanguageCzech:
  case TCommand::LanguagePolish:
  case TCommand::LanguageEnglish:
  case TCommand::SheetInWindowLanguage:
  case TCommand::SheetInCzech:
  case TCommand::SheetInPolish:
  case TCommand::SheetInEnglish:
    ChooseLanguage(command);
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

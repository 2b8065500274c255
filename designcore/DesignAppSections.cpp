// The design application's edits of whole sections: insert, remove, move,
// duplicate with branches, and the clipboard of sections and of cells.

#include <algorithm>

#include "DesignApp.h"
#include "DesignRun.h"
#include "DesignWords.h"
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

} // namespace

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

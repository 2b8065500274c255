#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "EditHistory.h"
#include "PipeRun.h"
#include "RunColumns.h"
#include "SheetLayout.h"
#include "Texts.h"

class TFittingsPage;
class TFittingKPage;
class TOutletsPage;
class TOutletKindsPage;

// What the design application asks of the skin it runs in. The skin draws
// and asks; what to ask, with which texts and answers, and what follows is
// the application's (TDesignApp). A test drives the application through a
// fake shell of its own.

// A file dialog's question.
struct TFileFilter {
  std::string Name;                  // "Trasy potrubí"
  std::vector<std::string> Patterns; // "*.json"
};

struct TFileQuestion {
  std::string Title;
  std::vector<TFileFilter> Filters;
  std::string Start;     // the folder, or the path a save dialog proposes
  std::string Extension; // added by a save dialog to a name without one: "json"
};

// The answers the application gives a person to choose from.
enum class TAnswer {
  Save,
  Discard,
  Cancel,
  Overwrite,
  Keep,
  Restore,
  Later,
  SetAside,
  Paste,
  TakePasted,
  KeepOwn,
};

struct TAnswerChoice {
  TAnswer Answer;
  std::string Text; // the button: "Neukládat"
};

struct TQuestion {
  std::string Text;
  std::vector<TAnswerChoice> Answers; // in the order the buttons stand
  TAnswer Default;                    // Enter
  TAnswer Escape;                     // Escape, or the dialog closed
};

// The grid's current cell and selection.
struct TSelection {
  int CurrentRow = -1; // -1: no section is current
  TRunColumn CurrentColumn = TRunColumn::Label;
  std::vector<std::size_t> Rows;   // the rows with a selected cell, ascending
  std::vector<TRunColumn> Columns; // the columns with a selected cell, in order
  // Whether a whole row is selected: a copy then takes whole sections, and
  // a paste makes new ones after the last selected row.
  bool IsWholeRows = false;
  // The top left selected cell: where pasted cells go.
  TCellPlace TopLeft;
};

// What goes to the clipboard and comes from it: the program's own sections
// (application/x-arveq-sections+json) and tab-separated text for
// spreadsheets; either may be empty.
struct TClipboardData {
  std::string Sections;
  std::string Text;
};

inline constexpr std::string_view SectionsMimeType = "application/x-arveq-sections+json";

// What the design window keeps between its starts, in the skin's own
// settings: the recent files, the widths a person gave columns and the
// languages a person chose.
struct TDesignSettings {
  std::vector<std::string> RecentFiles;   // newest first, absolute UTF-8 paths
  std::map<TRunColumn, int> ColumnWidths; // in the skin's units
  std::optional<TLanguage> Language;      // the windows'; none: the user's
  std::optional<TLanguage> SheetLanguage; // none: the window's

  bool operator==(const TDesignSettings &) const = default;
};

// The language the windows start in: the one chosen, else the user's.
TLanguage WindowLanguage(const TDesignSettings &settings);

// How printing went.
enum class TPrinted { Printed, Cancelled, Failed };

// A calculation sheet to print.
struct TSheetJob {
  const TRun &Run;
  const TRunResult &Result;
  TSheetStamp Stamp;
  std::string DocumentName; // the run file's name, "bez názvu" before it has one
};

class IDesignShell {
public:
  virtual ~IDesignShell() = default;

  // A file to open or to save to; empty when the person cancels. A save
  // dialog asks itself before it replaces a file.
  virtual std::string AskOpenPath(const TFileQuestion &question) = 0;
  virtual std::string AskSavePath(const TFileQuestion &question) = 0;
  // The answer picked; question.Escape when the question is closed.
  virtual TAnswer Ask(const TQuestion &question) = 0;
  virtual void ShowError(const std::string &text) = 0;
  virtual void ShowInformation(const std::string &title, const std::string &text) = 0;
  // The status line's message, for so many milliseconds, or with 0 until
  // another comes.
  virtual void ShowStatus(const std::string &text, int milliseconds) = 0;

  // What is still being typed, in the run fields and the grid's editor, not
  // yet handed to the application.
  virtual std::vector<TTypedText> CollectTyped() = 0;
  // After the application took a typed text or refused it: a taken text's
  // editor closes; a refused one keeps its text, focused and selected, the
  // reason on the editor's line.
  virtual void EndTyping(const TEditedCell &cell, bool isTaken) = 0;
  // A text being typed when a window crashed, back in its place.
  virtual void PutTyped(const TTypedText &typed) = 0;

  virtual TSelection Selection() = 0;
  virtual void SelectCell(TCellPlace place) = 0;
  virtual void SelectAll() = 0;
  // Back to the grid's current cell, as after a dialog.
  virtual void FocusGrid() = 0;
  virtual void SwitchTab(int step) = 0;

  virtual void EditFittings(TFittingsPage &page) = 0;
  virtual void EditOutlets(TOutletsPage &page) = 0;
  virtual void EditOutletKinds(TOutletKindsPage &page) = 0;
  virtual void EditFittingK(TFittingKPage &page) = 0;

  // The file of the help beside the program, where it is installed.
  virtual std::string HelpFile(const std::string &name) = 0;
  // false when the browser cannot be started.
  virtual bool OpenManual(const std::string &path) = 0;
  // The sheet through the skin's print dialog, or its preview.
  virtual TPrinted PrintSheet(const TSheetJob &job, bool isPreview) = 0;

  virtual void SetClipboard(const TClipboardData &data) = 0;
  virtual TClipboardData Clipboard() = 0;

  virtual void StoreSettings(const TDesignSettings &settings) = 0;
  virtual void CloseWindow() = 0;
  // The title, the commands' states and texts, or the settings changed.
  virtual void StateChanged() = 0;
};

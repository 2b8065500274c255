#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DesignCommands.h"
#include "DesignDocument.h"
#include "DesignShell.h"
#include "RecentFileList.h"

class TRecoveryKeeper;
struct TRecoveryOffer;

// A command's state as menus and buttons show it.
struct TCommandState {
  bool IsEnabled = true;
  std::string Text; // the menu's, "&Zpět: délka – úsek 2"
  // A choice of a group, as the languages: shown with a mark when chosen.
  bool IsChoice = false;
  bool IsChosen = false;
};

// Whether a command is one of the languages' choices.
bool IsLanguageChoice(TCommand command);

// The design window as one application under every skin: the document and
// every rule around it: the commands and their states, the files and what
// to ask before one is lost or overwritten, the recent files, the status
// messages, the typed texts, the clipboard of sections and of cells, the
// dialogs' pages, the column widths a person set and the recovery copy. A
// skin implements IDesignShell, maps the commands onto its menus and keys,
// draws the document's cells and the pages, and hands every key and click
// here.
class TDesignApp : private TDesignObserver {
public:
  // A window's application; its recovery copy in folder, none when empty.
  TDesignApp(IDesignShell &shell, TDesignSettings settings,
             const std::filesystem::path &recoveryFolder = {});
  ~TDesignApp() override;
  TDesignApp(const TDesignApp &) = delete;
  TDesignApp &operator=(const TDesignApp &) = delete;

  TDesignDocument &Document() { return Doc; }
  const TDesignDocument &Document() const { return Doc; }
  // The grid's ears on the document: told after the application.
  void SetView(TDesignObserver *view) { View = view; }

  TCommandState State(TCommand command);
  void Run(TCommand command);

  // "trasa.json", "bez názvu" before the run has a file.
  std::string DocumentName() const;
  // "trasa.json* – Návrh potrubí ARVEQ": a "*" while unsaved.
  std::string Title() const;
  // The status line's verdict, and whether the run passes.
  std::string Verdict() const;
  bool IsPassed() const;

  // The files. Each takes what is still typed first and asks what it must;
  // false when it is not done, having said why.
  bool NewRun();
  bool OpenFile(const std::string &path);
  bool Save();
  bool SaveAs();
  bool SaveTo(const std::string &path);
  // The sections of a file after the current section, else at the end.
  bool ImportFile(const std::string &path);
  bool ExportPdfTo(const std::string &path);
  bool SaveCsvTemplateTo(const std::string &path);
  void OpenRecent(std::size_t index);
  const TRecentFiles &Recent() const { return RecentFiles; }
  // Whether the window may close: nothing unsaved, or saved or given up.
  bool MayClose();
  // Where a file made of the run is first offered: beside the run's file
  // and named after it, else after the run, with the extension.
  std::string ProposedPath(const std::string &extension) const;

  // Typing. A keystroke marks the run modified until its text is taken or
  // dropped; Enter, Tab or leaving hands the text over (TypeInto), Escape
  // drops it.
  void StartTyping(const TEditedCell &cell);
  bool TypeInto(const TTypedText &typed);
  void DropTyped();
  // Every text still typed, taken; false at the first refused, which stays.
  bool TakeTyped();
  // What a recovery copy keeps besides the run, and puts back.
  std::vector<TTypedText> StillTyped();
  void RestoreTyped(const std::vector<TTypedText> &typed);

  // A cell's own action: Enter on the fittings or outlets opens their
  // dialog; Delete on a typed flow gives back the one the outlets call for.
  void ActivateCell(TCellPlace cell);
  void DeleteInCell(TCellPlace cell);

  // Widths a person gave columns, kept until ResetWidths; 0 for none.
  int ColumnWidth(TRunColumn column) const;
  void SetColumnWidth(TRunColumn column, int width);
  const TDesignSettings &Settings() const { return Kept; }
  // The language the window's sheets are made in: the one chosen, else
  // the one the window speaks.
  TLanguage SheetLanguage() const;

  // The recovery copy: Tick at least every TRecoveryKeeper::TickMilliseconds.
  void Tick();
  bool IsCopyFailing() const { return IsCopyFailed; }
  // The window's recovery copy; none without a folder for it.
  const TRecoveryKeeper *Recovery() const { return Keeper.get(); }
  // Brings back a crashed window's run, unsaved, with the text that was
  // being typed, and takes its copy over.
  void Restore(TRecoveryOffer offer);

private:
  void OnRowsChanging(const TRowChange &change) override;
  void OnRunChanged(const TChangeReport &report) override;
  void OnEditRefused() override;
  void OnStateChanged() override;

  // Whether the open run may be replaced: saved, unchanged or given up.
  bool MayReplace();
  void ShowStatus(std::string_view pattern, const std::string &path);
  TFileQuestion SaveQuestion(std::string title, const std::string &extension) const;
  void AddRecent(const std::string &path);
  void StoreSettings();
  void OpenWithDialog();
  void ImportWithDialog();
  void ExportPdfWithDialog();
  void SaveCsvTemplateWithDialog();
  void PrintSheet(bool isPreview);
  void ShowManual();
  void ShowAbout();
  bool IsChosen(TCommand command) const;
  void ChooseLanguage(TCommand command);

  int CurrentRow();
  std::vector<std::size_t> SelectedRows();
  bool IsEditingCell();
  void Insert();
  void Remove();
  void Move(int step);
  void Duplicate();
  void EditFittings(std::size_t row);
  void EditOutlets(std::size_t row);
  void EditOutletKinds();
  void EditFittingK();
  void Copy(bool isCut);
  void Paste();
  void PasteOwnSections(const std::string &text, std::size_t row);
  void PasteText(const std::string &text, const TSelection &selection);
  // Whether a paste of so many new sections may go on: more than a
  // thousand asks first.
  bool MayPasteSections(std::size_t count);

  IDesignShell &Shell;
  TDesignDocument Doc;
  TDesignObserver *View = nullptr;
  TDesignSettings Kept;
  TRecentFiles RecentFiles;
  std::unique_ptr<TRecoveryKeeper> Keeper;
  bool IsCopyFailed = false;
};

// At a start: each copy a crashed window left is asked about, with
// "Obnovit", "Zahodit" and "Později", a damaged one with "Odložit",
// "Zahodit" and "Později"; returns the copies to restore, each in a window
// of its own, still held. A discarded copy goes, one set aside moves into
// the damaged folder, a later one stays for the next start.
std::vector<TRecoveryOffer>
ChooseRecoveryOffers(const std::function<TAnswer(const TQuestion &)> &ask,
                     const std::filesystem::path &folder);

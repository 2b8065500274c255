#pragma once

// A shell for the design application with no toolkit: it answers what a
// test scripted and records what the application said, so that a workflow
// runs against the core alone, on Linux and under Wine.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "DesignShell.h"
#include "DialogPages.h"

class TFakeShell : public IDesignShell {
public:
  // Scripted: the answers in turn (else the question's default), the paths
  // the file dialogs give, what is being typed, the selection, the clipboard.
  std::deque<TAnswer> Answers;
  std::deque<std::string> Paths;
  std::vector<TTypedText> Typed;
  TSelection Selected;
  TClipboardData Board;
  std::function<void(TFittingsPage &)> OnFittings;
  std::function<void(TOutletsPage &)> OnOutlets;
  std::function<void(TOutletKindsPage &)> OnOutletKinds;
  std::function<void(TFittingKPage &)> OnFittingK;
  TPrinted PrintResult = TPrinted::Printed;
  std::string Help; // the folder of the help files

  // Recorded.
  std::vector<TQuestion> Questions;
  std::vector<TFileQuestion> FileQuestions;
  std::vector<std::string> Errors, Statuses, Manuals;
  std::vector<std::pair<TEditedCell, bool>> Ended;
  std::vector<TTypedText> Put;
  std::vector<TDesignSettings> Stored;
  int Printed = 0, Closed = 0, States = 0, Focused = 0;

  std::string AskOpenPath(const TFileQuestion &question) override { return NextPath(question); }
  std::string AskSavePath(const TFileQuestion &question) override { return NextPath(question); }
  TAnswer Ask(const TQuestion &question) override {
    Questions.push_back(question);
    if (Answers.empty())
      return question.Default;
    const TAnswer answer = Answers.front();
    Answers.pop_front();
    return answer;
  }
  void ShowError(const std::string &text) override { Errors.push_back(text); }
  void ShowInformation(const std::string &, const std::string &text) override {
    Statuses.push_back(text);
  }
  void ShowStatus(const std::string &text, int) override { Statuses.push_back(text); }
  std::vector<TTypedText> CollectTyped() override { return Typed; }
  void EndTyping(const TEditedCell &cell, bool isTaken) override {
    Ended.emplace_back(cell, isTaken);
    if (isTaken)
      std::erase_if(Typed, [&](const TTypedText &typed) { return typed.Cell == cell; });
  }
  void PutTyped(const TTypedText &typed) override {
    Put.push_back(typed);
    Typed.push_back(typed);
  }
  TSelection Selection() override { return Selected; }
  void SelectCell(TCellPlace place) override {
    Selected = {place.Row,      place.Column, {static_cast<std::size_t>(place.Row)},
                {place.Column}, false,        place};
  }
  void SelectAll() override { Selected.IsWholeRows = true; }
  void FocusGrid() override { ++Focused; }
  void SwitchTab(int) override {}
  void EditFittings(TFittingsPage &page) override {
    if (OnFittings)
      OnFittings(page);
  }
  void EditOutlets(TOutletsPage &page) override {
    if (OnOutlets)
      OnOutlets(page);
  }
  void EditOutletKinds(TOutletKindsPage &page) override {
    if (OnOutletKinds)
      OnOutletKinds(page);
  }
  void EditFittingK(TFittingKPage &page) override {
    if (OnFittingK)
      OnFittingK(page);
  }
  std::string HelpFile(const std::string &name) override { return Help + "/" + name; }
  bool OpenManual(const std::string &path) override {
    Manuals.push_back(path);
    return true;
  }
  TPrinted PrintSheet(const TSheetJob &, bool) override {
    ++Printed;
    return PrintResult;
  }
  void SetClipboard(const TClipboardData &data) override { Board = data; }
  TClipboardData Clipboard() override { return Board; }
  void StoreSettings(const TDesignSettings &settings) override { Stored.push_back(settings); }
  void CloseWindow() override { ++Closed; }
  void StateChanged() override { ++States; }

  // Whole rows selected, the first of them current.
  void SelectRows(std::vector<std::size_t> rows) {
    Selected = {static_cast<int>(rows.front()),
                TRunColumn::Label,
                rows,
                {},
                true,
                {static_cast<int>(rows.front()), TRunColumn::Label}};
  }

private:
  std::string NextPath(const TFileQuestion &question) {
    FileQuestions.push_back(question);
    if (Paths.empty())
      return {};
    std::string path = Paths.front();
    Paths.pop_front();
    return path;
  }
};

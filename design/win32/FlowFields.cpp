#include "FlowFields.h"

#include <commctrl.h>

#include <algorithm>

#include "CommandIds.h"
#include "RunFieldsPage.h"
#include "WideText.h"

namespace {

HWND Caption(HWND owner, TRunMember member) {
  const auto field = std::find_if(RunFields().begin(), RunFields().end(),
                                  [&](const TRunField &f) { return f.Member == member; });
  return CreateWindowExW(0, WC_STATICW, Wide(FieldCaption(*field)).c_str(),
                         WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0, owner, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

HWND List(HWND owner) {
  return CreateWindowExW(0, WC_COMBOBOXW, L"",
                         WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, 0,
                         0, 0, owner, nullptr, GetModuleHandleW(nullptr), nullptr);
}

HWND List(HWND owner, const TRun &run, TRunMember member) {
  const HWND list = List(owner);
  for (const TCellChoice &choice : FieldChoices(run, member))
    SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(choice.Shown).c_str()));
  return list;
}

// The item that stands for the run's value.
void ShowChoice(HWND list, const TRun &run, TRunMember member) {
  const std::vector<TCellChoice> choices = FieldChoices(run, member);
  const std::string text = FieldText(run, member);
  const auto item = std::find_if(choices.begin(), choices.end(),
                                 [&](const TCellChoice &choice) { return choice.Text == text; });
  SendMessageW(list, CB_SETCURSEL, item == choices.end() ? -1 : item - choices.begin(), 0);
}

std::wstring ButtonWords(TCommand command) {
  for (const TRunFieldButton &button : RunFieldButtons())
    if (button.Command == command)
      return Wide(ButtonText(button));
  return {};
}

} // namespace

TFlowFields::TFlowFields(HWND owner, TDesignApp &application) : App(application) {
  MethodCaption = Caption(owner, TRunMember::FlowMethod);
  Method = List(owner, App.Document().Run(), TRunMember::FlowMethod);
  BuildingCaption = Caption(owner, TRunMember::Building);
  Building = List(owner, App.Document().Run(), TRunMember::Building);
  Kinds = CreateWindowExW(
      0, WC_BUTTONW, ButtonWords(TCommand::OutletKinds).c_str(),
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0, owner,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(CommandId(TCommand::OutletKinds))),
      GetModuleHandleW(nullptr), nullptr);
  ShowRun();
}

void TFlowFields::Place(POINT method, POINT building, POINT button, int line, int caption,
                        int dpi) {
  // The building's list ends where the fitting coefficients' button starts.
  const int list = MulDiv(126, dpi, 96), text = MulDiv(3, dpi, 96);
  MoveWindow(MethodCaption, method.x, method.y + text, caption, line - text, TRUE);
  MoveWindow(Method, method.x + caption, method.y, MulDiv(220, dpi, 96), line * 8, TRUE);
  MoveWindow(BuildingCaption, building.x, building.y + text, caption, line - text, TRUE);
  MoveWindow(Building, building.x + caption, building.y, list, line * 8, TRUE);
  MoveWindow(Kinds, button.x, button.y, MulDiv(140, dpi, 96), line, TRUE);
}

void TFlowFields::Show(bool shown) {
  for (const HWND control : {MethodCaption, Method, BuildingCaption, Building, Kinds})
    ShowWindow(control, shown ? SW_SHOW : SW_HIDE);
}

void TFlowFields::ShowRun() {
  const TRun &run = App.Document().Run();
  ShowChoice(Method, run, TRunMember::FlowMethod);
  ShowChoice(Building, run, TRunMember::Building);
  EnableWindow(Building, IsFieldEnabled(run, TRunMember::Building));
}

// A refused pick is said where the application says refusals; the list
// shows the run's value again.
bool TFlowFields::OnCommand(HWND control, UINT code) {
  if (control != Method && control != Building)
    return false;
  if (code != CBN_SELENDOK)
    return true;
  const TRunMember member = control == Method ? TRunMember::FlowMethod : TRunMember::Building;
  const std::vector<TCellChoice> choices = FieldChoices(App.Document().Run(), member);
  const auto item = static_cast<std::size_t>(SendMessageW(control, CB_GETCURSEL, 0, 0));
  if (item < choices.size() && !App.TypeInto({{member, -1}, choices[item].Text})) {
    App.DropTyped();
    ShowRun();
  }
  return true;
}

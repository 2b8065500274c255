#include "FlowFields.h"

#include <commctrl.h>

#include "DesignCommands.h"
#include "Outlets.h"
#include "RunBranches.h"
#include "RunMembers.h"
#include "RunWords.h"
#include "WideText.h"

namespace {

HWND Caption(HWND owner, const wchar_t *text) {
  return CreateWindowExW(0, WC_STATICW, text, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, 0,
                         0, 0, owner, nullptr, GetModuleHandleW(nullptr), nullptr);
}

HWND List(HWND owner) {
  return CreateWindowExW(0, WC_COMBOBOXW, L"",
                         WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, 0,
                         0, 0, owner, nullptr, GetModuleHandleW(nullptr), nullptr);
}

void AddItem(HWND list, std::string_view text) {
  SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(text).c_str()));
}

} // namespace

TFlowFields::TFlowFields(HWND owner, TDesignDocument &document) : Owner(owner), Document(document) {
  MethodCaption = Caption(owner, L"metoda průtoku:");
  Method = List(owner);
  for (const TFlowMethod method : FlowMethods)
    AddItem(Method, FlowMethodWords(method));
  BuildingCaption = Caption(owner, L"budova:");
  Building = List(owner);
  AddItem(Building, "—");
  for (const TBuilding building : Buildings)
    AddItem(Building, BuildingWords(building));
  Kinds = CreateWindowExW(0, WC_BUTTONW, L"&druhy výtoků…",
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0, owner,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(CmdOutletKinds)),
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
  const TRun &run = Document.Run();
  int method = 0;
  while (FlowMethods[method] != run.FlowMethod)
    ++method;
  SendMessageW(Method, CB_SETCURSEL, method, 0);
  int building = 0;
  if (run.Building)
    while (Buildings[building] != *run.Building)
      ++building;
  SendMessageW(Building, CB_SETCURSEL, run.Building ? building + 1 : 0, 0);
  EnableWindow(Building, run.FlowMethod == TFlowMethod::Din1988300 || run.Building);
}

bool TFlowFields::OnCommand(HWND control, UINT code) {
  if (control != Method && control != Building)
    return false;
  if (code != CBN_SELENDOK)
    return true;
  const auto item = static_cast<int>(SendMessageW(control, CB_GETCURSEL, 0, 0));
  const bool isTaken =
      control == Method
          ? Document.SetRunMemberText(TRunMember::FlowMethod,
                                      std::string(FlowMethodName(FlowMethods[item])))
          : Document.SetRunMemberText(TRunMember::Building,
                                      item == 0 ? std::string()
                                                : std::string(BuildingName(Buildings[item - 1])));
  if (!isTaken) {
    MessageBoxW(Owner, Wide(Document.Refusal()->Reason).c_str(), L"Návrh potrubí ARVEQ",
                MB_OK | MB_ICONWARNING);
    Document.DropTyped();
    ShowRun();
  }
  return true;
}

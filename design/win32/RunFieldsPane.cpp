#include "RunFieldsPane.h"

#include <commctrl.h>

#include <algorithm>

#include "CommandIds.h"
#include "WideText.h"

namespace {

constexpr int kFirstFieldId = 1200;

// At 96 dpi: a group's captions' width and the room after its values for
// their units and the gap to the next group.
struct TGroupLook {
  int Caption, After;
};
constexpr TGroupLook kGroups[] = {{80, 24}, {150, 60}, {170, 0}};
// A line's height; a number's, the material's and the water's width, a
// long list's (the method's, the building's, the outlet table's), and the
// first group's values, which take the width the others leave.
constexpr int kLine = 24, kShort = 80, kLong = 220, kLeastFirst = 120, kMostFirst = 330;

bool IsShort(const TRunField &field) {
  return !field.Unit.empty() || field.Member == TRunMember::Type ||
         field.Member == TRunMember::Water;
}

HWND Control(HWND owner, const wchar_t *type, std::string_view text, DWORD style, int id = 0,
             DWORD extended = 0) {
  return CreateWindowExW(extended, type, Wide(text).c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0,
                         0, owner, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         GetModuleHandleW(nullptr), nullptr);
}

HWND Caption(HWND owner, std::string_view text) {
  return Control(owner, WC_STATICW, text, SS_LEFT | SS_NOPREFIX);
}

int TextWidth(HWND control, const std::wstring &text) {
  const HDC dc = GetDC(control);
  const HGDIOBJ old =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return size.cx;
}

} // namespace

TRunFieldsPane::TRunFieldsPane(HWND owner, TDesignApp &application) : App(application) {
  int id = kFirstFieldId;
  for (const TRunField &layout : RunFields()) {
    TFieldControls field{layout, Caption(owner, FieldCaption(layout)), nullptr, nullptr, {}};
    field.Value =
        layout.Kind == TFieldKind::Line
            ? Control(owner, WC_EDITW, "", WS_TABSTOP | ES_AUTOHSCROLL, id, WS_EX_CLIENTEDGE)
            : Control(owner, WC_COMBOBOXW, "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, id);
    ++id;
    if (!layout.Unit.empty())
      field.Unit = Caption(owner, FieldUnit(layout));
    Fields.push_back(std::move(field));
  }
  for (const TRunFieldButton &button : RunFieldButtons())
    Buttons.emplace_back(button.Command,
                         Control(owner, WC_BUTTONW, ButtonText(button), WS_TABSTOP | BS_PUSHBUTTON,
                                 CommandId(button.Command)));
  ShowRun();
}

HWND TRunFieldsPane::Field(TRunMember member) const {
  for (const TFieldControls &field : Fields)
    if (field.Layout.Member == member)
      return field.Value;
  return nullptr;
}

HWND TRunFieldsPane::Button(TCommand command) const {
  for (const auto &[each, button] : Buttons)
    if (each == command)
      return button;
  return nullptr;
}

std::vector<HWND> TRunFieldsPane::TabStops() const {
  std::vector<HWND> stops;
  for (const TFieldControls &field : Fields)
    stops.push_back(field.Value);
  for (const auto &[command, button] : Buttons)
    stops.push_back(button);
  return stops;
}

int TRunFieldsPane::Place(const RECT &area, int dpi) {
  auto scaled = [dpi](int pixels) { return MulDiv(pixels, dpi, 96); };
  const int line = scaled(kLine), text = scaled(3);
  constexpr int groups = static_cast<int>(std::size(kGroups));
  // The widest value of each group, the first's left open.
  int values[groups] = {}, fixed = 0;
  for (const TFieldControls &field : Fields)
    if (field.Layout.Group > 0)
      values[field.Layout.Group] =
          std::max(values[field.Layout.Group], scaled(IsShort(field.Layout) ? kShort : kLong));
  for (int group = 0; group < groups; ++group)
    fixed += scaled(kGroups[group].Caption + kGroups[group].After) + values[group];
  values[0] =
      std::clamp<int>(area.right - area.left - fixed, scaled(kLeastFirst), scaled(kMostFirst));
  int left[groups] = {static_cast<int>(area.left)};
  for (int group = 1; group < groups; ++group)
    left[group] = left[group - 1] + scaled(kGroups[group - 1].Caption + kGroups[group - 1].After) +
                  values[group - 1];

  int lines = 0;
  for (const TFieldControls &field : Fields) {
    const TRunField &layout = field.Layout;
    const int caption = scaled(kGroups[layout.Group].Caption);
    const int x = left[layout.Group], y = area.top + layout.Line * line;
    const int width = layout.Group == 0 ? values[0] : scaled(IsShort(layout) ? kShort : kLong);
    // Captions and units sit on the lines' text; a list's height is its
    // drop-down's.
    MoveWindow(field.Caption, x, y + text, caption, line - text - scaled(1), TRUE);
    const bool isList = layout.Kind == TFieldKind::List;
    MoveWindow(field.Value, x + caption, y, width, isList ? line * 10 : line - scaled(3), TRUE);
    if (isList)
      FitDropDown(field, width);
    if (field.Unit)
      MoveWindow(field.Unit, x + caption + width + scaled(6), y + text, scaled(50),
                 line - text - scaled(1), TRUE);
    lines = std::max(lines, layout.Line + 1);
  }
  // The buttons side by side, each as wide as its text needs.
  for (std::size_t i = 0; i < Buttons.size(); ++i) {
    const TRunFieldButton &place = RunFieldButtons()[i];
    int x = left[place.Group];
    for (std::size_t before = 0; before < i; ++before) {
      RECT shown{};
      GetWindowRect(Buttons[before].second, &shown);
      x += shown.right - shown.left + scaled(6);
    }
    const HWND button = Buttons[i].second;
    const int width =
        std::max(TextWidth(button, Wide(ButtonText(place))) + scaled(24), scaled(100));
    MoveWindow(button, x, area.top + place.Line * line, width, line - scaled(2), TRUE);
    lines = std::max(lines, place.Line + 1);
  }
  return lines * line;
}

void TRunFieldsPane::FitDropDown(const TFieldControls &field, int least) const {
  int widest = least;
  for (const TCellChoice &choice : field.Choices)
    widest = std::max(widest, TextWidth(field.Value, Wide(choice.Shown)) +
                                  GetSystemMetrics(SM_CXVSCROLL) + 8);
  SendMessageW(field.Value, CB_SETDROPPEDWIDTH, widest, 0);
}

void TRunFieldsPane::Show(bool shown) {
  for (const TFieldControls &field : Fields)
    for (const HWND control : {field.Caption, field.Value, field.Unit})
      if (control)
        ShowWindow(control, shown ? SW_SHOW : SW_HIDE);
  for (const auto &[command, button] : Buttons)
    ShowWindow(button, shown ? SW_SHOW : SW_HIDE);
}

void TRunFieldsPane::ShowRun() {
  const TRun &run = App.Document().Run();
  IsShowing = true;
  for (TFieldControls &field : Fields) {
    if (field.Layout.Kind == TFieldKind::List)
      ShowList(field, run);
    else if (!SendMessageW(field.Value, EM_GETMODIFY, 0, 0)) {
      // An edit of a section leaves the fields' texts: none is drawn again.
      if (const std::string text = FieldText(run, field.Layout.Member);
          ControlText(field.Value) != text)
        SetControlText(field.Value, text);
      SendMessageW(field.Value, EM_SETMODIFY, FALSE, 0);
    }
    EnableWindow(field.Value, IsFieldEnabled(run, field.Layout.Member));
  }
  IsShowing = false;
}

// A list's items as the run offers them now: its own series come and go,
// and a default names what it stands for in this run.
void TRunFieldsPane::ShowList(TFieldControls &field, const TRun &run) {
  std::vector<TCellChoice> choices = FieldChoices(run, field.Layout.Member);
  const bool isSame =
      std::equal(choices.begin(), choices.end(), field.Choices.begin(), field.Choices.end(),
                 [](const TCellChoice &a, const TCellChoice &b) {
                   return a.Shown == b.Shown && a.Text == b.Text;
                 });
  if (!isSame) {
    SendMessageW(field.Value, CB_RESETCONTENT, 0, 0);
    for (const TCellChoice &choice : choices)
      SendMessageW(field.Value, CB_ADDSTRING, 0,
                   reinterpret_cast<LPARAM>(Wide(choice.Shown).c_str()));
    field.Choices = std::move(choices);
    RECT place{};
    GetWindowRect(field.Value, &place);
    FitDropDown(field, place.right - place.left);
  }
  const std::string text = FieldText(run, field.Layout.Member);
  const auto item = std::find_if(field.Choices.begin(), field.Choices.end(),
                                 [&](const TCellChoice &choice) { return choice.Text == text; });
  SendMessageW(field.Value, CB_SETCURSEL,
               item == field.Choices.end() ? -1 : item - field.Choices.begin(), 0);
}

bool TRunFieldsPane::OnCommand(HWND control, UINT code) {
  for (const auto &[command, button] : Buttons)
    if (control == button) {
      if (code == BN_CLICKED)
        App.Run(command);
      return true;
    }
  const TFieldControls *field = FieldOf(control);
  if (!field)
    return false;
  if (field->Layout.Kind == TFieldKind::List) {
    if (code == CBN_SELENDOK)
      Pick(*field);
  } else if (code == EN_KILLFOCUS) {
    Take(control);
  } else if (code == EN_CHANGE && !IsShowing) {
    // Typing marks the run modified until the text is taken or dropped.
    App.StartTyping({field->Layout.Member, -1});
  }
  return true;
}

// A refused pick is said where the application says refusals; the list
// shows the run's value again.
void TRunFieldsPane::Pick(const TFieldControls &field) {
  const auto item = static_cast<std::size_t>(SendMessageW(field.Value, CB_GETCURSEL, 0, 0));
  if (item < field.Choices.size() &&
      !App.TypeInto({{field.Layout.Member, -1}, field.Choices[item].Text})) {
    App.DropTyped();
    ShowRun();
  }
}

const TRunFieldsPane::TFieldControls *TRunFieldsPane::FieldOf(HWND control) const {
  const auto field = std::find_if(Fields.begin(), Fields.end(),
                                  [&](const TFieldControls &f) { return f.Value == control; });
  return field == Fields.end() ? nullptr : &*field;
}

std::vector<TTypedText> TRunFieldsPane::Typed() const {
  std::vector<TTypedText> typed;
  for (const TFieldControls &field : Fields)
    if (field.Layout.Kind == TFieldKind::Line && SendMessageW(field.Value, EM_GETMODIFY, 0, 0))
      typed.push_back({{field.Layout.Member, -1}, ControlText(field.Value)});
  return typed;
}

void TRunFieldsPane::EndTyping(TRunMember member, bool isTaken) {
  const TFieldControls *field = FieldOf(Field(member));
  if (!field || field->Layout.Kind != TFieldKind::Line)
    return;
  if (isTaken) {
    SendMessageW(field->Value, EM_SETMODIFY, FALSE, 0);
    return;
  }
  SetFocus(field->Value);
  SendMessageW(field->Value, EM_SETSEL, 0, -1);
}

void TRunFieldsPane::PutTyped(TRunMember member, const std::string &text) {
  const TFieldControls *field = FieldOf(Field(member));
  if (!field || field->Layout.Kind != TFieldKind::Line)
    return;
  IsShowing = true;
  SetControlText(field->Value, text);
  IsShowing = false;
  SendMessageW(field->Value, EM_SETMODIFY, TRUE, 0);
}

// A refused text stays, and the run modified, for the person to mend or
// drop with Escape.
void TRunFieldsPane::Take(HWND control) {
  const TFieldControls *field = FieldOf(control);
  if (!field || field->Layout.Kind != TFieldKind::Line ||
      !SendMessageW(control, EM_GETMODIFY, 0, 0))
    return;
  const TEditedCell cell{field->Layout.Member, -1};
  const bool isTaken = App.TypeInto({cell, ControlText(control)});
  if (!isTaken)
    App.StartTyping(cell);
  EndTyping(cell.Member, isTaken);
}

bool TRunFieldsPane::Drop(HWND control) {
  const TFieldControls *field = FieldOf(control);
  if (!field || field->Layout.Kind != TFieldKind::Line ||
      !SendMessageW(control, EM_GETMODIFY, 0, 0))
    return false;
  IsShowing = true;
  SetControlText(control, FieldText(App.Document().Run(), field->Layout.Member));
  IsShowing = false;
  SendMessageW(control, EM_SETMODIFY, FALSE, 0);
  App.DropTyped();
  return true;
}

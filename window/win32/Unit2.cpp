#include "Unit2.h"

#include <commctrl.h>
#include <uxtheme.h>
#include <vssym32.h>

#include <algorithm>
#include <utility>

#include "ScreenFit.h"
#include "WideText.h"
#include "WindowClass.h"

namespace {

constexpr const wchar_t *kClassName = L"TForm1";
constexpr int kFirstControlId = 100; // clear of IDOK and IDCANCEL

// A sizeable frame with the system menu and minimize only. The form paints
// its face colour under the group box too, which draws its frame alone.
constexpr DWORD kFormStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;
// Tab and the dialog keys work between the controls of a plain window.
constexpr DWORD kFormExStyle = WS_EX_CONTROLPARENT;

int ControlIndex(std::string_view name) {
  const auto controls = FormControls();
  const auto found =
      std::find_if(controls.begin(), controls.end(),
                   [&](const TControlLayout &layout) { return layout.Name == name; });
  return found == controls.end() ? -1 : static_cast<int>(found - controls.begin());
}

// The size box's list through the combo box's messages.
class TSizeBox : public TSizeList {
public:
  explicit TSizeBox(HWND box) : Box(box) {}

  int Count() const override { return static_cast<int>(SendMessageW(Box, CB_GETCOUNT, 0, 0)); }
  void Append(std::string_view item) override {
    // The list is unsorted: a new item goes at the end.
    SendMessageW(Box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item).c_str()));
  }
  void Delete(int index) override { SendMessageW(Box, CB_DELETESTRING, index, 0); }
  std::string Text() const override { return ControlText(Box); }
  void SetText(const std::string &text) override { SetControlText(Box, text); }

private:
  HWND Box;
};

std::string ListItem(HWND box, int index) {
  std::wstring item(SendMessageW(box, CB_GETLBTEXTLEN, index, 0) + 1, L'\0');
  item.resize(SendMessageW(box, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(item.data())));
  return Utf8(item);
}

bool ModifierDown() {
  return GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0;
}

} // namespace

TForm1::TForm1(TCalculation calculation) : Calculation(std::move(calculation)) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  RegisterWindowClass(kClassName, WindowProc);
  // The size follows once the monitor's dpi is known (OnCreate).
  CreateWindowExW(kFormExStyle, kClassName, L"ARVEQ", kFormStyle, kFormPosition.x, kFormPosition.y,
                  kClientSize.cx, kClientSize.cy, nullptr, nullptr, instance, this);
}

TForm1::~TForm1() {
  if (Window)
    DestroyWindow(Window);
}

void TForm1::Show(int showCommand) {
  ShowWindow(Window, showCommand);
  SetFocus(Control("Edit1"));
}

HWND TForm1::Control(std::string_view name) const {
  const int index = ControlIndex(name);
  return index < 0 ? nullptr : Controls[index];
}

bool TForm1::TakeDialogKey(MSG &message) { return IsDialogMessageW(Window, &message); }

void TForm1::Button1Click() {
  if (const auto error = CalculateOnForm(*this, Calculation))
    MessageBoxW(Window, Wide(*error).c_str(), L"ARVEQ", MB_OK | MB_ICONERROR);
}

void TForm1::ComboBox2Change(const std::string &type) {
  TSizeBox sizes(Control("ComboBox1"));
  SwitchSizeList(type, sizes);
}

std::string TForm1::Text(std::string_view control) const { return ControlText(Control(control)); }

void TForm1::SetText(std::string_view control, const std::string &text) {
  const HWND window = Control(control);
  SetControlText(window, text);
  if (FormControls()[ControlIndex(control)].Class == std::wstring_view(WC_STATICW))
    FitLabel(window);
}

LRESULT CALLBACK TForm1::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto *form = static_cast<TForm1 *>(reinterpret_cast<CREATESTRUCTW *>(lParam)->lpCreateParams);
    form->Window = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  auto *form = reinterpret_cast<TForm1 *>(GetWindowLongPtrW(window, GWLP_USERDATA));
  return form ? form->Dispatch(message, wParam, lParam)
              : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT TForm1::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_CREATE:
    OnCreate(Window);
    return 0;
  case WM_COMMAND:
    OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
    return 0;
  case WM_NOTIFY:
    return OnNotify(*reinterpret_cast<const NMHDR *>(lParam));
  case WM_CTLCOLORSTATIC:
    return OnColorStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
  case WM_ACTIVATE:
    OnActivate(LOWORD(wParam) != WA_INACTIVE);
    return 0;
  case WM_DPICHANGED:
    OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT *>(lParam));
    return 0;
  case WM_DESTROY:
    SetWindowLongPtrW(Window, GWLP_USERDATA, 0);
    Window = nullptr;
    PostQuitMessage(0);
    return 0;
  default:
    return DefWindowProcW(Window, message, wParam, lParam);
  }
}

void TForm1::OnCreate(HWND window) {
  Dpi = GetDpiForWindow(window);
  CreateControls();
  ApplyLayout(Dpi);
  FocusBeforeDeactivation = Control("Edit1");
}

void TForm1::OnCommand(int id, UINT code, HWND control) {
  // Escape comes as IDCANCEL from the dialog keys; Enter on a control other
  // than the button comes as IDOK and does nothing.
  if (id == IDCANCEL)
    OnCancel();
  else if (control == Control("Button1") && code == BN_CLICKED)
    Button1Click();
  else if (control == Control("ComboBox2") && code == CBN_EDITCHANGE)
    ComboBox2Change(ControlText(control));
  else if (control == Control("ComboBox2") && code == CBN_SELCHANGE)
    ComboBox2Change(ListItem(control, static_cast<int>(SendMessageW(control, CB_GETCURSEL, 0, 0))));
}

// Button1 is the cancel button. An open drop-down list keeps its Escape: the
// combo box's edit asks for the key while the list is open, so the dialog
// keys never turn that Escape into IDCANCEL.
void TForm1::OnCancel() {
  if (!ModifierDown())
    Button1Click();
}

LRESULT TForm1::OnNotify(const NMHDR &header) {
  if (header.hwndFrom == Control("Button1") && header.code == NM_CUSTOMDRAW)
    return OnButtonDraw(reinterpret_cast<const NMCUSTOMDRAW &>(header));
  return 0;
}

LRESULT TForm1::OnColorStatic(HDC dc, HWND control) {
  const auto index = std::find(Controls.begin(), Controls.end(), control) - Controls.begin();
  if (index < static_cast<std::ptrdiff_t>(Controls.size()))
    SetTextColor(dc, FontStyle(FormControls()[index].Font).Color);
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

// The focus goes back to the control that had it when the window was left.
void TForm1::OnActivate(bool active) {
  if (!active) {
    const HWND focus = GetFocus();
    if (focus && IsChild(Window, focus))
      FocusBeforeDeactivation = focus;
  } else if (FocusBeforeDeactivation && !IsIconic(Window)) {
    SetFocus(FocusBeforeDeactivation);
  }
}

void TForm1::OnDpiChanged(UINT dpi, const RECT &suggested) {
  SetWindowPos(Window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  ApplyLayout(dpi);
}

void TForm1::CreateControls() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  int id = kFirstControlId;
  for (const TControlLayout &layout : FormControls())
    Controls.push_back(CreateWindowExW(
        layout.ExStyle, layout.Class, layout.Text, layout.Style | WS_CLIPSIBLINGS, 0, 0, 0, 0,
        Window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)), instance, nullptr));
  for (const wchar_t *type : kPipeTypes)
    SendMessageW(Control("ComboBox2"), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(type));
  for (const wchar_t *size : kSizeItems)
    SendMessageW(Control("ComboBox1"), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(size));
  SetWindowTextW(Control("ComboBox2"), L"PVC");

  // A themed group box draws its caption in the theme's colour, not green. A
  // class list of one blank names no theme class, which turns the theme off
  // under Windows and Wine alike; an empty list does not under Wine.
  SetWindowTheme(Control("GroupBox1"), L" ", L" ");
  // Tab follows the z-order: the inputs in their tab order, then the frames
  // behind everything.
  for (std::string_view name : kTabOrder)
    SetWindowPos(Control(name), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  for (const char *name : {"GroupBox1", "Panel1"})
    SetWindowPos(Control(name), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

int TForm1::Scaled(int pixels) const { return MulDiv(pixels, static_cast<int>(Dpi), 96); }

void TForm1::ApplyLayout(UINT dpi) {
  Dpi = dpi;
  RECT frame = {0, 0, Scaled(kClientSize.cx), Scaled(kClientSize.cy)};
  AdjustWindowRectExForDpi(&frame, kFormStyle, FALSE, kFormExStyle, Dpi);
  SetWindowPos(Window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Scaled up on a small screen, the form is moved, and cut short only where
  // the screen's work area is smaller than it.
  FitWindowToWorkArea(Window);

  std::array<TFont, kFontKeys> fonts;
  for (int key = 0; key < kFontKeys; ++key) {
    const TFontStyle &style = FontStyle(static_cast<TFontKey>(key));
    fonts[key] = TFont(CreateFontW(-Scaled(style.Height), 0, 0, 0, style.Weight, FALSE, FALSE,
                                   FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                   DEFAULT_QUALITY, DEFAULT_PITCH, L"Tahoma"));
  }
  const auto layouts = FormControls();
  for (std::size_t i = 0; i < layouts.size(); ++i) {
    const TControlLayout &layout = layouts[i];
    const HWND control = Controls[i];
    SendMessageW(control, WM_SETFONT,
                 reinterpret_cast<WPARAM>(fonts[static_cast<int>(layout.Font)].Get()), TRUE);
    int height = layout.Height;
    if (layout.Class == std::wstring_view(WC_COMBOBOXW)) {
      // The box's height holds its open list; the closed box keeps its own.
      height += kListItemHeight * kListItemsShown + 2;
      SendMessageW(control, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), Scaled(layout.Height) - 6);
      SendMessageW(control, CB_SETITEMHEIGHT, 0, Scaled(kListItemHeight));
    }
    SetWindowPos(control, nullptr, Scaled(layout.Left), Scaled(layout.Top), Scaled(layout.Width),
                 Scaled(height), SWP_NOZORDER | SWP_NOACTIVATE);
    if (layout.Class == std::wstring_view(WC_STATICW) && layout.Name.starts_with("Label"))
      FitLabel(control);
  }
  // The old fonts go only now that no control uses them.
  Fonts = std::move(fonts);
}

// A label is as wide as its text in its font, and 4 pixels when empty.
void TForm1::FitLabel(HWND label) {
  const std::wstring text = Wide(ControlText(label));
  int width = Scaled(4);
  if (!text.empty()) {
    const HDC dc = GetDC(label);
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(label, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(dc, old);
    ReleaseDC(label, dc);
    width = extent.cx;
  }
  RECT place;
  GetWindowRect(label, &place);
  SetWindowPos(label, nullptr, 0, 0, width, place.bottom - place.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The button keeps its green caption under visual styles, which draw push
// button texts in the theme's colour: the theme (or the classic frame)
// draws the button, and its own text goes on top in the caption's colour.
LRESULT TForm1::OnButtonDraw(const NMCUSTOMDRAW &draw) {
  if (draw.dwDrawStage != CDDS_PREPAINT)
    return CDRF_DODEFAULT;
  const HWND button = draw.hdr.hwndFrom;
  const HDC dc = draw.hdc;
  RECT frame = draw.rc;
  RECT content = frame;
  const bool pressed = draw.uItemState & CDIS_SELECTED;
  const bool focused = draw.uItemState & CDIS_FOCUS;
  if (const HTHEME theme = OpenThemeData(button, L"BUTTON")) {
    const int state = pressed                        ? PBS_PRESSED
                      : (draw.uItemState & CDIS_HOT) ? PBS_HOT
                      : focused                      ? PBS_DEFAULTED
                                                     : PBS_NORMAL;
    DrawThemeParentBackground(button, dc, &frame);
    DrawThemeBackground(theme, dc, BP_PUSHBUTTON, state, &frame, nullptr);
    GetThemeBackgroundContentRect(theme, dc, BP_PUSHBUTTON, state, &frame, &content);
    CloseThemeData(theme);
  } else {
    DrawFrameControl(dc, &frame, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
    InflateRect(&content, -GetSystemMetrics(SM_CXEDGE), -GetSystemMetrics(SM_CYEDGE));
    if (pressed)
      OffsetRect(&content, 1, 1);
  }
  const std::wstring caption = Wide(ControlText(button));
  const HGDIOBJ old = SelectObject(dc, Fonts[static_cast<int>(TFontKey::B)].Get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, FontStyle(TFontKey::B).Color);
  DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &content,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SelectObject(dc, old);
  if (focused && !(SendMessageW(button, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS)) {
    InflateRect(&content, -1, -1);
    DrawFocusRect(dc, &content);
  }
  return CDRF_SKIPDEFAULT;
}

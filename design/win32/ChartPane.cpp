#include "ChartPane.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>

#include "GdiCanvas.h"
#include "GdiObject.h"
#include "WideText.h"
#include "WindowClass.h"

namespace {

constexpr const wchar_t *kCanvasClass = L"TDesignChart";

HWND Child(HWND owner, const wchar_t *type, const wchar_t *text, DWORD style,
           LPVOID data = nullptr) {
  return CreateWindowExW(0, type, text, WS_CHILD | style, 0, 0, 0, 0, owner, nullptr,
                         GetModuleHandleW(nullptr), data);
}

} // namespace

TChartPane::TChartPane(HWND owner, const TDesignDocument &document) : Page(document) {
  RegisterWindowClass(kCanvasClass, CanvasProc, IDC_CROSS);
  TypeCaption = Child(owner, WC_STATICW, L"řada trubek:", SS_LEFT);
  TypeBox = Child(owner, WC_COMBOBOXW, L"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST);
  OtherMaterial = Child(owner, WC_STATICW, L"", SS_LEFT | SS_NOPREFIX);
  Canvas = Child(owner, kCanvasClass, L"", 0, this);
  Pointer = Child(owner, WC_STATICW, Wide(Page.Hint()).c_str(), SS_LEFT | SS_NOPREFIX);
  ShowRun();
}

void TChartPane::SetFont(HFONT font, int dpi) {
  Dpi = dpi;
  for (const HWND control : {TypeCaption, TypeBox, OtherMaterial, Pointer})
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void TChartPane::Place(const RECT &area) {
  auto scaled = [&](int pixels) { return MulDiv(pixels, Dpi, 96); };
  const int line = scaled(24), width = area.right - area.left;
  MoveWindow(TypeCaption, area.left, area.top + scaled(3), scaled(80), line, TRUE);
  // Wide enough for the longest series' name, "PE-RT/Al/PE".
  MoveWindow(TypeBox, area.left + scaled(80), area.top, scaled(120), scaled(240), TRUE);
  MoveWindow(OtherMaterial, area.left + scaled(220), area.top + scaled(3), width - scaled(220),
             line, TRUE);
  MoveWindow(Canvas, area.left, area.top + line + scaled(4), width,
             area.bottom - area.top - 2 * line - scaled(8), TRUE);
  MoveWindow(Pointer, area.left, area.bottom - line, width, line, TRUE);
}

void TChartPane::Show(bool shown) {
  for (const HWND control : {TypeCaption, TypeBox, OtherMaterial, Canvas, Pointer})
    ShowWindow(control, shown ? SW_SHOW : SW_HIDE);
}

// The run's own series come and go with its edits.
void TChartPane::ShowRun() {
  Page.Follow();
  SendMessageW(TypeBox, CB_RESETCONTENT, 0, 0);
  const std::vector<std::string> &names = Page.Names();
  for (const std::string &name : names)
    SendMessageW(TypeBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(name).c_str()));
  const auto shown = std::find(names.begin(), names.end(), Page.Series());
  SendMessageW(TypeBox, CB_SETCURSEL, static_cast<WPARAM>(shown - names.begin()), 0);
  ShowChart();
}

void TChartPane::ShowChart() {
  SetControlText(OtherMaterial, Page.OtherMaterial());
  SetControlText(Pointer, Page.Hint());
  InvalidateRect(Canvas, nullptr, TRUE);
}

// A series chosen here stays while the run's series does.
void TChartPane::OnCommand(HWND control, UINT code) {
  if (control != TypeBox || code != CBN_SELCHANGE)
    return;
  const LRESULT chosen = SendMessageW(TypeBox, CB_GETCURSEL, 0, 0);
  if (chosen >= 0 && static_cast<std::size_t>(chosen) < Page.Names().size())
    Page.Choose(Page.Names()[static_cast<std::size_t>(chosen)]);
  ShowChart();
}

// The page keeps its proportions, as printed, centred in the window.
double TChartPane::Scale() const {
  RECT client;
  GetClientRect(Canvas, &client);
  return std::min(client.right / kChartWidth, client.bottom / kChartHeight);
}

POINT TChartPane::Origin() const {
  RECT client;
  GetClientRect(Canvas, &client);
  const double scale = Scale();
  return {static_cast<LONG>(std::lround((client.right - scale * kChartWidth) / 2)),
          static_cast<LONG>(std::lround((client.bottom - scale * kChartHeight) / 2))};
}

POINT TChartPane::MarkPoint(std::size_t mark) const {
  const TPoint page = Page.MarkPosition(mark);
  const POINT origin = Origin();
  const double scale = Scale();
  return {origin.x + static_cast<LONG>(std::lround(page.X * scale)),
          origin.y + static_cast<LONG>(std::lround(page.Y * scale))};
}

std::string TChartPane::PointerWords(POINT at) const {
  const double scale = Scale();
  if (scale <= 0)
    return Page.Hint();
  const POINT origin = Origin();
  return Page.PointerWords({(at.x - origin.x) / scale, (at.y - origin.y) / scale}, scale);
}

// The page is drawn off screen at its scale, then shown at once; the face
// colour lies around it.
void TChartPane::Paint(HDC dc) const {
  RECT client;
  GetClientRect(Canvas, &client);
  const double scale = Scale();
  const int width = static_cast<int>(std::lround(kChartWidth * scale));
  const int height = static_cast<int>(std::lround(kChartHeight * scale));
  const POINT origin = Origin();
  const RECT page = {origin.x, origin.y, origin.x + width, origin.y + height};
  const int saved = SaveDC(dc);
  ExcludeClipRect(dc, page.left, page.top, page.right, page.bottom);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  RestoreDC(dc, saved);
  if (width <= 0 || height <= 0)
    return;
  const TMemoryDc memory(dc);
  const TGdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(dc, width, height));
  const HGDIOBJ old = SelectObject(memory.Get(), bitmap.Get());
  {
    TGdiCanvas canvas(memory.Get(), scale, TGdiCanvas::TDevice::Bitmap);
    canvas.NewPage(kChartWidth, kChartHeight);
    Page.LayOut(canvas);
  }
  BitBlt(dc, page.left, page.top, width, height, memory.Get(), 0, 0, SRCCOPY);
  SelectObject(memory.Get(), old);
}

LRESULT CALLBACK TChartPane::CanvasProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE)
    SetWindowLongPtrW(
        window, GWLP_USERDATA,
        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW *>(lParam)->lpCreateParams));
  auto *pane = reinterpret_cast<TChartPane *>(GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
  case WM_PAINT: {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window, &paint);
    if (pane)
      pane->Paint(dc);
    EndPaint(window, &paint);
    return 0;
  }
  case WM_ERASEBKGND:
    return 1;
  case WM_SIZE:
    InvalidateRect(window, nullptr, FALSE);
    return 0;
  case WM_MOUSEMOVE: {
    TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, window, 0};
    TrackMouseEvent(&track);
    const POINT at = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    SetControlText(pane->Pointer, pane->PointerWords(at));
    return 0;
  }
  case WM_MOUSELEAVE:
    SetControlText(pane->Pointer, pane->Page.Hint());
    return 0;
  default:
    return DefWindowProcW(window, message, wParam, lParam);
  }
}

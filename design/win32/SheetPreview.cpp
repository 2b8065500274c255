#include "SheetPreview.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "GdiCanvas.h"
#include "SheetPrinting.h"
#include "WindowClass.h"

namespace {

const wchar_t kClassName[] = L"ArveqSheetPreview";

enum : int { kPrevious = 101, kNext, kPrint, kDone };

// The bar of buttons above the page and the gap around the page, at 96 dpi.
constexpr int kBarHeight = 40, kButtonHeight = 28, kGap = 12;

} // namespace

TPagePicture DrawPagePicture(const TSheetPages &pages, int page, double scale) {
  const TPageSize size = pages.Size(page);
  TPagePicture picture;
  picture.Size = {std::max(1L, std::lround(size.Width * scale)),
                  std::max(1L, std::lround(size.Height * scale))};
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = picture.Size.cx;
  info.bmiHeader.biHeight = -picture.Size.cy; // top down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void *bits = nullptr;
  picture.Bitmap =
      TGdiObject<HBITMAP>(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  const TMemoryDc dc;
  if (!picture.Bitmap.Get() || !dc.Get())
    return {};
  const HGDIOBJ old = SelectObject(dc.Get(), picture.Bitmap.Get());
  {
    TGdiCanvas canvas(dc.Get(), scale, TGdiCanvas::TDevice::Bitmap);
    pages.Draw(canvas, page);
  }
  GdiFlush();
  SelectObject(dc.Get(), old);
  picture.Pixels = static_cast<const std::uint32_t *>(bits);
  return picture;
}

TSheetPreview::TSheetPreview(HWND owner, const TSheetPages &pages, std::wstring documentName)
    : Owner(owner), Pages(pages), DocumentName(std::move(documentName)) {
  // The page is painted whole: no background under it.
  RegisterWindowClass(kClassName, DefWindowProcW, IDC_ARROW, nullptr);
  const std::wstring title = L"Náhled tisku – " + DocumentName;
  Window = CreateWindowExW(0, kClassName, title.c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner,
                           nullptr, GetModuleHandleW(nullptr), nullptr);
  SetWindowLongPtrW(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(Window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WindowProc));
  Dpi = GetDpiForWindow(Window);
  CreateControls();
  // Tall enough for an A4 page to be read on the screen.
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int height = std::min<int>(work.bottom - work.top, Scaled(900));
  const int width = std::min<int>(work.right - work.left, Scaled(760));
  SetWindowPos(Window, nullptr, work.left + (work.right - work.left - width) / 2, work.top, width,
               height, SWP_NOZORDER);
  if (Owner != nullptr)
    EnableWindow(Owner, FALSE);
  ShowWindow(Window, SW_SHOW);
  ShowPage(0);
  SetFocus(Window);
}

TSheetPreview::~TSheetPreview() {
  if (IsWindow(Window)) {
    SetWindowLongPtrW(Window, GWLP_USERDATA, 0);
    Close();
  }
}

void TSheetPreview::Run() {
  MSG message;
  while (IsWindow(Window)) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got <= 0) {
      if (got == 0)
        PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

LRESULT CALLBACK TSheetPreview::WindowProc(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
  auto *preview = reinterpret_cast<TSheetPreview *>(GetWindowLongPtrW(window, GWLP_USERDATA));
  return preview != nullptr ? preview->Dispatch(message, wParam, lParam)
                            : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT TSheetPreview::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_SIZE:
    Layout();
    InvalidateRect(Window, nullptr, FALSE);
    return 0;
  case WM_ERASEBKGND:
    return 1;
  case WM_PAINT:
    Paint();
    return 0;
  case WM_KEYDOWN:
    return OnKey(wParam) ? 0 : DefWindowProcW(Window, message, wParam, lParam);
  case WM_MOUSEWHEEL:
    ShowPage(CurrentPage + (GET_WHEEL_DELTA_WPARAM(wParam) < 0 ? 1 : -1));
    return 0;
  case WM_COMMAND:
    OnCommand(LOWORD(wParam));
    return 0;
  case WM_DPICHANGED: {
    Dpi = HIWORD(wParam);
    ApplyFont();
    const RECT &suggested = *reinterpret_cast<const RECT *>(lParam);
    SetWindowPos(Window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
  }
  case WM_CLOSE:
    Close();
    return 0;
  default:
    return DefWindowProcW(Window, message, wParam, lParam);
  }
}

void TSheetPreview::CreateControls() {
  const auto button = [&](const wchar_t *text, int id) {
    return CreateWindowExW(0, L"BUTTON", text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 0, 0,
                           Window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleW(nullptr), nullptr);
  };
  Previous = button(L"◀ Předchozí", kPrevious);
  Next = button(L"Další ▶", kNext);
  PageLabel = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_CENTER, 0, 0, 0, 0,
                              Window, nullptr, GetModuleHandleW(nullptr), nullptr);
  Print = button(L"Tisk…", kPrint);
  Done = button(L"Zavřít", kDone);
  ApplyFont();
}

void TSheetPreview::ApplyFont() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, Dpi);
  Font = TFont(CreateFontIndirectW(&metrics.lfMessageFont));
  for (HWND control : {Previous, Next, PageLabel, Print, Done})
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(Font.Get()), TRUE);
}

int TSheetPreview::Scaled(int pixels) const { return MulDiv(pixels, static_cast<int>(Dpi), 96); }

void TSheetPreview::Layout() {
  RECT client{};
  GetClientRect(Window, &client);
  const int gap = Scaled(kGap / 2), height = Scaled(kButtonHeight), width = Scaled(110);
  const int top = (Scaled(kBarHeight) - height) / 2;
  MoveWindow(Previous, gap, top, width, height, TRUE);
  MoveWindow(PageLabel, 2 * gap + width, top + Scaled(6), width, height - Scaled(6), TRUE);
  MoveWindow(Next, 3 * gap + 2 * width, top, width, height, TRUE);
  MoveWindow(Done, client.right - gap - width, top, width, height, TRUE);
  MoveWindow(Print, client.right - 2 * (gap + width), top, width, height, TRUE);
}

RECT TSheetPreview::PageArea() const {
  RECT area{};
  GetClientRect(Window, &area);
  area.top = Scaled(kBarHeight);
  return area;
}

RECT TSheetPreview::FittedPage(double &scale) const {
  const RECT area = PageArea();
  const int gap = Scaled(kGap);
  const TPageSize size = Pages.Size(CurrentPage);
  const double width = std::max(1L, area.right - area.left - 2 * gap);
  const double height = std::max(1L, area.bottom - area.top - 2 * gap);
  scale = std::min(width / size.Width, height / size.Height);
  const int shownWidth = static_cast<int>(std::lround(size.Width * scale));
  const int shownHeight = static_cast<int>(std::lround(size.Height * scale));
  const int left = (area.left + area.right - shownWidth) / 2;
  const int top = (area.top + area.bottom - shownHeight) / 2;
  return {left, top, left + shownWidth, top + shownHeight};
}

void TSheetPreview::Paint() {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(Window, &paint);
  RECT client{};
  GetClientRect(Window, &client);
  RECT bar = client;
  bar.bottom = Scaled(kBarHeight);
  FillRect(dc, &bar, GetSysColorBrush(COLOR_BTNFACE));
  double scale = 0;
  const RECT page = FittedPage(scale);
  if (ShownPage != CurrentPage || ShownScale != scale) {
    Shown = DrawPagePicture(Pages, CurrentPage, scale);
    ShownPage = CurrentPage;
    ShownScale = scale;
  }
  const RECT area = PageArea();
  const int shadow = Scaled(3);
  const int saved = SaveDC(dc);
  ExcludeClipRect(dc, page.left, page.top, page.right, page.bottom);
  FillRect(dc, &area, GetSysColorBrush(COLOR_APPWORKSPACE));
  const RECT below = {page.left + shadow, page.top + shadow, page.right + shadow,
                      page.bottom + shadow};
  FillRect(dc, &below, GetSysColorBrush(COLOR_3DDKSHADOW));
  RestoreDC(dc, saved);
  if (Shown.Bitmap.Get()) {
    const TMemoryDc pictureDc;
    const HGDIOBJ old = SelectObject(pictureDc.Get(), Shown.Bitmap.Get());
    BitBlt(dc, page.left, page.top, Shown.Size.cx, Shown.Size.cy, pictureDc.Get(), 0, 0, SRCCOPY);
    SelectObject(pictureDc.Get(), old);
  }
  EndPaint(Window, &paint);
}

void TSheetPreview::ShowPage(int page) {
  CurrentPage = std::clamp(page, 0, Pages.Count() - 1);
  const std::wstring label =
      L"Strana " + std::to_wstring(CurrentPage + 1) + L" / " + std::to_wstring(Pages.Count());
  SetWindowTextW(PageLabel, label.c_str());
  EnableWindow(Previous, CurrentPage > 0);
  EnableWindow(Next, CurrentPage + 1 < Pages.Count());
  InvalidateRect(Window, nullptr, FALSE);
}

bool TSheetPreview::OnKey(WPARAM key) {
  const bool control = GetKeyState(VK_CONTROL) < 0;
  switch (key) {
  case VK_NEXT:
  case VK_RIGHT:
  case VK_DOWN:
  case VK_SPACE:
    ShowPage(CurrentPage + 1);
    return true;
  case VK_PRIOR:
  case VK_LEFT:
  case VK_UP:
  case VK_BACK:
    ShowPage(CurrentPage - 1);
    return true;
  case VK_HOME:
    ShowPage(0);
    return true;
  case VK_END:
    ShowPage(Pages.Count() - 1);
    return true;
  case VK_ESCAPE:
    Close();
    return true;
  case 'P':
    if (!control)
      return false;
    OnCommand(kPrint);
    return true;
  default:
    return false;
  }
}

void TSheetPreview::OnCommand(int id) {
  switch (id) {
  case kPrevious:
    ShowPage(CurrentPage - 1);
    break;
  case kNext:
    ShowPage(CurrentPage + 1);
    break;
  case kPrint:
    if (PrintSheetPages(Window, Pages, DocumentName))
      Close();
    return;
  case kDone:
    Close();
    return;
  default:
    return;
  }
  // The keys turn the pages after a click, too.
  SetFocus(Window);
}

void TSheetPreview::Close() {
  // The owner comes back before the preview goes, so that it gets the focus.
  if (Owner != nullptr)
    EnableWindow(Owner, TRUE);
  DestroyWindow(Window);
}

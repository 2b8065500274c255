#include "SheetPrinting.h"

#include <commdlg.h>

#include "GdiCanvas.h"
#include "LaterLibrary.h"
#include "SheetPreview.h"
#include "Texts.h"
#include "WideText.h"

namespace {

void ShowError(HWND owner, const std::wstring &text) {
  MessageBoxW(owner, text.c_str(), Wide(Tr("Tisk výpočtu")).c_str(), MB_OK | MB_ICONERROR);
}

// The print dialog's printer settings and device context, freed with it.
class TPrintDialog {
public:
  explicit TPrintDialog(HWND owner) {
    Dialog.lStructSize = sizeof Dialog;
    Dialog.hwndOwner = owner;
    Dialog.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_NOCURRENTPAGE |
                   PD_USEDEVMODECOPIESANDCOLLATE;
    Dialog.nStartPage = START_PAGE_GENERAL;
  }
  ~TPrintDialog() {
    if (Dialog.hDC)
      DeleteDC(Dialog.hDC);
    GlobalFree(Dialog.hDevMode);
    GlobalFree(Dialog.hDevNames);
  }
  TPrintDialog(const TPrintDialog &) = delete;
  TPrintDialog &operator=(const TPrintDialog &) = delete;

  // True when the user chose to print.
  bool Ask() {
    const auto ask = LaterLibraryFunction<decltype(PrintDlgExW)>(L"comdlg32.dll", "PrintDlgExW");
    return ask && ask(&Dialog) == S_OK && Dialog.dwResultAction == PD_RESULT_PRINT &&
           Dialog.hDC != nullptr;
  }
  HDC Dc() const { return Dialog.hDC; }
  HGLOBAL DeviceMode() const { return Dialog.hDevMode; }

private:
  PRINTDLGEXW Dialog{};
};

// The sheet on the printer, page by page, each on A4 turned as the page
// lies: the paper is set before each page is begun, so every page gets a
// canvas of its own.
class TPrinterPages final : public ICanvas {
public:
  TPrinterPages(HDC dc, DEVMODEW *mode) : Dc(dc), Mode(mode) {}

  void NewPage(double width, double height) override {
    Canvas.reset(); // ends the page before
    if (Mode != nullptr) {
      Mode->dmFields |= DM_PAPERSIZE | DM_ORIENTATION;
      Mode->dmPaperSize = DMPAPER_A4;
      Mode->dmOrientation = width > height ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
      ResetDCW(Dc, Mode);
    }
    // The layout places everything on the whole paper; the device's origin
    // is the corner of its printable part.
    SetViewportOrgEx(Dc, -GetDeviceCaps(Dc, PHYSICALOFFSETX), -GetDeviceCaps(Dc, PHYSICALOFFSETY),
                     nullptr);
    Canvas.emplace(Dc, GetDeviceCaps(Dc, LOGPIXELSX) / 96.0, TGdiCanvas::TDevice::Printer);
    Canvas->NewPage(width, height);
  }
  void Text(const TGlyphRun &run, TPoint origin, TColour colour, bool upwards) override {
    Canvas->Text(run, origin, colour, upwards);
  }
  void Line(TPoint from, TPoint to, const TPen &pen) override { Canvas->Line(from, to, pen); }
  void Polyline(const std::vector<TPoint> &points, const TPen &pen) override {
    Canvas->Polyline(points, pen);
  }
  void Frame(const TRect &rect, const TPen &pen) override { Canvas->Frame(rect, pen); }
  void Fill(const TRect &rect, TColour colour) override { Canvas->Fill(rect, colour); }
  void FillCircle(TPoint centre, double radius, TColour colour) override {
    Canvas->FillCircle(centre, radius, colour);
  }
  void Clip(const TRect &rect) override { Canvas->Clip(rect); }
  void EndClip() override { Canvas->EndClip(); }
  // Ends the last page.
  void Finish() { Canvas.reset(); }

private:
  HDC Dc;
  DEVMODEW *Mode;
  std::optional<TGdiCanvas> Canvas;
};

// Holds the printer settings locked while it lives.
class TLockedDeviceMode {
public:
  explicit TLockedDeviceMode(HGLOBAL handle)
      : Handle(handle), Mode(handle ? static_cast<DEVMODEW *>(GlobalLock(handle)) : nullptr) {}
  ~TLockedDeviceMode() {
    if (Mode != nullptr)
      GlobalUnlock(Handle);
  }
  TLockedDeviceMode(const TLockedDeviceMode &) = delete;
  TLockedDeviceMode &operator=(const TLockedDeviceMode &) = delete;
  DEVMODEW *Get() const { return Mode; }

private:
  HGLOBAL Handle;
  DEVMODEW *Mode;
};

bool PrintOn(HDC dc, HGLOBAL deviceMode, const TSheetPages &pages,
             const std::wstring &documentName) {
  DOCINFOW document{};
  document.cbSize = sizeof document;
  document.lpszDocName = documentName.c_str();
  if (StartDocW(dc, &document) <= 0)
    return false;
  const TLockedDeviceMode mode(deviceMode);
  TPrinterPages printer(dc, mode.Get());
  pages.DrawAll(printer);
  printer.Finish();
  return EndDoc(dc) > 0;
}

} // namespace

bool PrintSheetPages(HWND owner, const TSheetPages &pages, const std::wstring &documentName) {
  TPrintDialog dialog(owner);
  if (!dialog.Ask())
    return false;
  if (!PrintOn(dialog.Dc(), dialog.DeviceMode(), pages, documentName)) {
    ShowError(owner, Wide(Tr("Tisk se nezdařil: tiskárnu nelze použít.")));
    return false;
  }
  return true;
}

bool PrintRunSheet(HWND owner, const TSheetJob &job) {
  return PrintSheetPages(owner, TSheetPages(job.Run, job.Result, job.Stamp),
                         Wide(job.DocumentName));
}

void ShowSheetPreview(HWND owner, const TSheetJob &job) {
  TSheetPreview(owner, TSheetPages(job.Run, job.Result, job.Stamp), Wide(job.DocumentName)).Run();
}

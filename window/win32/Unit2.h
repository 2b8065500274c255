#pragma once

#include <windows.h>

#include <commctrl.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "FormBinding.h"
#include "GdiObject.h"
#include "Layout.h"

// The calculator's window on Windows controls: inputs, the "výpočet" button
// and the result labels. The window procedure hands each message to a small
// handler; the logic behind the handlers is the calculate command's.
class TForm1 : private TFormControls {
public:
  // calculation is the calculate command; tests may put another in its place.
  explicit TForm1(TCalculation calculation = RunCalculation);
  ~TForm1();
  TForm1(const TForm1 &) = delete;
  TForm1 &operator=(const TForm1 &) = delete;

  // Shows the window with the focus in Edit1.
  void Show(int showCommand);
  HWND Handle() const { return Window; }
  // A control by its name, as in the form's layout (nullptr if there is none).
  HWND Control(std::string_view name) const;
  // Gives a keyboard message to the form's dialog keys (Tab, Escape, Enter)
  // first; returns whether they took it.
  bool TakeDialogKey(MSG &message);

  // Runs the calculate command on the controls' texts.
  void Button1Click();
  // Switches the nominal size list for a pipe type text: the edited text, or
  // the item just picked, which the box shows only after the notification.
  void ComboBox2Change(const std::string &type);

private:
  // The controls' texts, as the calculate command's routines see them.
  std::string Text(std::string_view control) const override;
  void SetText(std::string_view control, const std::string &text) override;

  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);

  void OnCreate(HWND window);
  void OnCommand(int id, UINT code, HWND control);
  void OnCancel();
  LRESULT OnNotify(const NMHDR &header);
  LRESULT OnButtonDraw(const NMCUSTOMDRAW &draw);
  LRESULT OnColorStatic(HDC dc, HWND control);
  void OnActivate(bool active);
  void OnDpiChanged(UINT dpi, const RECT &suggested);

  void CreateControls();
  // Places every control and makes the fonts for a monitor's dpi.
  void ApplyLayout(UINT dpi);
  void FitLabel(HWND label);
  int Scaled(int pixels) const;

  HWND Window = nullptr;
  UINT Dpi = USER_DEFAULT_SCREEN_DPI;
  std::array<TFont, kFontKeys> Fonts;
  std::vector<HWND> Controls; // in the layout's order
  HWND FocusBeforeDeactivation = nullptr;
  TCalculation Calculation;
};

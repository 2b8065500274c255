#pragma once

#include <windows.h>

#include <string_view>
#include <vector>

// A dialog box's template made in memory, in dialog units, for
// DialogBoxIndirectParamW: the dialogs are real dialogs, with the dialog
// manager's keys, focus and font, without a resource script.
class TDialogTemplate {
public:
  TDialogTemplate(std::wstring_view title, short width, short height);

  // The predefined classes by their atoms.
  static constexpr WORD Button = 0x80, Edit = 0x81, Static = 0x82;

  void Add(WORD atom, std::wstring_view text, WORD id, DWORD style, short x, short y, short width,
           short height);
  void Add(std::wstring_view className, std::wstring_view text, WORD id, DWORD style, short x,
           short y, short width, short height);
  // "OK" (the default) and "Zrušit" side by side, ending at right.
  void AddOkCancel(short right, short y);

  const DLGTEMPLATE *Get() const { return reinterpret_cast<const DLGTEMPLATE *>(Words.data()); }

private:
  void Text(std::wstring_view text);
  void Align();
  void Header(DWORD style, short x, short y, short width, short height, WORD id);

  std::vector<WORD> Words;
};

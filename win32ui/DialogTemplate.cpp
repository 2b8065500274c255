#include "DialogTemplate.h"

namespace {

constexpr std::size_t kItemCount = 4; // the word of DLGTEMPLATE's cdit

void PutLong(std::vector<WORD> &words, DWORD value) {
  words.push_back(LOWORD(value));
  words.push_back(HIWORD(value));
}

} // namespace

TDialogTemplate::TDialogTemplate(std::wstring_view title, short width, short height) {
  PutLong(Words, DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU);
  PutLong(Words, 0);
  Words.push_back(0); // items, counted as they come
  for (const short value : {short{0}, short{0}, width, height})
    Words.push_back(static_cast<WORD>(value));
  Words.push_back(0); // no menu
  Words.push_back(0); // the dialog class
  Text(title);
  Words.push_back(8);
  Text(L"MS Shell Dlg 2");
}

void TDialogTemplate::Text(std::wstring_view text) {
  Words.insert(Words.end(), text.begin(), text.end());
  Words.push_back(0);
}

// Each item starts on a DWORD.
void TDialogTemplate::Align() {
  if (Words.size() % 2)
    Words.push_back(0);
}

void TDialogTemplate::Header(DWORD style, short x, short y, short width, short height, WORD id) {
  Align();
  PutLong(Words, style | WS_CHILD | WS_VISIBLE);
  PutLong(Words, 0);
  for (const short value : {x, y, width, height})
    Words.push_back(static_cast<WORD>(value));
  Words.push_back(id);
  ++Words[kItemCount];
}

void TDialogTemplate::Add(WORD atom, std::wstring_view text, WORD id, DWORD style, short x, short y,
                          short width, short height) {
  Header(style, x, y, width, height, id);
  Words.push_back(0xFFFF);
  Words.push_back(atom);
  Text(text);
  Words.push_back(0); // no creation data
}

void TDialogTemplate::AddOkCancel(short right, short y) {
  Add(Button, L"OK", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, static_cast<short>(right - 104), y, 50,
      14);
  Add(Button, L"Zrušit", IDCANCEL, WS_TABSTOP | BS_PUSHBUTTON, static_cast<short>(right - 50), y,
      50, 14);
}

void TDialogTemplate::Add(std::wstring_view className, std::wstring_view text, WORD id, DWORD style,
                          short x, short y, short width, short height) {
  Header(style, x, y, width, height, id);
  Text(className);
  Text(text);
  Words.push_back(0);
}

// The design window's menu bar, tool bar and keys, made from the
// application's command list, and the commands' states and texts as the
// application has them.

#include "DesignFrame.h"

#include <commctrl.h>

#include <string_view>
#include <utility>
#include <vector>

#include "CommandIds.h"
#include "WideText.h"

namespace {

// A command's text on a menu, its first key after a tab.
std::wstring MenuText(std::string_view text, TCommand command) {
  const TShortcut &key = CommandInfo(command).Shortcuts[0];
  return Wide(std::string(text) +
              (key.Key == TKey::None ? std::string() : "\t" + ShortcutWords(key)));
}

WORD VirtualKey(const TShortcut &shortcut) {
  switch (shortcut.Key) {
  case TKey::Letter:
    return static_cast<WORD>(shortcut.Letter);
  case TKey::Insert:
    return VK_INSERT;
  case TKey::Delete:
    return VK_DELETE;
  case TKey::Up:
    return VK_UP;
  case TKey::Down:
    return VK_DOWN;
  case TKey::Tab:
    return VK_TAB;
  case TKey::PageUp:
    return VK_PRIOR;
  case TKey::PageDown:
    return VK_NEXT;
  case TKey::F1:
    return VK_F1;
  case TKey::None:
    break;
  }
  return 0;
}

// The system's standard tool bar pictures for the commands' icon names; a
// button shows its command's tool text as its tip, and beside its picture
// where the picture alone does not say what the button does to a section
// (the bin beside "Vložit úsek"), or in its place where it has none.
struct TPicture {
  int Index = I_IMAGENONE;
  bool IsTextShown = true;
};

TPicture StandardPicture(std::string_view icon) {
  static const std::pair<std::string_view, TPicture> kPictures[] = {
      {"document-new", {STD_FILENEW, false}},
      {"document-open", {STD_FILEOPEN, false}},
      {"document-save", {STD_FILESAVE, false}},
      {"document-print", {STD_PRINT, false}},
      {"document-print-preview", {STD_PRINTPRE, false}},
      {"edit-undo", {STD_UNDO, false}},
      {"edit-redo", {STD_REDOW, false}},
      {"edit-cut", {STD_CUT, false}},
      {"edit-copy", {STD_COPY, false}},
      {"edit-paste", {STD_PASTE, false}},
      {"list-remove", {STD_DELETE, true}}};
  for (const auto &[name, picture] : kPictures)
    if (name == icon)
      return picture;
  return {};
}

// A part of the status line as it stands.
std::wstring StatusText(HWND status, int part) {
  const std::size_t length = LOWORD(SendMessageW(status, SB_GETTEXTLENGTHW, part, 0));
  std::wstring text(length + 1, L'\0');
  SendMessageW(status, SB_GETTEXTW, part, reinterpret_cast<LPARAM>(text.data()));
  text.resize(length);
  return text;
}

} // namespace

void TDesignFrame::CreateMenuBar() {
  const HMENU bar = CreateMenu();
  for (const TMenu &menu : DesignMenus()) {
    const HMENU popup = CreatePopupMenu();
    for (const TMenuItem &item : menu.Items)
      if (item.Kind == TMenuItem::Separator) {
        AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
      } else if (item.Kind == TMenuItem::RecentFiles) {
        RecentMenu = CreatePopupMenu();
        AppendMenuW(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(RecentMenu),
                    Wide(RecentFilesMenuText()).c_str());
      } else {
        AppendMenuW(popup, MF_STRING, static_cast<UINT_PTR>(CommandId(item.Id)),
                    MenuText(CommandMenuText(item.Id), item.Id).c_str());
      }
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), Wide(MenuTitle(menu)).c_str());
  }
  SetMenu(Window, bar);
  std::vector<ACCEL> keys;
  for (int i = 0; i < CommandCount; ++i) {
    const auto command = static_cast<TCommand>(i);
    for (const TShortcut &shortcut : CommandInfo(command).Shortcuts)
      if (shortcut.Key != TKey::None)
        keys.push_back({static_cast<BYTE>(FVIRTKEY | (shortcut.Ctrl ? FCONTROL : 0) |
                                          (shortcut.Shift ? FSHIFT : 0)),
                        VirtualKey(shortcut), static_cast<WORD>(CommandId(command))});
  }
  Keys = CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size()));
}

// The standard pictures come in 16 and 24 pixels: the nearer to 16 at the
// window's dpi.
void TDesignFrame::CreateToolBar() {
  ToolBar = CreateWindowExW(0, TOOLBARCLASSNAMEW, L"",
                            WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | TBSTYLE_LIST |
                                CCS_TOP,
                            0, 0, 0, 0, Window, nullptr, GetModuleHandleW(nullptr), nullptr);
  SendMessageW(ToolBar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  SendMessageW(ToolBar, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_MIXEDBUTTONS);
  SendMessageW(ToolBar, TB_LOADIMAGES, Scaled(16) >= 20 ? IDB_STD_LARGE_COLOR : IDB_STD_SMALL_COLOR,
               reinterpret_cast<LPARAM>(HINST_COMMCTRL));
  for (const TMenuItem &button : DesignToolBar()) {
    TBBUTTON item{};
    const std::wstring text = Wide(CommandToolText(button.Id));
    if (button.Kind == TMenuItem::Separator) {
      item.fsStyle = BTNS_SEP;
    } else {
      const TPicture picture = StandardPicture(CommandInfo(button.Id).Icon);
      item.iBitmap = picture.Index;
      item.idCommand = CommandId(button.Id);
      item.fsState = TBSTATE_ENABLED;
      item.fsStyle = BTNS_BUTTON | BTNS_AUTOSIZE | (picture.IsTextShown ? BTNS_SHOWTEXT : 0);
      item.iString = reinterpret_cast<INT_PTR>(text.c_str());
    }
    SendMessageW(ToolBar, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&item));
  }
  SendMessageW(ToolBar, TB_AUTOSIZE, 0, 0);
}

void TDesignFrame::ShowRecentFiles() {
  while (GetMenuItemCount(RecentMenu) > 0)
    DeleteMenu(RecentMenu, 0, MF_BYPOSITION);
  const std::vector<std::string> &files = Application->Recent().Files();
  for (std::size_t i = 0; i < files.size(); ++i)
    AppendMenuW(RecentMenu, MF_STRING, FirstRecentFileId + static_cast<UINT_PTR>(i),
                Wide(RecentFileItemText(i, files[i]) + "\t" + files[i]).c_str());
  if (files.empty())
    AppendMenuW(RecentMenu, MF_STRING | MF_GRAYED, 0, Wide(NoRecentFilesText()).c_str());
}

// The grid's menu in the application's order, each command enabled and
// named as in the menu bar.
void TDesignFrame::ShowGridMenu(POINT at) {
  const HMENU menu = CreatePopupMenu();
  for (const TMenuItem &item : GridMenu()) {
    if (item.Kind == TMenuItem::Separator) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    const TCommandState state = Application->State(item.Id);
    AppendMenuW(menu, MF_STRING | (state.IsEnabled ? MF_ENABLED : MF_GRAYED),
                static_cast<UINT_PTR>(CommandId(item.Id)), MenuText(state.Text, item.Id).c_str());
  }
  const int id =
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, Window, nullptr);
  DestroyMenu(menu);
  if (const std::optional<TCommand> command = CommandOfId(id))
    Application->Run(*command);
}

// Every command's item and button enabled, named and marked as the
// application has them: the undo and redo items name the step they take
// back or again, the chosen languages have their mark.
void TDesignFrame::ShowCommands() {
  const HMENU menu = GetMenu(Window);
  for (int i = 0; i < CommandCount; ++i) {
    const auto command = static_cast<TCommand>(i);
    const TCommandState state = Application->State(command);
    const int id = CommandId(command);
    ModifyMenuW(menu, static_cast<UINT>(id),
                MF_BYCOMMAND | MF_STRING | (state.IsEnabled ? MF_ENABLED : MF_GRAYED) |
                    (state.IsChosen ? MF_CHECKED : MF_UNCHECKED),
                static_cast<UINT_PTR>(id), MenuText(state.Text, command).c_str());
    SendMessageW(ToolBar, TB_ENABLEBUTTON, static_cast<WPARAM>(id), state.IsEnabled);
  }
}

void TDesignFrame::StateChanged() {
  if (!IsCreated)
    return;
  // The title and the verdict are set, and drawn again, only when they
  // change, not at every edit.
  if (const std::string title = Application->Title(); ControlText(Window) != title)
    SetControlText(Window, title);
  if (const std::wstring verdict = Wide(Application->Verdict()); StatusText(Status, 1) != verdict)
    SendMessageW(Status, SB_SETTEXTW, 1, reinterpret_cast<LPARAM>(verdict.c_str()));
  ShowCommands();
}

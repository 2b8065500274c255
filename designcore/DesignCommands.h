#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The design window's commands, written once for every skin: each with its
// text, keys and picture; the menus, the tool bar and the grid's context
// menu that place them. A skin maps them onto its own menus and keys and
// asks the application (TDesignApp) for their states.
enum class TCommand {
  New,
  Open,
  Import,
  Save,
  SaveAs,
  Print,
  Preview,
  ExportPdf,
  Quit,
  Undo,
  Redo,
  Cut,
  Copy,
  Paste,
  SelectAll,
  Insert,
  Duplicate,
  Remove,
  MoveUp,
  MoveDown,
  Fittings,
  Outlets,
  FittingK,
  OutletKinds,
  ResetWidths,
  NextTab,
  PreviousTab,
  Manual,
  CsvTemplate,
  About,
  // The windows' language, and the sheets': each a choice of its group.
  LanguageOfUser,
  LanguageCzech,
  LanguagePolish,
  LanguageEnglish,
  SheetInWindowLanguage,
  SheetInCzech,
  SheetInPolish,
  SheetInEnglish,
};

inline constexpr int CommandCount = static_cast<int>(TCommand::SheetInEnglish) + 1;

// The keys a command may have, as a skin names them in its own terms.
enum class TKey { None, Letter, Insert, Delete, Up, Down, Tab, PageUp, PageDown, F1 };

struct TShortcut {
  TKey Key = TKey::None;
  char Letter = 0; // 'A' to 'Z' for TKey::Letter
  bool Ctrl = false, Shift = false;

  bool operator==(const TShortcut &) const = default;
};

struct TCommandInfo {
  TCommand Command;
  std::string_view Text;                // as a menu shows it: "&" before the access key
  std::array<TShortcut, 2> Shortcuts{}; // the first is the one a menu shows
  std::string_view Icon;                // a freedesktop icon name; empty for none
  std::string_view ToolText;            // the tool bar's text and tip; empty: not in it
};

const TCommandInfo &CommandInfo(TCommand command);

// "Ctrl+Shift+S", as a menu shows it beside a command.
std::string ShortcutWords(const TShortcut &shortcut);

// A menu's or the tool bar's place: a command, a line between groups, or
// the submenu of the recent files.
struct TMenuItem {
  enum TKind { Command, Separator, RecentFiles };
  TKind Kind = Command;
  TCommand Id = TCommand::New;
};

struct TMenu {
  std::string_view Text; // "&Soubor"
  std::vector<TMenuItem> Items;
};

// The menu bar, in order.
const std::vector<TMenu> &DesignMenus();
// The texts as the window shows them, from the texts catalogue.
std::string_view MenuTitle(const TMenu &menu);
std::string_view CommandMenuText(TCommand command);
std::string_view CommandToolText(TCommand command);
// The tool bar's buttons; a separator between groups.
const std::vector<TMenuItem> &DesignToolBar();
// The context menu of the grid of sections.
const std::vector<TMenuItem> &GridMenu();

// The recent files' submenu: "Na&posledy otevřené"; "(žádné)" for no file.
std::string_view RecentFilesMenuText();
std::string_view NoRecentFilesText();
// The recent file's item: "&1 trasa.json".
std::string RecentFileItemText(std::size_t index, const std::string &path);

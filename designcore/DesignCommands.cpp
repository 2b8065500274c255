#include "DesignCommands.h"

#include "DesignPlatform.h"
#include "Texts.h"

namespace {

constexpr TShortcut Ctrl(char letter) { return {TKey::Letter, letter, true, false}; }
constexpr TShortcut CtrlShift(char letter) { return {TKey::Letter, letter, true, true}; }
constexpr TShortcut Ctrl(TKey key) { return {key, 0, true, false}; }
constexpr TShortcut CtrlShift(TKey key) { return {key, 0, true, true}; }

using C = TCommand;

// In the order of TCommand. Access keys are unique within each menu; Save
// As has its keys on every desktop, not only where the desktop names some.
const std::array<TCommandInfo, CommandCount> kCommands = {{
    {C::New, TrNoop("&Nová trasa"), {Ctrl('N')}, "document-new", TrNoop("Nová trasa")},
    {C::Open, TrNoop("&Otevřít…"), {Ctrl('O')}, "document-open", TrNoop("Otevřít")},
    {C::Import, TrNoop("&Importovat úseky z CSV…"), {}, "", ""},
    {C::Save, TrNoop("&Uložit"), {Ctrl('S')}, "document-save", TrNoop("Uložit")},
    {C::SaveAs, TrNoop("Uložit &jako…"), {CtrlShift('S')}, "", ""},
    {C::Print, TrNoop("&Tisk…"), {Ctrl('P')}, "document-print", TrNoop("Tisk")},
    {C::Preview, TrNoop("Ná&hled tisku…"), {}, "document-print-preview", ""},
    {C::ExportPdf, TrNoop("&Exportovat PDF…"), {}, "", ""},
    {C::Quit, TrNoop("&Konec"), {Ctrl('Q')}, "", ""},
    {C::Undo, TrNoop("&Zpět"), {Ctrl('Z')}, "edit-undo", TrNoop("Zpět")},
    {C::Redo, TrNoop("Z&novu"), {Ctrl('Y'), CtrlShift('Z')}, "edit-redo", TrNoop("Znovu")},
    {C::Cut, TrNoop("Vyj&mout"), {Ctrl('X')}, "edit-cut", ""},
    {C::Copy, TrNoop("&Kopírovat"), {Ctrl('C')}, "edit-copy", ""},
    {C::Paste, TrNoop("V&ložit"), {Ctrl('V')}, "edit-paste", ""},
    {C::SelectAll, TrNoop("Vy&brat vše"), {Ctrl('A')}, "", ""},
    {C::Insert, TrNoop("&Vložit úsek"), {Ctrl(TKey::Insert)}, "list-add", TrNoop("Vložit úsek")},
    {C::Duplicate, TrNoop("D&uplikovat úsek s větvemi"), {Ctrl('D')}, "", ""},
    {C::Remove,
     TrNoop("&Odstranit úsek"),
     {Ctrl(TKey::Delete)},
     "list-remove",
     TrNoop("Odstranit úsek")},
    // Keys no editor uses: Alt+Down and Alt+Up open the lists.
    {C::MoveUp, TrNoop("Posunout úsek n&ahoru"), {CtrlShift(TKey::Up)}, "go-up", TrNoop("Nahoru")},
    {C::MoveDown,
     TrNoop("Posunout úsek &dolů"),
     {CtrlShift(TKey::Down)},
     "go-down",
     TrNoop("Dolů")},
    {C::Fittings, TrNoop("&Tvarovky úseku…"), {Ctrl('T')}, "", TrNoop("Tvarovky…")},
    {C::Outlets, TrNoop("Výtok&y úseku…"), {}, "", ""},
    {C::FittingK, TrNoop("&Součinitele tvarovek…"), {}, "", ""},
    {C::OutletKinds, TrNoop("D&ruhy výtoků…"), {}, "", ""},
    {C::ResetWidths, TrNoop("Výchozí ší&řky sloupců"), {}, "", ""},
    // The tabs change wherever the focus is, and no key reaches a cell.
    {C::NextTab, TrNoop("Další karta"), {Ctrl(TKey::Tab), Ctrl(TKey::PageDown)}, "", ""},
    {C::PreviousTab, TrNoop("Předchozí karta"), {CtrlShift(TKey::Tab), Ctrl(TKey::PageUp)}, "", ""},
    {C::Manual, TrNoop("&Návod"), {{TKey::F1, 0, false, false}}, "help-contents", ""},
    {C::CsvTemplate, TrNoop("Uložit šablonu &CSV…"), {}, "", ""},
    {C::About, TrNoop("&O programu"), {}, "", ""},
    // Each language by its own name, so that whoever reads none of the
    // others still finds theirs.
    {C::LanguageOfUser, TrNoop("Podle s&ystému"), {}, "", ""},
    {C::LanguageCzech, TrNoop("&Čeština"), {}, "", ""},
    {C::LanguagePolish, TrNoop("&Polski"), {}, "", ""},
    {C::LanguageEnglish, TrNoop("&English"), {}, "", ""},
    {C::SheetInWindowLanguage, TrNoop("Výpočtový list v jazyce &okna"), {}, "", ""},
    {C::SheetInCzech, TrNoop("Výpočtový list če&sky"), {}, "", ""},
    {C::SheetInPolish, TrNoop("Výpočtový list po&lsky"), {}, "", ""},
    {C::SheetInEnglish, TrNoop("Výpočtový list &anglicky"), {}, "", ""},
}};

TMenuItem Item(TCommand command) { return {TMenuItem::Command, command}; }
constexpr TMenuItem kLine{TMenuItem::Separator, TCommand::New};

std::string_view KeyName(TKey key) {
  switch (key) {
  case TKey::Insert:
    return "Insert";
  case TKey::Delete:
    return "Delete";
  case TKey::Up:
    return Tr("Nahoru");
  case TKey::Down:
    return Tr("Dolů");
  case TKey::Tab:
    return "Tab";
  case TKey::PageUp:
    return "PgUp";
  case TKey::PageDown:
    return "PgDown";
  case TKey::F1:
    return "F1";
  case TKey::Letter:
  case TKey::None:
    break;
  }
  return {};
}

} // namespace

const TCommandInfo &CommandInfo(TCommand command) {
  return kCommands[static_cast<std::size_t>(command)];
}

std::string ShortcutWords(const TShortcut &shortcut) {
  if (shortcut.Key == TKey::None)
    return {};
  std::string words = shortcut.Ctrl ? "Ctrl+" : "";
  words += shortcut.Shift ? "Shift+" : "";
  if (shortcut.Key == TKey::Letter)
    return words + shortcut.Letter;
  return words + std::string(KeyName(shortcut.Key));
}

const std::vector<TMenu> &DesignMenus() {
  static const std::vector<TMenu> menus = {
      {TrNoop("&Soubor"),
       {Item(C::New),
        Item(C::Open),
        {TMenuItem::RecentFiles, C::New},
        Item(C::Import),
        kLine,
        Item(C::Save),
        Item(C::SaveAs),
        kLine,
        Item(C::Print),
        Item(C::Preview),
        Item(C::ExportPdf),
        kLine,
        Item(C::Quit)}},
      {TrNoop("Úp&ravy"),
       {Item(C::Undo),
        Item(C::Redo),
        kLine,
        Item(C::Cut),
        Item(C::Copy),
        Item(C::Paste),
        Item(C::SelectAll),
        kLine,
        Item(C::Insert),
        Item(C::Duplicate),
        Item(C::Remove),
        Item(C::MoveUp),
        Item(C::MoveDown),
        kLine,
        Item(C::Fittings),
        Item(C::Outlets),
        Item(C::FittingK),
        Item(C::OutletKinds),
        kLine,
        Item(C::ResetWidths)}},
      {TrNoop("&Jazyk"),
       {Item(C::LanguageOfUser), Item(C::LanguageCzech), Item(C::LanguagePolish),
        Item(C::LanguageEnglish), kLine, Item(C::SheetInWindowLanguage), Item(C::SheetInCzech),
        Item(C::SheetInPolish), Item(C::SheetInEnglish)}},
      {TrNoop("&Nápověda"), {Item(C::Manual), Item(C::CsvTemplate), kLine, Item(C::About)}},
  };
  return menus;
}

const std::vector<TMenuItem> &DesignToolBar() {
  static const std::vector<TMenuItem> tools = {
      Item(C::New),    Item(C::Open),     Item(C::Save), Item(C::Print),    kLine,
      Item(C::Undo),   Item(C::Redo),     kLine,         Item(C::Insert),   Item(C::Remove),
      Item(C::MoveUp), Item(C::MoveDown), kLine,         Item(C::Fittings),
  };
  return tools;
}

const std::vector<TMenuItem> &GridMenu() {
  static const std::vector<TMenuItem> items = {
      Item(C::Cut),      Item(C::Copy),      Item(C::Paste),  kLine,
      Item(C::Insert),   Item(C::Duplicate), Item(C::Remove), kLine,
      Item(C::Fittings), Item(C::Outlets),   kLine,           Item(C::SelectAll),
  };
  return items;
}

std::string_view MenuTitle(const TMenu &menu) { return Tr(menu.Text); }

std::string_view CommandMenuText(TCommand command) { return Tr(CommandInfo(command).Text); }

std::string_view CommandToolText(TCommand command) {
  const std::string_view text = CommandInfo(command).ToolText;
  return text.empty() ? text : Tr(text);
}

std::string_view RecentFilesMenuText() { return Tr("Na&posledy otevřené"); }

std::string_view NoRecentFilesText() { return Tr("(žádné)"); }

std::string RecentFileItemText(std::size_t index, const std::string &path) {
  return FormatText("&{0} {1}", {std::to_string(index + 1), Utf8Of(PathOf(path).filename())});
}

// The languages a person chooses for the windows and for the sheets.

#include <optional>

#include "DesignApp.h"
#include "Language.h"

namespace {

bool IsWindowLanguageChoice(TCommand command) {
  return command >= TCommand::LanguageOfUser && command <= TCommand::LanguageEnglish;
}

bool IsSheetLanguageChoice(TCommand command) {
  return command >= TCommand::SheetInWindowLanguage && command <= TCommand::SheetInEnglish;
}

// The language a choice names; none for the user's or the windows' own.
std::optional<TLanguage> ChosenLanguage(TCommand command) {
  switch (command) {
  case TCommand::LanguageCzech:
  case TCommand::SheetInCzech:
    return TLanguage::Czech;
  case TCommand::LanguagePolish:
  case TCommand::SheetInPolish:
    return TLanguage::Polish;
  case TCommand::LanguageEnglish:
  case TCommand::SheetInEnglish:
    return TLanguage::English;
  default:
    return std::nullopt;
  }
}

} // namespace

TLanguage WindowLanguage(const TDesignSettings &settings) {
  return settings.Language.value_or(UserLanguage());
}

TLanguage TDesignApp::SheetLanguage() const {
  return Kept.SheetLanguage.value_or(UiTexts().Language());
}

bool IsLanguageChoice(TCommand command) {
  return IsWindowLanguageChoice(command) || IsSheetLanguageChoice(command);
}

bool TDesignApp::IsChosen(TCommand command) const {
  const std::optional<TLanguage> &chosen =
      IsWindowLanguageChoice(command) ? Kept.Language : Kept.SheetLanguage;
  return chosen == ChosenLanguage(command);
}

// The windows' language applies from the next start: every text on screen
// was drawn in the one the window started with.
void TDesignApp::ChooseLanguage(TCommand command) {
  if (IsWindowLanguageChoice(command))
    Kept.Language = ChosenLanguage(command);
  else
    Kept.SheetLanguage = ChosenLanguage(command);
  StoreSettings();
  if (IsWindowLanguageChoice(command) && WindowLanguage(Kept) != UiTexts().Language())
    Shell.ShowStatus(std::string(Tr("Zvolený jazyk se projeví při příštím spuštění programu.")), 0);
}

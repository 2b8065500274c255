#include "RecoveryOffers.h"

#include <QMessageBox>
#include <QPushButton>

#include "DesignFormat.h"
#include "DesignWindow.h"
#include "Recovery.h"

bool AskToRestore(const TRecoveryOffer &offer) {
  QString text = QStringLiteral("Návrh potrubí nebyl řádně ukončen. Zůstala neuložená trasa "
                                "„%1“ z %2.")
                     .arg(Utf8Text(offer.FileName), Utf8Text(offer.Time));
  QString details;
  for (const std::string &difference : offer.Differences)
    details += QStringLiteral("\n– ") + Utf8Text(difference);
  if (!details.isEmpty())
    text += QStringLiteral("\n\nZměny oproti souboru:") + details;
  QMessageBox box(QMessageBox::Question, QStringLiteral("Návrh potrubí ARVEQ"),
                  text + QStringLiteral("\n\nObnovit ji?"));
  QPushButton *restore = box.addButton(QStringLiteral("Obnovit"), QMessageBox::AcceptRole);
  box.addButton(QStringLiteral("Zahodit"), QMessageBox::DestructiveRole);
  box.setDefaultButton(restore);
  box.exec();
  return box.clickedButton() == restore;
}

std::vector<std::unique_ptr<TDesignWindow>>
RestoreLeftoverRuns(const std::filesystem::path &folder) {
  std::vector<std::unique_ptr<TDesignWindow>> windows;
  for (const TRecoveryOffer &offer : FindRecoveryOffers(folder)) {
    if (!AskToRestore(offer)) {
      DiscardRecoveryCopy(offer);
      continue;
    }
    auto window = std::make_unique<TDesignWindow>();
    window->Restore(offer);
    window->show();
    windows.push_back(std::move(window));
  }
  return windows;
}

#include "RecoveryOffers.h"

#include <QMessageBox>
#include <QPushButton>

#include "DesignFormat.h"
#include "DesignWindow.h"
#include "Recovery.h"

bool AskToRestore(const TRecoveryOffer &offer) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Návrh potrubí ARVEQ"),
                  Utf8Text(RecoveryOfferWords(offer)));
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

#include "RecoveryOffers.h"

#include <QMessageBox>
#include <QPushButton>

#include "DesignFormat.h"
#include "DesignWindow.h"
#include "Recovery.h"

namespace {

// A question before any window shows, with the application's answers.
TAnswer AskAtStart(const TQuestion &question) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Návrh potrubí ARVEQ"),
                  Utf8Text(question.Text));
  std::vector<std::pair<QAbstractButton *, TAnswer>> buttons;
  for (const TAnswerChoice &choice : question.Answers) {
    QPushButton *button = box.addButton(Utf8Text(choice.Text), QMessageBox::AcceptRole);
    buttons.emplace_back(button, choice.Answer);
    if (choice.Answer == question.Default)
      box.setDefaultButton(button);
    if (choice.Answer == question.Escape)
      box.setEscapeButton(button);
  }
  box.exec();
  for (const auto &[button, answer] : buttons)
    if (box.clickedButton() == button)
      return answer;
  return question.Escape;
}

} // namespace

std::vector<std::unique_ptr<TDesignWindow>>
RestoreLeftoverRuns(const std::filesystem::path &folder) {
  std::vector<std::unique_ptr<TDesignWindow>> windows;
  for (const TRecoveryOffer &offer : ChooseRecoveryOffers(AskAtStart, folder)) {
    auto window = std::make_unique<TDesignWindow>();
    window->App().Restore(offer);
    window->show();
    windows.push_back(std::move(window));
  }
  return windows;
}

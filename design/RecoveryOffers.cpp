#include "RecoveryOffers.h"

#include <QMessageBox>
#include <QPushButton>

#include "DesignFormat.h"
#include "DesignWindow.h"
#include "RecoveryStart.h"

TRecoveryAnswer AskAboutCopy(const TRecoveryStart &start) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Návrh potrubí ARVEQ"),
                  Utf8Text(start.Question()));
  const std::vector<TRecoveryChoice> choices = start.Answers();
  std::vector<QPushButton *> buttons;
  buttons.reserve(choices.size());
  for (const TRecoveryChoice &choice : choices)
    buttons.push_back(box.addButton(Utf8Text(choice.Text), QMessageBox::ActionRole));
  box.setDefaultButton(buttons.front());
  box.setEscapeButton(buttons.back());
  box.exec();
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (box.clickedButton() == buttons[i])
      return choices[i].Answer;
  return choices.back().Answer;
}

std::vector<std::unique_ptr<TDesignWindow>>
RestoreLeftoverRuns(const std::filesystem::path &folder) {
  std::vector<std::unique_ptr<TDesignWindow>> windows;
  TRecoveryStart start(folder);
  while (start.HasOffer()) {
    std::optional<TRecoveryOffer> offer = start.Answer(AskAboutCopy(start));
    if (!offer)
      continue;
    auto window = std::make_unique<TDesignWindow>();
    window->Restore(std::move(*offer));
    window->show();
    windows.push_back(std::move(window));
  }
  return windows;
}

#include "RecoveryOffers.h"

#include "DesignWindow.h"
#include "Recovery.h"

std::vector<std::unique_ptr<TDesignWindow>>
RestoreLeftoverRuns(const std::filesystem::path &folder) {
  std::vector<std::unique_ptr<TDesignWindow>> windows;
  const auto ask = [](const TQuestion &question) { return AskInBox(question, nullptr); };
  for (TRecoveryOffer &offer : ChooseRecoveryOffers(ask, folder)) {
    auto window = std::make_unique<TDesignWindow>();
    window->App().Restore(std::move(offer));
    window->show();
    windows.push_back(std::move(window));
  }
  return windows;
}

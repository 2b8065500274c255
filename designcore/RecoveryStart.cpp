#include "RecoveryStart.h"

#include "RecoveryWords.h"
#include "Texts.h"

TRecoveryStart::TRecoveryStart(const std::filesystem::path &folder)
    : Offers(folder.empty() ? std::vector<TRecoveryOffer>() : FindRecoveryOffers(folder)) {}

std::string TRecoveryStart::Question() const { return RecoveryOfferWords(Offer()); }

std::vector<TRecoveryChoice> TRecoveryStart::Answers() const {
  // A damaged copy is kept aside unless asked otherwise: it may still hold
  // what a person can read.
  if (Offer().IsDamaged)
    return {{TRecoveryAnswer::SetAside, std::string(Tr("Odložit"))},
            {TRecoveryAnswer::Discard, std::string(Tr("Zahodit"))},
            {TRecoveryAnswer::Later, std::string(Tr("Později"))}};
  return {{TRecoveryAnswer::Restore, std::string(Tr("Obnovit"))},
          {TRecoveryAnswer::Discard, std::string(Tr("Zahodit"))},
          {TRecoveryAnswer::Later, std::string(Tr("Později"))}};
}

std::optional<TRecoveryOffer> TRecoveryStart::Answer(TRecoveryAnswer answer) {
  TRecoveryOffer &offer = Offers[Next++];
  switch (answer) {
  case TRecoveryAnswer::Restore:
    if (!offer.IsDamaged)
      return std::move(offer);
    break;
  case TRecoveryAnswer::Discard:
    offer.Claim->Discard();
    break;
  case TRecoveryAnswer::SetAside:
    if (offer.IsDamaged)
      offer.Claim->SetAside();
    break;
  case TRecoveryAnswer::Later:
    break;
  }
  offer.Claim->Release();
  return std::nullopt;
}

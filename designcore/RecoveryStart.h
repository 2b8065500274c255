#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Recovery.h"

// What a start does with the copies crashed windows left: each offered in
// turn, as a question with the core's own answers, for a skin or the
// application to ask. Every copy found is held from the start's scan until
// it is answered, so that two starts never offer the same copy.

enum class TRecoveryAnswer {
  Restore,  // into a window: the offer is handed back to be restored
  Discard,  // removed
  Later,    // left for a later start
  SetAside, // a damaged copy, moved into the folder's "damaged" folder
};

struct TRecoveryChoice {
  TRecoveryAnswer Answer;
  std::string Text; // "Obnovit"
};

class TRecoveryStart {
public:
  explicit TRecoveryStart(const std::filesystem::path &folder);
  // The copies not answered yet are left for a later start.
  ~TRecoveryStart() = default;

  // Whether a copy waits for an answer.
  bool HasOffer() const { return Next < Offers.size(); }
  const TRecoveryOffer &Offer() const { return Offers[Next]; }
  // The question of the copy that waits.
  std::string Question() const;
  // Its answers: the first the default, the last "Později", what closing
  // the question answers.
  std::vector<TRecoveryChoice> Answers() const;

  // Answers the copy that waits and goes on to the next. Restore hands the
  // offer back, still held, to be restored (RestoreRecoveryCopy, then
  // TRecoveryKeeper::TakeOver); every other answer is carried out here. A
  // copy that cannot be set aside stays for a later start.
  std::optional<TRecoveryOffer> Answer(TRecoveryAnswer answer);

private:
  std::vector<TRecoveryOffer> Offers;
  std::size_t Next = 0;
};

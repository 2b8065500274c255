#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "Calculate.h"

// An input that the calculate command emptied (it was not readable, or no
// catalogue size) or moved to a bound (it was out of range).
struct TCorrection {
  const char *Input;   // as a batch member and an option: "r", "q", "v", "size"
  const char *Caption; // as the window captions it: "R", "Q", "v", "d"
  std::string Given, Now;
};

// The corrections of one run, in the order r, q, v, size. Kept from run to
// run, so that a batch reuses its texts.
class TCorrections {
public:
  // Compares the inputs as given with the texts after the calculate command.
  void Find(const TFormTexts &given, const TFormTexts &corrected);
  const TCorrection *begin() const { return Items.data(); }
  const TCorrection *end() const { return Items.data() + Count; }
  bool empty() const { return Count == 0; }

private:
  std::array<TCorrection, 4> Items;
  std::size_t Count = 0;
};

// Runs the calculate command on the given inputs into texts and finds the
// corrections. With strict, any correction refuses the run: texts then hold
// the inputs as given, cleared results and a message naming each correction
// on the message line. Throws EArithmeticError should the solver fault.
void CalculateChecked(const TFormTexts &given, TFormTexts &texts, TCorrections &corrections,
                      bool strict);

// The message of a refused run: "--strict: r '0.5' would become '1'".
std::string RefusalMessage(const TCorrections &corrections);

// A correction said on standard error: "--q '0' was corrected to '0.01'".
std::string CorrectionNote(const TCorrection &correction);

// Whether CalculateChecked refused the run for a correction.
bool Refused(const TFormTexts &texts);

// For people: "(prázdný)" for an emptied input, else its text.
std::string_view CorrectedText(const TCorrection &correction);

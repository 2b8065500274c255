#include "PseudoTexts.h"

#include <mutex>
#include <set>

namespace {

// Each plain letter that has an accented look-alike in the sheet's fonts.
std::string_view Accented(char c) {
  static constexpr std::string_view kPlain = "acdeinorstuyzACDEINORSTUYZ";
  static constexpr std::string_view kAccented[] = {"á", "č", "ď", "é", "í", "ň", "ó", "ř", "š",
                                                   "ť", "ů", "ý", "ž", "Á", "Č", "Ď", "É", "Í",
                                                   "Ň", "Ó", "Ř", "Š", "Ť", "Ů", "Ý", "Ž"};
  const std::size_t at = kPlain.find(c);
  return at == std::string_view::npos ? std::string_view() : kAccented[at];
}

} // namespace

// Kept for the program's life, as a catalogue's texts are; the digits of
// placeholders are no letters.
std::string_view Disguised(std::string_view text) {
  std::string disguised = "[";
  for (const char c : text) {
    const std::string_view accented = Accented(c);
    if (accented.empty())
      disguised += c;
    else
      disguised += accented;
  }
  disguised += ']';
  static std::mutex guard;
  static std::set<std::string, std::less<>> kept;
  const std::lock_guard<std::mutex> lock(guard);
  return *kept.insert(std::move(disguised)).first;
}

const TTexts &PseudoTexts() {
  static constexpr TTexts pseudo{TTexts::TPseudo{}};
  return pseudo;
}

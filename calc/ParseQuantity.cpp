#include "ParseQuantity.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "ExtendedPrecision.h"

namespace {

// Longer texts are invalid rather than read in part.
constexpr std::size_t kMaxLength = 254;

// Digit groups up to this long stay below 2^53 at every step.
constexpr int kExactDigits = 15;
constexpr auto kExactPowers = [] {
  std::array<double, kExactDigits + 1> powers{1};
  for (int i = 1; i <= kExactDigits; ++i)
    powers[i] = powers[i - 1] * 10;
  return powers;
}();

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSeparator(char c) { return c == ' ' || c == ',' || c == '.' || c == '/'; }

// Walks the text once, left to right.
class TScanner {
public:
  explicit TScanner(std::string_view text) : Text(text) {}

  void SkipBlanks() {
    while (Pos < Text.size() && Text[Pos] == ' ')
      ++Pos;
  }

  // Reads a digit group into acc, which starts at 0, each digit as
  // acc*10 + code - 48 in extended precision and stored as a double; the
  // divisor, from 1, is multiplied by 10 the same way. Returns the digit count.
  int ReadDigits(double &acc, double *divisor = nullptr) {
    const std::size_t start = Pos;
    while (Pos < Text.size() && IsDigit(Text[Pos]))
      ++Pos;
    const int count = static_cast<int>(Pos - start);
    if (count <= kExactDigits) {
      // Every step is exact below 2^53, so integer arithmetic gives the same.
      std::uint64_t value = 0;
      for (std::size_t i = start; i < Pos; ++i)
        value = value * 10 + static_cast<std::uint64_t>(Text[i] - '0');
      acc = static_cast<double>(value);
      if (divisor)
        *divisor = kExactPowers[count];
      return count;
    }
    for (std::size_t i = start; i < Pos; ++i) {
      acc = static_cast<double>(static_cast<long double>(acc) * 10 + Text[i] - 48);
      if (divisor)
        *divisor = static_cast<double>(static_cast<long double>(*divisor) * 10);
    }
    return count;
  }

  // Reads a run of separators: blanks, then at most one comma, point or slash
  // as the run's last character. Returns false when more follows that mark;
  // mark stays a blank when the run has none.
  bool ReadSeparators(char &mark) {
    for (; Pos < Text.size() && IsSeparator(Text[Pos]); ++Pos) {
      if (mark != ' ')
        return false;
      mark = Text[Pos];
    }
    return true;
  }

  bool AtEnd() const { return Pos == Text.size(); }

private:
  std::string_view Text;
  std::size_t Pos = 0;
};

bool HasOnlyNumberCharacters(std::string_view text) {
  for (char c : text)
    if (!IsDigit(c) && !IsSeparator(c))
      return false;
  return true;
}

bool IsDecimalMark(char c) { return c == ',' || c == '.'; }

} // namespace

void ParseQuantity(std::string_view text, double &value, bool &ok) {
  const TExtendedPrecision precision;
  ok = false;
  if (text.empty() || text.size() > kMaxLength || !HasOnlyNumberCharacters(text))
    return;

  double whole = 0, second = 0, third = 0, divisor = 1;
  char firstMark = ' ', secondMark = ' ';
  TScanner scan(text);
  scan.SkipBlanks();
  scan.ReadDigits(whole);
  if (!scan.ReadSeparators(firstMark))
    return;
  const bool hasSecond = scan.ReadDigits(second, &divisor) > 0;
  if (!scan.ReadSeparators(secondMark))
    return;
  const bool hasThird = scan.ReadDigits(third) > 0;
  scan.SkipBlanks();
  if (!scan.AtEnd())
    return;

  if (hasThird) {
    // Mixed number: whole, blanks, numerator, slash, denominator.
    if (firstMark != ' ' || secondMark != '/' || third == 0)
      return;
    value = static_cast<double>(static_cast<long double>(second) / third + whole);
  } else if (hasSecond) {
    if (secondMark != ' ')
      return;
    if (firstMark == '/') {
      if (second == 0)
        return;
      value = static_cast<double>(static_cast<long double>(whole) / second);
    } else if (IsDecimalMark(firstMark)) {
      value = static_cast<double>(static_cast<long double>(second) / divisor + whole);
    } else {
      return; // two digit groups parted by blanks only
    }
  } else {
    if (firstMark != ' ')
      return;
    value = whole;
  }
  ok = true;
}

#include "ParseQuantity.h"

#include <cstddef>

namespace {

// Longer texts are invalid rather than read in part.
constexpr std::size_t kMaxLength = 254;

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

  // Reads a digit group into acc, each digit as acc*10 + code - 48 in
  // extended precision and stored as a double; returns the digit count.
  int ReadDigits(double &acc, double *divisor = nullptr) {
    int count = 0;
    for (; Pos < Text.size() && IsDigit(Text[Pos]); ++Pos, ++count) {
      acc = static_cast<double>(static_cast<long double>(acc) * 10 + Text[Pos] - 48);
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

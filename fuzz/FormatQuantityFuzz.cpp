// FormatQuantity on arbitrary doubles.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Check.h"
#include "FormatQuantity.h"

namespace {

struct TMagnitude {
  const char *Word;
  long double Power;
};
constexpr TMagnitude kMagnitudes[] = {
    {" tys", 1e3L}, {" mln", 1e6L}, {" mld", 1e9L}, {" bln", 1e12L}};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Checks the shape of a positive value's text and returns the value it reads as.
long double ReadBack(std::string text) {
  long double scale = 1;
  for (const TMagnitude &magnitude : kMagnitudes)
    if (text.size() > 4 && text.ends_with(magnitude.Word)) {
      scale = magnitude.Power;
      text.resize(text.size() - 4);
    }
  FUZZ_CHECK(!text.empty() && IsDigit(text.front()) && IsDigit(text.back()));
  int points = 0;
  for (char c : text) {
    FUZZ_CHECK(IsDigit(c) || c == '.');
    points += c == '.';
  }
  FUZZ_CHECK(points <= 1);
  // No leading zero but the one of "0.", no trailing fraction zero.
  FUZZ_CHECK(text[0] != '0' || text.starts_with("0."));
  if (points == 1)
    FUZZ_CHECK(text.back() != '0');

  // At most four significant digits (a carry shows as 1 and zeros).
  std::string digits;
  for (char c : text)
    if (c != '.')
      digits += c;
  const auto first = digits.find_first_not_of('0');
  const auto last = digits.find_last_not_of('0');
  FUZZ_CHECK(first != std::string::npos && last - first < 4);
  return std::strtold(text.c_str(), nullptr) * scale;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size != sizeof(double))
    return -1;
  double x;
  std::memcpy(&x, data, sizeof x);
  const std::string text = FormatQuantity(x);
  if (!(x > 0) || !std::isfinite(x))
    return 0; // it returned, which is all that is asked of these
  // The text rounds to the fourth significant digit, with an exact half and
  // fractions below 0.5001 of its unit dropped; the unit is at most x/999.5.
  const long double error = std::fabs(ReadBack(text) - static_cast<long double>(x));
  FUZZ_CHECK(error <= 0.5002L / 999.5L * x);
  return 0;
}

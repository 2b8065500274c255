#include "Hundredths.h"

#include <cmath>
#include <cstdlib>

std::string Hundredths(double value) {
  const long long hundredths = std::llround(value * 100);
  const long long whole = std::llabs(hundredths) / 100, part = std::llabs(hundredths) % 100;
  std::string text = (hundredths < 0 ? "-" : "") + std::to_string(whole);
  if (part != 0) {
    text += '.' + std::to_string(part / 10);
    if (part % 10 != 0)
      text += std::to_string(part % 10);
  }
  return text;
}

#include "RunNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <system_error>

#include "ParseQuantity.h"

namespace {

// A decimal number in the form strtod reads, with a decimal comma taken for a
// point when the text has no point.
bool ReadDecimal(std::string_view text, double &value) {
  std::string decimal(text);
  if (decimal.find('.') == std::string::npos &&
      std::count(decimal.begin(), decimal.end(), ',') == 1)
    std::replace(decimal.begin(), decimal.end(), ',', '.');
  const char *end = decimal.data() + decimal.size();
  const auto [stop, error] = std::from_chars(decimal.data(), end, value);
  return error == std::errc() && stop == end;
}

} // namespace

std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos)
    return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool ReadRunNumber(std::string_view text, double &value) {
  double read = 0;
  bool ok = false;
  ParseQuantity(text, read, ok);
  if (!ok && !ReadDecimal(TrimBlanks(text), read))
    return false;
  if (!std::isfinite(read))
    return false;
  value = read == 0 ? 0 : read;
  return true;
}

std::string RunNumberText(double value) {
  if (value == 0)
    return "0";
  char text[64];
  const double magnitude = std::fabs(value);
  const bool isPlain = magnitude >= 1e-6 && magnitude < 1e15;
  const char *end = isPlain
                        ? std::to_chars(text, std::end(text), value, std::chars_format::fixed).ptr
                        : std::to_chars(text, std::end(text), value).ptr;
  std::string plain(static_cast<const char *>(text), end);
  double back;
  if (ReadRunNumber(plain, back) && back == value)
    return plain;
  // The calculator's reading of a few decimal texts is one unit off in the
  // last place; it takes no exponent, so this form is read correctly rounded.
  return {text, std::to_chars(text, std::end(text), value, std::chars_format::scientific).ptr};
}

// The shortest texts of doubles: pipecalc's own quick way against
// std::to_chars, on arbitrary doubles and on the same bits moved into the
// range where the quick way serves.

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "Check.h"
#include "JsonText.h"

namespace {

void CheckText(double x) {
  char own[kShortestBound], library[64];
  const std::string_view ownText(own, PutShortest(own, x) - own);
  const std::string_view libraryText(
      library, std::to_chars(library, library + sizeof library, x).ptr - library);
  FUZZ_CHECK(ownText == libraryText);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size != sizeof(std::uint64_t))
    return -1;
  std::uint64_t bits;
  std::memcpy(&bits, data, sizeof bits);
  double x;
  std::memcpy(&x, &bits, sizeof x);
  CheckText(x);
  // The exponent folded into 2^-18 to 2^53, a little beyond the quick way
  // on either side.
  constexpr std::uint64_t kFraction = (std::uint64_t(1) << 52) - 1;
  const std::uint64_t exponent = 1023 - 18 + (bits >> 52) % 72;
  const std::uint64_t served = (bits & kFraction) | exponent << 52;
  std::memcpy(&x, &served, sizeof x);
  CheckText(x);
  return 0;
}

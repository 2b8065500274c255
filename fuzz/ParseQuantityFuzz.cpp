// ParseQuantity on arbitrary bytes.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "Check.h"
#include "ParseQuantity.h"

namespace {

constexpr double kSentinel = -7.25;

bool IsSentinel(double value) { return std::memcmp(&value, &kSentinel, sizeof value) == 0; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::string text(reinterpret_cast<const char *>(data), size);
  double value = kSentinel;
  bool ok = false;
  ParseQuantity(text, value, ok);
  if (ok)
    FUZZ_CHECK(std::isfinite(value) && value >= 0);
  else
    FUZZ_CHECK(IsSentinel(value));
  if (size > 254)
    FUZZ_CHECK(!ok);

  // The comma and the point are the same decimal mark.
  std::string pointed = text;
  std::replace(pointed.begin(), pointed.end(), ',', '.');
  double pointedValue = kSentinel;
  bool pointedOk = false;
  ParseQuantity(pointed, pointedValue, pointedOk);
  FUZZ_CHECK(pointedOk == ok);
  FUZZ_CHECK(ok ? pointedValue == value : IsSentinel(pointedValue));
  return 0;
}

#include "ArithmeticError.h"

#include <cfenv>

namespace {
constexpr int kFaults = FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID;
}

// Testing is cheap, clearing the x87 flags is not; they are rarely set.
void ClearArithmeticFaults() {
  if (std::fetestexcept(kFaults))
    std::feclearexcept(kFaults);
}

void CheckArithmeticFaults() {
  const int raised = std::fetestexcept(kFaults);
  if (raised & FE_DIVBYZERO)
    throw EArithmeticError("Dělení nulou (division by zero)");
  if (raised & FE_OVERFLOW)
    throw EArithmeticError("Přetečení (floating point overflow)");
  if (raised & FE_INVALID)
    throw EArithmeticError("Neplatná operace (invalid floating point operation)");
}

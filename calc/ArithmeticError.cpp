#include "ArithmeticError.h"

#include <cfenv>

namespace {
constexpr int kFaults = FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID;
}

void ClearArithmeticFaults() { std::feclearexcept(kFaults); }

void CheckArithmeticFaults() {
  const int raised = std::fetestexcept(kFaults);
  if (raised & FE_DIVBYZERO)
    throw EArithmeticError("Dělení nulou (division by zero)");
  if (raised & FE_OVERFLOW)
    throw EArithmeticError("Přetečení (floating point overflow)");
  if (raised & FE_INVALID)
    throw EArithmeticError("Neplatná operace (invalid floating point operation)");
}

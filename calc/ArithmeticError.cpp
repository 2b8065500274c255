#include "ArithmeticError.h"

#include <cfenv>
#include <string>

#include "Texts.h"

namespace {
constexpr int kFaults = FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID;
}

// Testing is cheap, clearing the x87 flags is not; they are rarely set.
void ClearArithmeticFaults() {
  if (std::fetestexcept(kFaults))
    std::feclearexcept(kFaults);
}

// A fault is told in the interface's language.
void CheckArithmeticFaults() {
  const int raised = std::fetestexcept(kFaults);
  if (raised & FE_DIVBYZERO)
    throw EArithmeticError(std::string(Tr("Dělení nulou (division by zero)")));
  if (raised & FE_OVERFLOW)
    throw EArithmeticError(std::string(Tr("Přetečení (floating point overflow)")));
  if (raised & FE_INVALID)
    throw EArithmeticError(std::string(Tr("Neplatná operace (invalid floating point operation)")));
}

#include "Friction.h"

#include <cmath>

namespace {

constexpr long double kTwoOverLn10 = 0.86858896380650365530L; // 2 / ln 10

// −2 log10(x)
long double MinusTwoLog10(long double x) { return -kTwoOverLn10 * std::log(x); }

} // namespace

std::string_view FrictionLawName(TFrictionLaw law) {
  return law == TFrictionLaw::Colebrook ? "colebrook" : "catalogue";
}

bool FindFrictionLaw(std::string_view name, TFrictionLaw &law) {
  if (name != "catalogue" && name != "colebrook")
    return false;
  law = name == "colebrook" ? TFrictionLaw::Colebrook : TFrictionLaw::Catalogue;
  return true;
}

// Colebrook–White is solved for x = 1/√λ by Newton's method from Swamee and
// Jain's explicit λ, which lies within 3 % of it. Three steps take x past
// the extended format's last bit over the whole turbulent range (Re 2,320 to
// 10^8, k/d 0 to 0.05: 3e-23 at worst, two steps leave 2e-11). The number of
// steps is fixed, not found by testing a step's size against a tolerance, so
// that a last-bit difference of one system's logarithm can never add or save
// a step and so move a printed digit: λ follows its inputs smoothly.
long double FrictionFactor(long double reynolds, long double relativeRoughness) {
  if (reynolds < LaminarLimit)
    return 64 / reynolds;
  const long double a = relativeRoughness / 3.71L;
  const long double b = 2.51L / reynolds;
  long double x =
      MinusTwoLog10(relativeRoughness / 3.7L + 5.74L / std::exp(0.9L * std::log(reynolds)));
  for (int step = 0; step < 3; ++step) {
    const long double inner = a + b * x;
    const long double f = x - MinusTwoLog10(inner);
    const long double slope = 1 + kTwoOverLn10 * b / inner;
    x -= f / slope;
  }
  return 1 / (x * x);
}

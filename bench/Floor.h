#pragma once

// The floor of a run: the calls of expl, logl and sqrtl that its solver case
// must make, on the same arguments, and nothing else.

#include <cmath>
#include <vector>

#include "FlowState.h"

inline long double Power(long double x, long double k) { return expl(k * logl(x)); }

struct TFloorCall {
  long double Base, Exponent; // a power; Exponent 0 means sqrtl(Base)
};

inline long double FloorValue(const TFloorCall &call) {
  return call.Exponent == 0 ? sqrtl(call.Base) : Power(call.Base, call.Exponent);
}

// The calls of the solver case that the given quantities of a state after a
// successful run select; none after an input error.
inline std::vector<TFloorCall> FloorCalls(const TFlowState &s) {
  const long double d = s.InnerDiameter, Q = s.FlowRate, R = s.PressureDrop;
  const long double C = 1637.05966698816L, K = 6333986.19072648L;
  const long double pi = 3.1415926535897932385L;
  if (s.HasFlowRate + s.HasNominalSize + s.HasPressureDrop + s.HasVelocity != 2)
    return {};
  if (s.HasNominalSize && (s.HasFlowRate || s.HasVelocity))
    return {{Q, 1.852L}, {0.04L * d, -4.8655L}};
  if (s.HasFlowRate && s.HasPressureDrop)
    return {{Q, 1.852L}, {R / (Power(Q, 1.852L) * C), -0.20552872263898879869L}};
  if (s.HasFlowRate && s.HasVelocity)
    return {{4000 * Q / (pi * s.Velocity), 0}, {Q, 1.852L}, {0.04L * d, -4.8655L}};
  if (s.HasNominalSize && s.HasPressureDrop)
    return {{0.04L * d, -4.8655L}, {R / (Power(0.04L * d, -4.8655L) * C), 0.53995680345572354212L}};
  const long double base = 0.00078539816339744830960L * s.Velocity; // R and v
  return {{base, 1.852L}, {R / (Power(base, 1.852L) * C * K), -0.86095566078346965131L}};
}

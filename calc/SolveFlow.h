#pragma once

// The friction law R = C * Q^a * (d/25)^b, R in Pa/m, Q in l/s, d in mm;
// each constant the extended value nearest to the decimal.
inline constexpr long double FrictionCoefficient = 1637.05966698816L; // C
inline constexpr long double FrictionFlowExponent = 1.852L;           // a
inline constexpr long double FrictionDiameterExponent = -4.8655L;     // b

// Completes FlowState from its two given quantities: the missing ones of
// inner diameter, pressure drop, flow rate and velocity, and for a computed
// diameter the catalogue sizes just below and above it.
// Throws EArithmeticError when a computation faults, which only inputs
// outside the calculate command's bounds can cause.
void SolveFlow();

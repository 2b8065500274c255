#pragma once

#include "Friction.h"
#include "Water.h"

// The friction law R = C * Q^a * (d/25)^b, R in Pa/m, Q in l/s, d in mm;
// each constant the extended value nearest to the decimal.
inline constexpr long double FrictionCoefficient = 1637.05966698816L; // C
inline constexpr long double FrictionFlowExponent = 1.852L;           // a
inline constexpr long double FrictionDiameterExponent = -4.8655L;     // b

// The four quantities of a pipe's flow.
struct TFlowQuantities {
  double Diameter = 0;     // d, mm, inner
  double PressureDrop = 0; // R, Pa per metre of pipe
  double FlowRate = 0;     // Q, l/s
  double Velocity = 0;     // v, m/s
};

// Exactly two of the four, given.
struct TFlowGiven {
  bool HasDiameter = false;
  bool HasPressureDrop = false;
  bool HasFlowRate = false;
  bool HasVelocity = false;
  TFlowQuantities Values; // the given ones; the others are not read
};

// What a pipe's wall does to the flow besides its diameter.
struct TPipeWall {
  TFrictionLaw Law = TFrictionLaw::Catalogue;
  double Roughness = 0; // k, mm; the catalogue law has none
};

enum class TFlowOutcome {
  Solved,
  NotAboveZero, // a quotient of the catalogue law was not above 0: all four are 0
  LaminarStep,  // R jumps where the flow turns laminar, and no one d (or Q) gives the R
                // asked: none in the step, or with R and v, one on either side of it
};

struct TFlowResult {
  TFlowQuantities Flow; // the given ones as given, the others computed; all 0 unless Solved
  TFlowOutcome Outcome = TFlowOutcome::Solved;
};

// The two quantities not given, from the two that are, for a pipe of this
// wall carrying this water. Under the catalogue law every case is the
// calculator's to the last bit (the water is not read); each computed value
// is rounded to a double once and later formulas of a case read that double.
// Throws EArithmeticError when a computation faults, which only inputs
// outside the calculator's bounds can cause, and std::invalid_argument
// unless exactly two quantities are given.
TFlowResult SolveFlow(const TPipeWall &wall, const TWater &water, const TFlowGiven &given);

// The velocity, m/s, that SolveFlow gives a flow rate, l/s, in a pipe of an
// inner diameter, mm, under either law: to the bit, without the friction.
double FlowVelocity(double flowRate, double diameter);

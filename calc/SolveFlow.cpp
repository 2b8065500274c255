#include "SolveFlow.h"

#include <cmath>
#include <stdexcept>

#include "ArithmeticError.h"
#include "ExtendedPrecision.h"

namespace {

constexpr long double kPi = 3.1415926535897932385L;

// A result is rounded to a double once, when it is stored.
double Stored(long double x) { return static_cast<double>(x); }

long double Power(long double x, long double k) { return expl(k * logl(x)); }

// v from Q and d, and Q from v and d: the continuity of every law.
long double VelocityOf(double flowRate, long double d) {
  return flowRate / (kPi * d * d / 4) * 1000;
}
long double FlowRateOf(double velocity, long double d) { return kPi * velocity * d * d / 4000; }

// The six cases of the given pair, in the calculator's order.
enum class TCase {
  SizeAndFlow,
  FlowAndDrop,
  FlowAndVelocity,
  SizeAndDrop,
  SizeAndVelocity,
  DropAndVelocity
};

TCase CaseOf(const TFlowGiven &g) {
  const int count = g.HasDiameter + g.HasPressureDrop + g.HasFlowRate + g.HasVelocity;
  if (count != 2)
    throw std::invalid_argument("the solver needs exactly two given quantities");
  if (g.HasFlowRate && g.HasDiameter)
    return TCase::SizeAndFlow;
  if (g.HasFlowRate && g.HasPressureDrop)
    return TCase::FlowAndDrop;
  if (g.HasFlowRate && g.HasVelocity)
    return TCase::FlowAndVelocity;
  if (g.HasDiameter && g.HasPressureDrop)
    return TCase::SizeAndDrop;
  if (g.HasDiameter && g.HasVelocity)
    return TCase::SizeAndVelocity;
  return TCase::DropAndVelocity;
}

// The calculator's law, R = C * Q^1.852 * (d/25)^-4.8655, and its inverse
// forms; every constant is the extended value nearest to the number or
// quotient named.
namespace catalogue {

constexpr long double kFriction = FrictionCoefficient;
constexpr long double kFlowExponent = FrictionFlowExponent;
constexpr long double kDiameterExponent = FrictionDiameterExponent;
constexpr long double kDiameterScale = 0.04L;                               // 1/25
constexpr long double kInverseDiameterExponent = -0.20552872263898879869L;  // -1/4.8655
constexpr long double kInverseFlowExponent = 0.53995680345572354212L;       // 1/1.852
constexpr long double kVelocityDiameterExponent = -0.86095566078346965131L; // -1/1.1615
constexpr long double kDiameterScalePower = 6333986.19072648L;              // K = 25^4.8655
constexpr long double kPiOver4000 = 0.00078539816339744830960L;

long double FrictionLoss(double flowRate, double d) {
  return (Power(flowRate, kFlowExponent) * kFriction) *
         Power(kDiameterScale * d, kDiameterExponent);
}

// The quotient q of cases 2, 4 and 6 passes when, stored as a double, it is
// above 0; a NaN fails too. The power that follows takes q in extended
// precision, which is why q is kept as a long double.
bool Passes(long double q) { return Stored(q) > 0; }

TFlowResult Solve(TCase c, TFlowQuantities s) {
  switch (c) {
  case TCase::SizeAndFlow:
    s.PressureDrop = Stored(FrictionLoss(s.FlowRate, s.Diameter));
    s.Velocity = Stored(VelocityOf(s.FlowRate, s.Diameter));
    break;
  case TCase::FlowAndDrop: {
    const long double q = s.PressureDrop / (Power(s.FlowRate, kFlowExponent) * kFriction);
    if (!Passes(q))
      return {{}, TFlowOutcome::NotAboveZero};
    s.Diameter = Stored(Power(q, kInverseDiameterExponent) * 25);
    s.Velocity = Stored(VelocityOf(s.FlowRate, s.Diameter));
    break;
  }
  case TCase::FlowAndVelocity:
    s.Diameter = Stored(sqrtl((4000 * static_cast<long double>(s.FlowRate)) / (kPi * s.Velocity)));
    s.PressureDrop = Stored(FrictionLoss(s.FlowRate, s.Diameter));
    break;
  case TCase::SizeAndDrop: {
    const long double q =
        s.PressureDrop / (Power(kDiameterScale * s.Diameter, kDiameterExponent) * kFriction);
    if (!Passes(q))
      return {{}, TFlowOutcome::NotAboveZero};
    s.FlowRate = Stored(Power(q, kInverseFlowExponent));
    s.Velocity = Stored(VelocityOf(s.FlowRate, s.Diameter));
    break;
  }
  case TCase::SizeAndVelocity:
    s.FlowRate = Stored(FlowRateOf(s.Velocity, s.Diameter));
    s.PressureDrop = Stored(FrictionLoss(s.FlowRate, s.Diameter));
    break;
  case TCase::DropAndVelocity: {
    const long double q = s.PressureDrop / (Power(kPiOver4000 * s.Velocity, kFlowExponent) *
                                            kFriction * kDiameterScalePower);
    if (!Passes(q))
      return {{}, TFlowOutcome::NotAboveZero};
    s.Diameter = Stored(Power(q, kVelocityDiameterExponent));
    s.FlowRate = Stored(FlowRateOf(s.Velocity, s.Diameter));
    break;
  }
  }
  return {s, TFlowOutcome::Solved};
}

} // namespace catalogue

// Darcy–Weisbach with Colebrook–White: R = λ ρ v² / (2 d), d in metres.
// The inverse cases are solved on each side of the laminar step; a side's
// answer counts only where its own flow is of that side.
namespace colebrook {

struct TFluid {
  long double Density, Viscosity, Roughness; // kg/m³, m²/s, mm
};

long double Reynolds(long double velocity, long double dMm, const TFluid &f) {
  return velocity * dMm / 1000 / f.Viscosity;
}

long double DropAt(long double dMm, long double velocity, const TFluid &f) {
  const long double lambda = FrictionFactor(Reynolds(velocity, dMm, f), f.Roughness / dMm);
  return 1000 * lambda * f.Density * velocity * velocity / (2 * dMm);
}

bool IsLaminar(long double velocity, long double dMm, const TFluid &f) {
  return Reynolds(velocity, dMm, f) < LaminarLimit;
}

// The one answer of the two sides, or none.
bool OneOf(bool laminarHolds, long double laminar, bool turbulentHolds, long double turbulent,
           long double &answer) {
  if (laminarHolds == turbulentHolds)
    return false;
  answer = laminarHolds ? laminar : turbulent;
  return true;
}

// d from Q and R. Turbulent: d⁵ = 8 λ ρ Q² / (π² R), λ at that d; the
// fixed point shrinks an error at least twentyfold a step (λ goes with d^0.25
// at most), so twenty steps from λ = 0.02 end far past the last bit.
bool DiameterOfFlow(long double flowRate, long double drop, const TFluid &f, long double &dMm) {
  const long double q = flowRate / 1000; // m³/s
  const long double laminar = 1000 * sqrtl(sqrtl(128 * f.Density * f.Viscosity * q / (kPi * drop)));
  long double lambda = 0.02L, turbulent = 0;
  for (int step = 0; step < 20; ++step) {
    turbulent = 1000 * Power(8 * lambda * f.Density * q * q / (kPi * kPi * drop), 0.2L);
    lambda = FrictionFactor(Reynolds(VelocityOf(1, turbulent) * flowRate, turbulent, f),
                            f.Roughness / turbulent);
  }
  return OneOf(IsLaminar(VelocityOf(1, laminar) * flowRate, laminar, f), laminar,
               !IsLaminar(VelocityOf(1, turbulent) * flowRate, turbulent, f), turbulent, dMm);
}

// v from d and R, both sides in closed form: turbulent, Re √λ = d s / ν with
// s = √(2 d R / ρ) leaves Colebrook–White explicit in 1/√λ = v / s.
bool VelocityOfDrop(long double dMm, long double drop, const TFluid &f, long double &velocity) {
  const long double d = dMm / 1000;
  const long double s = sqrtl(2 * d * drop / f.Density);
  const long double turbulent = s * -0.86858896380650365530L *
                                logl(f.Roughness / (3.71L * dMm) + 2.51L * f.Viscosity / (d * s));
  const long double laminar = drop * d * d / (32 * f.Density * f.Viscosity);
  return OneOf(IsLaminar(laminar, dMm, f), laminar, !IsLaminar(turbulent, dMm, f), turbulent,
               velocity);
}

// d from v and R. Turbulent: d = λ ρ v² / (2 R), λ at that d, a fixed point
// that shrinks an error at least fourfold a step.
bool DiameterOfVelocity(long double velocity, long double drop, const TFluid &f, long double &dMm) {
  const long double laminar = 1000 * sqrtl(32 * f.Density * f.Viscosity * velocity / drop);
  long double lambda = 0.02L, turbulent = 0;
  for (int step = 0; step < 40; ++step) {
    turbulent = 1000 * lambda * f.Density * velocity * velocity / (2 * drop);
    lambda = FrictionFactor(Reynolds(velocity, turbulent, f), f.Roughness / turbulent);
  }
  return OneOf(IsLaminar(velocity, laminar, f), laminar, !IsLaminar(velocity, turbulent, f),
               turbulent, dMm);
}

TFlowResult Solve(TCase c, TFlowQuantities s, const TFluid &f) {
  long double found = 0;
  switch (c) {
  case TCase::SizeAndFlow:
    s.Velocity = Stored(VelocityOf(s.FlowRate, s.Diameter));
    s.PressureDrop = Stored(DropAt(s.Diameter, s.Velocity, f));
    break;
  case TCase::FlowAndDrop:
    if (!DiameterOfFlow(s.FlowRate, s.PressureDrop, f, found))
      return {{}, TFlowOutcome::LaminarStep};
    s.Diameter = Stored(found);
    s.Velocity = Stored(VelocityOf(s.FlowRate, s.Diameter));
    break;
  case TCase::FlowAndVelocity:
    s.Diameter = Stored(sqrtl((4000 * static_cast<long double>(s.FlowRate)) / (kPi * s.Velocity)));
    s.PressureDrop = Stored(DropAt(s.Diameter, s.Velocity, f));
    break;
  case TCase::SizeAndDrop:
    if (!VelocityOfDrop(s.Diameter, s.PressureDrop, f, found))
      return {{}, TFlowOutcome::LaminarStep};
    s.Velocity = Stored(found);
    s.FlowRate = Stored(FlowRateOf(s.Velocity, s.Diameter));
    break;
  case TCase::SizeAndVelocity:
    s.FlowRate = Stored(FlowRateOf(s.Velocity, s.Diameter));
    s.PressureDrop = Stored(DropAt(s.Diameter, s.Velocity, f));
    break;
  case TCase::DropAndVelocity:
    if (!DiameterOfVelocity(s.Velocity, s.PressureDrop, f, found))
      return {{}, TFlowOutcome::LaminarStep};
    s.Diameter = Stored(found);
    s.FlowRate = Stored(FlowRateOf(s.Velocity, s.Diameter));
    break;
  }
  return {s, TFlowOutcome::Solved};
}

bool AreGivenAboveZero(const TFlowGiven &g) {
  const TFlowQuantities &v = g.Values;
  return (!g.HasDiameter || v.Diameter > 0) && (!g.HasPressureDrop || v.PressureDrop > 0) &&
         (!g.HasFlowRate || v.FlowRate > 0) && (!g.HasVelocity || v.Velocity > 0);
}

} // namespace colebrook

} // namespace

TFlowResult SolveFlow(const TPipeWall &wall, const TWater &water, const TFlowGiven &given) {
  const TCase c = CaseOf(given);
  const TExtendedPrecision precision;
  ClearArithmeticFaults();
  TFlowResult result;
  if (wall.Law == TFrictionLaw::Catalogue)
    result = catalogue::Solve(c, given.Values);
  else if (!colebrook::AreGivenAboveZero(given))
    result = {{}, TFlowOutcome::NotAboveZero};
  else
    result = colebrook::Solve(c, given.Values, {water.Density, water.Viscosity, wall.Roughness});
  CheckArithmeticFaults();
  return result;
}

double FlowVelocity(double flowRate, double diameter) {
  const TExtendedPrecision precision;
  return Stored(VelocityOf(flowRate, diameter));
}

#include "SolveFlow.h"

#include <cmath>

#include "ArithmeticError.h"
#include "ExtendedPrecision.h"
#include "FlowState.h"

namespace {

// Friction law R = C * Q^1.852 * (d/25)^-4.8655 and its inverse forms; every
// constant is the extended value nearest to the number or quotient named.
constexpr long double kFriction = FrictionCoefficient;
constexpr long double kFlowExponent = FrictionFlowExponent;
constexpr long double kDiameterExponent = FrictionDiameterExponent;
constexpr long double kDiameterScale = 0.04L;                               // 1/25
constexpr long double kInverseDiameterExponent = -0.20552872263898879869L;  // -1/4.8655
constexpr long double kInverseFlowExponent = 0.53995680345572354212L;       // 1/1.852
constexpr long double kVelocityDiameterExponent = -0.86095566078346965131L; // -1/1.1615
constexpr long double kDiameterScalePower = 6333986.19072648L;              // K = 25^4.8655
constexpr long double kPi = 3.1415926535897932385L;
constexpr long double kPiOver4000 = 0.00078539816339744830960L;

long double Power(long double x, long double k) { return expl(k * logl(x)); }

// A result is rounded to a double once, when the state stores it.
double Stored(long double x) { return static_cast<double>(x); }

// R from the stored Q and d.
long double FrictionLoss(const TFlowState &s) {
  return (Power(s.FlowRate, kFlowExponent) * kFriction) *
         Power(kDiameterScale * s.InnerDiameter, kDiameterExponent);
}

// v from the stored Q and d.
long double VelocityOf(const TFlowState &s) {
  const long double d = s.InnerDiameter;
  return s.FlowRate / (kPi * d * d / 4) * 1000;
}

// Q from the stored v and d.
long double FlowRateOf(const TFlowState &s) {
  const long double d = s.InnerDiameter;
  return kPi * s.Velocity * d * d / 4000;
}

// The failed test of a quotient: nothing is known, everything is zero.
void ZeroQuantities(TFlowState &s) {
  s.InnerDiameter = 0;
  s.Velocity = 0;
  s.FlowRate = 0;
  s.PressureDrop = 0;
}

// The quotient q of cases 2, 4 and 6 passes when, stored as a double, it is
// above 0; a NaN fails too. The power that follows takes q in extended
// precision, which is why q is kept as a long double.
bool Passes(long double q) { return Stored(q) > 0; }

void LookUpDiameter(TFlowState &s, const TSizeTable &table) {
  for (const TPipeSize &row : table)
    if (row.Nominal == s.NominalSize)
      s.InnerDiameter = row.Diameter;
}

void Bracket(TFlowState &s, const TSizeTable &table, int rows) {
  const double d = s.InnerDiameter;
  if (d < table[0].Diameter) {
    s.UpperSize = table[0];
  } else if (d > table[rows - 1].Diameter) {
    s.LowerSize = table[rows - 1];
  } else {
    for (int i = 0; i + 1 < rows; ++i)
      if (table[i].Diameter < d && d < table[i + 1].Diameter) {
        s.LowerSize = table[i];
        s.UpperSize = table[i + 1];
      }
  }
}

} // namespace

void SolveFlow() {
  const TExtendedPrecision precision;
  ClearArithmeticFaults();
  TFlowState &s = FlowState;
  const TSizeTable &table = SizesOf(s.IsCPVC);
  // CPVC's 6 and 8 inch rows can be looked up but never bracket.
  const int rows = RowsInUse(s.IsCPVC);

  if (s.HasNominalSize)
    LookUpDiameter(s, table);
  s.LowerSize = {};
  s.UpperSize = {};

  if (s.HasFlowRate && s.HasNominalSize) {
    s.PressureDrop = Stored(FrictionLoss(s));
    s.Velocity = Stored(VelocityOf(s));
  }
  if (s.HasFlowRate && s.HasPressureDrop) {
    const long double q = s.PressureDrop / (Power(s.FlowRate, kFlowExponent) * kFriction);
    if (Passes(q)) {
      s.InnerDiameter = Stored(Power(q, kInverseDiameterExponent) * 25);
      s.Velocity = Stored(VelocityOf(s));
      Bracket(s, table, rows);
    } else {
      ZeroQuantities(s);
    }
  }
  if (s.HasFlowRate && s.HasVelocity) {
    s.InnerDiameter =
        Stored(sqrtl((4000 * static_cast<long double>(s.FlowRate)) / (kPi * s.Velocity)));
    s.PressureDrop = Stored(FrictionLoss(s));
    Bracket(s, table, rows);
  }
  if (s.HasNominalSize && s.HasPressureDrop) {
    const long double q =
        s.PressureDrop / (Power(kDiameterScale * s.InnerDiameter, kDiameterExponent) * kFriction);
    if (Passes(q)) {
      s.FlowRate = Stored(Power(q, kInverseFlowExponent));
      s.Velocity = Stored(VelocityOf(s));
    } else {
      ZeroQuantities(s);
    }
  }
  if (s.HasNominalSize && s.HasVelocity) {
    s.FlowRate = Stored(FlowRateOf(s));
    s.PressureDrop = Stored(FrictionLoss(s));
  }
  if (s.HasPressureDrop && s.HasVelocity) {
    const long double q = s.PressureDrop / (Power(kPiOver4000 * s.Velocity, kFlowExponent) *
                                            kFriction * kDiameterScalePower);
    if (Passes(q)) {
      s.InnerDiameter = Stored(Power(q, kVelocityDiameterExponent));
      s.FlowRate = Stored(FlowRateOf(s));
      Bracket(s, table, rows);
    } else {
      ZeroQuantities(s);
    }
  }
  CheckArithmeticFaults();
}

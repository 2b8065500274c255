#include "Water.h"

#include <array>
#include <cmath>

#include "ExtendedPrecision.h"

namespace {

constexpr long double kKelvin = 273.15L;
constexpr long double kPressure = 101325;      // Pa
constexpr long double kGasConstant = 461.526L; // J/(kg K), IF97's R of water
constexpr long double kLn2 = 0.69314718055994530942L;

// x^n for a whole n by repeated squaring: a fixed sequence of products.
long double WholePower(long double x, int n) {
  if (n < 0)
    return 1 / WholePower(x, -n);
  long double result = 1;
  for (long double square = x; n != 0; n >>= 1, square *= square)
    if ((n & 1) != 0)
      result *= square;
  return result;
}

// e^x as 2^n e^r with |r| ≤ ln 2 / 2 and e^r from its series; the library's
// expl differs between systems in the last bit now and then.
long double Exponential(long double x) {
  const long n = std::lround(static_cast<double>(x / kLn2));
  const long double r = x - n * kLn2;
  long double term = 1, sum = 1;
  for (int k = 1; k <= 25; ++k) {
    term *= r / k;
    sum += term;
  }
  return std::ldexp(sum, static_cast<int>(n));
}

struct TIf97Term {
  int I, J;
  long double N;
};

// IAPWS-IF97, region 1: the coefficients of the Gibbs free energy γ(π, τ).
constexpr std::array<TIf97Term, 34> kRegion1 = {{
    {0, -2, 0.14632971213167L},        {0, -1, -0.84548187169114L},
    {0, 0, -0.37563603672040e1L},      {0, 1, 0.33855169168385e1L},
    {0, 2, -0.95791963387872L},        {0, 3, 0.15772038513228L},
    {0, 4, -0.16616417199501e-1L},     {0, 5, 0.81214629983568e-3L},
    {1, -9, 0.28319080123804e-3L},     {1, -7, -0.60706301565874e-3L},
    {1, -1, -0.18990068218419e-1L},    {1, 0, -0.32529748770505e-1L},
    {1, 1, -0.21841717175414e-1L},     {1, 3, -0.52838357969930e-4L},
    {2, -3, -0.47184321073267e-3L},    {2, 0, -0.30001780793026e-3L},
    {2, 1, 0.47661393906987e-4L},      {2, 3, -0.44141845330846e-5L},
    {2, 17, -0.72694996297594e-15L},   {3, -4, -0.31679644845054e-4L},
    {3, 0, -0.28270797985312e-5L},     {3, 6, -0.85205128120103e-9L},
    {4, -5, -0.22425281908000e-5L},    {4, -2, -0.65171222895601e-6L},
    {4, 10, -0.14341729937924e-12L},   {5, -8, -0.40516996860117e-6L},
    {8, -11, -0.12734301741641e-8L},   {8, -6, -0.17424871230634e-9L},
    {21, -29, -0.68762131295531e-18L}, {23, -31, 0.14478307828521e-19L},
    {29, -38, 0.26335781662795e-22L},  {30, -39, -0.11947622640071e-22L},
    {31, -40, 0.18228094581404e-23L},  {32, -41, -0.93537087292458e-25L},
}};

// ρ = p / (R T π γ_π), π = p / 16.53 MPa, τ = 1386 K / T.
long double Density(long double kelvin, long double pascal) {
  const long double pi = pascal / 16.53e6L;
  const long double tau = 1386 / kelvin;
  long double gammaPi = 0;
  for (const TIf97Term &term : kRegion1)
    if (term.I != 0)
      gammaPi -=
          term.N * term.I * WholePower(7.1L - pi, term.I - 1) * WholePower(tau - 1.222L, term.J);
  return pascal / (kGasConstant * kelvin * pi * gammaPi);
}

// IAPWS 2008: μ = μ0(T̄) μ1(T̄, ρ̄) in µPa s, the critical enhancement μ2
// being 1 far from the critical point.
constexpr std::array<long double, 4> kDiluteGas = {1.67752L, 2.20462L, 0.6366564L, -0.241605L};
constexpr std::array<std::array<long double, 7>, 6> kResidual = {{
    {0.520094L, 0.222531L, -0.281378L, 0.161913L, -0.0325372L, 0, 0},
    {0.0850895L, 0.999115L, -0.906851L, 0.257399L, 0, 0, 0},
    {-1.08374L, 1.88797L, -0.772479L, 0, 0, 0, 0},
    {-0.289555L, 1.26613L, -0.489837L, 0, 0.0698452L, 0, -0.00435673L},
    {0, 0, -0.257040L, 0, 0, 0.00872102L, 0},
    {0, 0.120573L, 0, 0, 0, 0, -0.000593264L},
}};

long double DynamicViscosity(long double kelvin, long double density) {
  const long double t = kelvin / 647.096L;
  const long double rho = density / 322;
  long double dilute = 0;
  for (int i = 0; i < 4; ++i)
    dilute += kDiluteGas[i] / WholePower(t, i);
  const long double mu0 = 100 * std::sqrt(t) / dilute;
  long double sum = 0;
  for (int i = 0; i < 6; ++i) {
    long double inner = 0;
    for (int j = 0; j < 7; ++j)
      inner += kResidual[i][j] * WholePower(rho - 1, j);
    sum += WholePower(1 / t - 1, i) * inner;
  }
  return mu0 * Exponential(rho * sum) * 1e-6L;
}

} // namespace

TWater WaterAt(double celsius) {
  const TExtendedPrecision precision;
  const long double kelvin = celsius + kKelvin;
  const long double density = Density(kelvin, kPressure);
  const double storedDensity = static_cast<double>(density);
  return {celsius, storedDensity,
          static_cast<double>(DynamicViscosity(kelvin, density) / storedDensity)};
}

double If97LiquidDensity(double kelvin, double pascal) {
  const TExtendedPrecision precision;
  return static_cast<double>(Density(kelvin, pascal));
}

double Iapws2008Viscosity(double kelvin, double density) {
  const TExtendedPrecision precision;
  return static_cast<double>(DynamicViscosity(kelvin, density));
}

#pragma once

// Water as a run's pipes carry it: the density and kinematic viscosity at a
// temperature, at the pressure of the atmosphere (a pipe's few bar change
// the density by less than 0.05 %).

// The default is the calculator's own water, which its friction law was made
// for: 20 °C and 998.2 kg/m³, the density its local and height losses use.
struct TWater {
  double Temperature = 20;      // °C
  double Density = 998.2;       // ρ, kg/m³
  double Viscosity = 1.0034e-6; // ν, kinematic, m²/s

  bool operator==(const TWater &) const = default;
};

// The temperatures a run may name, °C.
inline constexpr double LowestWaterTemperature = 5;
inline constexpr double HighestWaterTemperature = 95;

// The density from IAPWS-IF97's region 1 (the liquid) and the dynamic
// viscosity from the IAPWS 2008 formulation, divided by the density. Built
// of arithmetic alone, so that every system computes the same bits.
TWater WaterAt(double celsius);

// The two formulations alone, for their own verification points: the
// liquid's density, kg/m³, at a temperature in K and a pressure in Pa, and
// the dynamic viscosity, Pa s, at a temperature in K and a density.
double If97LiquidDensity(double kelvin, double pascal);
double Iapws2008Viscosity(double kelvin, double density);

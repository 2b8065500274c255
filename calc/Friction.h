#pragma once

#include <string_view>

// How a pipe's wall turns flow into a pressure drop.

enum class TFrictionLaw {
  Catalogue, // the calculator's R = C Q^1.852 (d/25)^-4.8655: the inch catalogue's, water at 20 °C
  Colebrook, // Darcy–Weisbach with λ from Colebrook–White, at the water's temperature
};

// As run files name them: "catalogue", "colebrook"; false leaves the law as
// it was.
std::string_view FrictionLawName(TFrictionLaw law);
bool FindFrictionLaw(std::string_view name, TFrictionLaw &law);

// Below this Reynolds number the flow is laminar and λ = 64/Re.
inline constexpr long double LaminarLimit = 2320;

// Darcy's friction factor λ at a Reynolds number and a relative roughness
// k/d: 64/Re below the laminar limit, else Colebrook–White,
// 1/√λ = −2 log10(k/(3.71 d) + 2.51/(Re √λ)).
long double FrictionFactor(long double reynolds, long double relativeRoughness);

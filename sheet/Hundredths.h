#pragma once

#include <string>

// A length rounded to a hundredth, shortest: "12.5", "-0.03", "7". The
// writers' coordinates, the same on every system.
std::string Hundredths(double value);

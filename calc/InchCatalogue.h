#pragma once

#include <array>

// The calculator's catalogue of PVC and CPVC pipe, by nominal size in inches.

// One catalogue pipe size; both fields 0 is the empty size (no catalogue size).
struct TPipeSize {
  double Nominal = 0;  // inch
  double Diameter = 0; // mm, inner

  bool operator==(const TPipeSize &) const = default;
};

using TSizeTable = std::array<TPipeSize, 11>;

extern const TSizeTable PVCSizes;
extern const TSizeTable CPVCSizes;

// The rows of each table that the calculator offers and that bracket a
// computed diameter: CPVC stops at 4 inch (9 rows), PVC at 8.
inline constexpr int PVCRowsOffered = 11;
inline constexpr int CPVCRowsOffered = 9;

// The catalogue sizes just below and just above a diameter, among the first
// rows of a table; a diameter equal to a size's is bracketed by neither.
struct TSizeBracket {
  TPipeSize Lower, Upper;
};
TSizeBracket BracketDiameter(const TSizeTable &table, int rows, double diameter);

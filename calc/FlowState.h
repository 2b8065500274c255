#pragma once

#include <array>
#include <string>

// One catalogue pipe size; both fields 0 is the empty size (no catalogue size).
struct TPipeSize {
  double Nominal = 0;  // inch
  double Diameter = 0; // mm, inner
};

// The record of one pipe run that the calculate command and the solver share.
struct TFlowState {
  double Velocity = 0;      // m/s
  double FlowRate = 0;      // l/s
  double PressureDrop = 0;  // Pa per metre of pipe
  double NominalSize = 0;   // inch
  double InnerDiameter = 0; // mm
  TPipeSize LowerSize;      // catalogue size just below a computed diameter
  TPipeSize UpperSize;      // catalogue size just above a computed diameter
  bool HasVelocity = false;
  bool HasFlowRate = false;
  bool HasPressureDrop = false;
  bool HasNominalSize = false;
  std::string SizeText; // size box text with the inch mark cut off
  bool IsCPVC = false;
};

using TSizeTable = std::array<TPipeSize, 11>;

extern const TSizeTable PVCSizes;
extern const TSizeTable CPVCSizes;

// The table of a material.
const TSizeTable &SizesOf(bool isCPVC);

// The rows of a material's table that bracket a computed diameter, which are
// also the sizes the window offers: CPVC stops at 4 inch (9 rows), PVC at 8.
int RowsInUse(bool isCPVC);

// The one state of the program; it lives across calculations.
extern TFlowState FlowState;

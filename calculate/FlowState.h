#pragma once

#include <string>

#include "InchCatalogue.h"

// The calculator's record of one calculation, which the calculate command
// fills from the window's boxes and shows back.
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

// The table of the calculator's type box's material.
const TSizeTable &SizesOf(bool isCPVC);

// The rows of that table the size box offers and a computed diameter is
// bracketed with: CPVC stops at 4 inch (9 rows), PVC at 8.
int RowsInUse(bool isCPVC);

// The one state of the calculator; it lives across calculations.
extern TFlowState FlowState;

// Completes FlowState from its two given quantities under the calculator's
// law: the missing ones of inner diameter, pressure drop, flow rate and
// velocity, and for a computed diameter the catalogue sizes just below and
// above it. A failed quotient sets all four quantities to 0.
// Throws EArithmeticError when a computation faults, which only inputs
// outside the calculate command's bounds can cause.
void SolveFlow();

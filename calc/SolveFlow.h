#pragma once

// Completes FlowState from its two given quantities: the missing ones of
// inner diameter, pressure drop, flow rate and velocity, and for a computed
// diameter the catalogue sizes just below and above it.
// Throws EArithmeticError when a computation faults, which only inputs
// outside the calculate command's bounds can cause.
void SolveFlow();

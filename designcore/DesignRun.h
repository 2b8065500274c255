#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "PipeRun.h"
#include "RunProblem.h"

// A run as the design window holds it while it is being entered: sections
// may still lack a flow, as they do when a run is entered from the meter
// down. Such a section carries neither a q nor outlets at or below its end;
// so do all the sections that start from it. Everything else computes as
// pipecalc run computes it.

// Where each section starts (none for the supply, or for a "from" that names
// no earlier section) and which sections carry no flow yet, ascending.
struct TDesignTree {
  std::vector<std::optional<std::size_t>> Starts;
  std::vector<std::size_t> Flowless;
};

TDesignTree DesignTreeOf(const TRun &run);

// CheckRun, letting sections without a flow be.
bool CheckDesignRun(const TRun &run, TRunProblem &problem);
bool CheckDesignRun(const TRun &run, const TDesignTree &tree, TRunProblem &problem);

// ComputeRun of a run CheckDesignRun passes: the sections with a flow as
// pipecalc run computes them without the others, whose results hold only
// their start, material and given size; the totals' length is every
// section's.
TRunResult ComputeDesignRun(const TRun &run, const TDesignTree &tree);

// Whether a section of a design run's result carries no flow yet.
inline bool IsFlowless(const TSectionResult &section) { return section.FlowRate == 0; }

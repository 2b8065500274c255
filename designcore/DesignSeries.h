#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "PipeRun.h"
#include "RunProblem.h"

// The pipe series as the design window offers them: the run's choice above
// its table and each section's in the material's column, both skins alike.

// The section's material as its column edits it: a blank gives the run's;
// "PVC" or "CPVC" is the inch type while the run names no series, as files
// without series write it; any other name is a series. A size the section's
// new series lacks becomes that series' size nearest in inner diameter, but
// for an inch type, which refuses it.
bool SetSectionPipe(const TRun &run, TRunSection &section, std::string_view text,
                    TRunProblem &problem);

// A new section's size, its neighbour's or 1 inch, in the run's series:
// the nearest there in inner diameter.
void FitNewSection(const TRun &run, TRunSection &section);

// After the run's series changed from before's: each size a section's series
// lacks becomes the nearest there in inner diameter, and the catalogue law,
// which holds for the inch catalogue alone, gives way to the run's default.
void FollowRunSeries(const TRun &before, TRun &run);

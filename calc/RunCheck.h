#pragma once

#include "PipeRun.h"
#include "RunProblem.h"

// Whether the run can be computed: every value within its range, every size
// one the calculator offers for the section's material, and "auto" only with
// a limit. Returns false with the first problem, in the order of a run file.
bool CheckRun(const TRun &run, TRunProblem &problem);

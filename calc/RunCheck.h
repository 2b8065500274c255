#pragma once

#include "PipeRun.h"
#include "RunProblem.h"
#include "RunTree.h"

// Whether the run can be computed: every value within its range, every size
// one the calculator offers for the section's material, "auto" only with a
// limit, the DIN method with a building, and a tree whose every section has a
// flow (BuildRunTree). Returns false with the first problem: the run's
// members, then the sections' in file order, then the tree's.
bool CheckRun(const TRun &run, TRunProblem &problem);
// The same, keeping the tree it built.
bool CheckRun(const TRun &run, TRunProblem &problem, TRunTree &tree);

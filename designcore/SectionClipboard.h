#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "PipeRun.h"

// Whole sections to and from the clipboard, and duplicated with their
// branches: every member travels (outlets, fittings, limits, material, a
// flow found stays found), starts among the sections moved are kept, and
// the run's own outlet kinds they use go with them.

// The sections of rows (ascending) as the program's own clipboard text: a
// run file in JSON (with its version) of those sections, the run's material
// and the outlet kinds of the run's own that they use. A section keeps its
// start: among the rows, by label where it is not the row before; outside
// them, the start's label.
std::string CopiedSections(const TRun &run, const TRunResult &result,
                           const std::vector<std::size_t> &rows);

// The sections of CopiedSections' text, with their run's material and
// outlet kinds; false for any other text.
bool ReadCopiedSections(std::string_view text, TRun &copied);

// The outlet kinds pasted sections bring that the run defines otherwise.
std::vector<std::string> ClashingOutletKinds(const TRun &run, const TRun &copied);

// The run with the copied sections at row, as one paste makes it. The
// copied sections' labels that the run has already get a suffix, " (2)",
// and the starts among them follow; a start outside them stays where the run
// has that label before row, else the section goes on from the one before
// it. A section that went on from the one before row keeps its start,
// named. The run's outlet kinds take the copied ones it lacks, and with
// isTakingKinds the clashing ones too. A copied section of another run's
// material keeps that material.
void PasteSections(TRun &run, const TRunResult &result, std::size_t row, const TRun &copied,
                   bool isTakingKinds);

// The rows of a section and of every section that starts from it, however
// far down, ascending.
std::vector<std::size_t> BranchRows(const TRunResult &result, std::size_t row);

// The run with section row and its branches duplicated after the last of
// them: the duplicate starts where the section starts, and each label's
// number before "NP" or "PP", or else its first number, is raised by one;
// a label the run has already gets a suffix. Returns the first new row.
std::size_t DuplicateBranches(TRun &run, const TRunResult &result, std::size_t row);

// "2NP koupelna" → "3NP koupelna", "byt 9" → "byt 10"; a label without a
// number stays as it is.
std::string NextFloorLabel(std::string_view label);

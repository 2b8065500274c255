#pragma once

#include <optional>
#include <string>
#include <vector>

#include "PipeRun.h"

// A run as a tree in the design window: where sections start, how deep each
// sits, the outlets at their ends, the flow method's choices and the ends.
// Every skin shows these texts and applies these edits as they are.

// Whether any section starts from another than the one before it.
bool IsBranching(const TRun &run);

// How far each section's label is indented: a section sits one level deeper
// than its start where the start feeds more than one section, so that a chain
// stays flush and each branch steps in. One pass over the starts.
std::vector<int> BranchDepths(const TRunResult &result);

// The sections a section may start from: every earlier one, by its label or
// number; the first section starts at the supply and has none.
std::vector<std::string> StartChoices(const TRun &run, std::size_t row);

// The outlets at a section's end: "2× umyvadlo, 1× sprcha"; empty without any.
std::string OutletsWords(const TRunSection &section);

// The outlet kinds a section's dialog offers: the built-in ones where the
// flow method uses them, the run's own, and any a section names besides.
std::vector<std::string> OfferedOutletKinds(const TRun &run);

// "součet průtoků", "DIN 1988-300", …
std::string_view FlowMethodWords(TFlowMethod method);
inline constexpr TFlowMethod FlowMethods[] = {TFlowMethod::Sum, TFlowMethod::Din1988300,
                                              TFlowMethod::SqrtSumSquares,
                                              TFlowMethod::Simultaneity};
inline constexpr TBuilding Buildings[] = {TBuilding::Residential, TBuilding::HospitalWard,
                                          TBuilding::Hotel,       TBuilding::School,
                                          TBuilding::Office,      TBuilding::NursingHome};

// One row of the ends' table.
struct TEndLook {
  std::size_t Section = 0;    // index
  std::string Label;          // the section's label or number
  std::string LeastPressure;  // kPa
  std::string RequiredSupply; // kPa
  std::string Pressure;       // kPa; empty without a supply
  bool IsCritical = false;    // the end that sets the supply the run needs
  bool IsShort = false;       // gets less than its least pressure
};

std::vector<TEndLook> EndLooks(const TRun &run, const TRunResult &result);

// The edits of a tree, each on a copy of the run that CheckRun then judges.

// Gives every section without a label its number as its label.
void LabelByNumbers(TRun &run);

// Section row starts from the earlier section start: the one just before it
// is the plain continuation; any other becomes a labelled "from", and a run
// that so branches gets its unlabelled sections numbered.
void SetStart(TRun &run, std::size_t row, std::size_t start);

// Each "from" naming a section's old label names its new one; a label
// emptied takes none along.
void FollowRenamedLabel(TRun &run, const std::string &old, const std::string &label);

// Removes section row, handing the sections that start from it to its own
// start; the first section's followers go to the next section, which takes
// the supply. result: ComputeRun's result of the run.
void RemoveHandingOn(TRun &run, const TRunResult &result, std::size_t row);

// Swaps sections first and first + 1 keeping every start where it was; a
// section swapped before its start then names a start no earlier section
// has, which CheckRun refuses. A run that does not branch stays a chain.
void SwapKeepingStarts(TRun &run, const TRunResult &result, std::size_t first);

// A label for a new section at row in a branching run: its number, or the
// next number no section has.
std::string FreeLabel(const TRun &run, std::size_t row);

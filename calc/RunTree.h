#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "PipeRun.h"
#include "RunProblem.h"

// The run as a tree: where each section starts, and the flow each carries.

inline constexpr std::size_t AtSupply = static_cast<std::size_t>(-1);

// What a section carries and why.
struct TSectionFlow {
  double FlowRate = 0; // l/s: the given q, or D(N) + C
  TFlowSource Source = TFlowSource::Given;
  double OutletFlowSum = 0;  // Σ q·count over N
  double ContinuousFlow = 0; // C
  bool IsGivenBelowOutlets = false;
};

struct TRunTree {
  std::vector<std::size_t> Starts; // the index each section starts from, or AtSupply
  std::vector<TSectionFlow> Flows;
};

// The starts and flows of a run whose values CheckRun's member checks passed.
// Refuses a "from" that names no earlier section, a branching run's missing or
// repeated label, an outlet kind the run does not know, a section with no
// flow and a found flow over the largest q. The flows come from sums formed
// in one pass from the last section to the first.
bool BuildRunTree(const TRun &run, TRunTree &tree, TRunProblem &problem);

// The outlet table a run takes its kinds from: the one it names, or its
// method's (none for ČSN's two formulas).
std::optional<TOutletTable> RunOutletTable(const TRun &run);

// The kind of outlet a run's name stands for: a kind of the run's table with
// the run's members over it, or the run's own. False for a kind the run
// does not know.
bool FindOutletKind(const TRun &run, std::string_view name, TOutletKind &kind);

// The flow a kind draws in the run: its cold q in a cold run, its hot q in a
// hot one.
double RunOutletFlow(const TRun &run, const TOutletKind &kind);

// The kinds a run's outlets name, each looked up once; neighbouring sections
// mostly name the same kind, so the one found last is tried first.
class TOutletKindTable {
public:
  explicit TOutletKindTable(const TRun &run) : Run(run) {}

  // The kind, or null when the run does not know it.
  const TOutletKind *Find(const std::string &name);

private:
  const TRun &Run;
  std::map<std::string, TOutletKind, std::less<>> Kinds;
  const std::string *LastName = nullptr;
  const TOutletKind *Last = nullptr;
};

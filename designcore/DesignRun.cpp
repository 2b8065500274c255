#include "DesignRun.h"

#include <map>
#include <string>

#include "RunCheck.h"

namespace {

// The smallest flow a section may be given: a stand-in for a missing one
// while the rest of the run is checked, where it changes no other section's
// check.
constexpr double kStandInFlow = 0.01;

bool HasOutlets(const TRunSection &section) {
  for (const TOutletCount &outlet : section.Outlets)
    if (outlet.Count > 0)
      return true;
  return false;
}

} // namespace

TDesignTree DesignTreeOf(const TRun &run) {
  const std::size_t count = run.Sections.size();
  TDesignTree tree;
  tree.Starts.resize(count);
  std::map<std::string_view, std::size_t, std::less<>> labels;
  for (std::size_t i = 0; i < count; ++i) {
    const TRunSection &section = run.Sections[i];
    if (i > 0 && section.From.empty())
      tree.Starts[i] = i - 1;
    else if (const auto start = labels.find(section.From); i > 0 && start != labels.end())
      tree.Starts[i] = start->second;
    if (!section.Label.empty())
      labels.emplace(section.Label, i);
  }
  // A section has a flow when it has its own, or feeds one: one pass from
  // the last section to the first.
  std::vector<bool> hasFlow(count);
  for (std::size_t i = count; i-- > 0;) {
    const TRunSection &section = run.Sections[i];
    hasFlow[i] = hasFlow[i] || section.FlowRate != 0 || HasOutlets(section);
    if (hasFlow[i] && tree.Starts[i])
      hasFlow[*tree.Starts[i]] = true;
  }
  for (std::size_t i = 0; i < count; ++i)
    if (!hasFlow[i])
      tree.Flowless.push_back(i);
  return tree;
}

bool CheckDesignRun(const TRun &run, TRunProblem &problem) {
  return CheckDesignRun(run, DesignTreeOf(run), problem);
}

bool CheckDesignRun(const TRun &run, const TDesignTree &tree, TRunProblem &problem) {
  if (tree.Flowless.empty())
    return CheckRun(run, problem);
  TRun standIn = run;
  for (const std::size_t row : tree.Flowless)
    standIn.Sections[row].FlowRate = kStandInFlow;
  return CheckRun(standIn, problem);
}

TRunResult ComputeDesignRun(const TRun &run, const TDesignTree &tree) {
  if (tree.Flowless.empty())
    return ComputeRun(run);
  // The sections without a flow hang below the others: without them the
  // others start where they started.
  TRun computed = run;
  computed.Sections.clear();
  std::vector<std::size_t> kept;
  std::size_t next = 0;
  for (std::size_t i = 0; i < run.Sections.size(); ++i) {
    if (next < tree.Flowless.size() && tree.Flowless[next] == i) {
      ++next;
      continue;
    }
    kept.push_back(i);
    computed.Sections.push_back(run.Sections[i]);
  }
  TRunResult part = ComputeRun(computed);
  TRunResult result;
  result.Law = part.Law;
  result.Water = part.Water;
  result.Series = part.Series;
  result.Sections.resize(run.Sections.size());
  for (std::size_t i = 0; i < run.Sections.size(); ++i) {
    TSectionResult &section = result.Sections[i];
    section.Type = SectionType(run, run.Sections[i]);
    section.NominalSize = run.Sections[i].NominalSize;
    section.Start = tree.Starts[i];
  }
  for (std::size_t k = 0; k < kept.size(); ++k) {
    TSectionResult &section = result.Sections[kept[k]] = part.Sections[k];
    if (section.Start)
      section.Start = kept[*section.Start];
  }
  result.Ends = part.Ends;
  for (TRunEnd &end : result.Ends)
    end.Section = kept[end.Section];
  result.CriticalEnd = part.CriticalEnd;
  if (part.HighPoint)
    result.HighPoint = kept[*part.HighPoint];
  result.Totals = part.Totals;
  long double length = 0;
  for (const TRunSection &section : run.Sections)
    length += section.Length;
  result.Totals.Length = static_cast<double>(length);
  return result;
}

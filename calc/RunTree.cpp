#include "RunTree.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <string_view>

#include "RunMembers.h"
#include "RunNumber.h"

namespace {

// A section's own outlets and those of the sections below it, down to those
// with a given q.
struct TFedSums {
  TOutletSums Outlets;
  long double Continuous = 0; // C
  bool FeedsOutlets = false;  // any outlet at its end or below, not only stopping sections' q
};

TRunProblem SectionProblem(TProblemKind kind, const TRun &run, std::size_t index,
                           std::string_view given = {}) {
  TRunProblem problem;
  problem.Kind = kind;
  problem.Place = TProblemPlace::Section;
  problem.Section = index + 1;
  problem.Label = run.Sections[index].Label;
  problem.Given = given;
  return problem;
}

bool IsBranching(const TRun &run) {
  return std::any_of(run.Sections.begin(), run.Sections.end(),
                     [](const TRunSection &section) { return !section.From.empty(); });
}

// The sections by label: one flat table, probed linearly, so that a long
// run's lookups do not chase a node each. The labels are hashed in one pass
// first, so that adding a section can fetch the slot of one further on while
// it works: a long run's table outgrows the caches.
class TLabelIndex {
public:
  explicit TLabelIndex(const TRun &run) : Run(run) {
    std::size_t capacity = 16;
    while (capacity < 2 * run.Sections.size())
      capacity *= 2;
    Slots.assign(capacity, {0, AtSupply});
    Hashes.reserve(run.Sections.size());
    for (const TRunSection &section : run.Sections)
      Hashes.push_back(std::hash<std::string_view>{}(section.Label));
  }

  // The index of the section with the label, or AtSupply.
  std::size_t Find(std::string_view label) const {
    const std::size_t hash = std::hash<std::string_view>{}(label);
    for (std::size_t at = hash;; ++at) {
      const TSlot &slot = Slots[at & (Slots.size() - 1)];
      if (slot.Index == AtSupply || (slot.Hash == hash && Run.Sections[slot.Index].Label == label))
        return slot.Index;
    }
  }

  // False when an earlier section has the label.
  bool Add(std::size_t index) {
    constexpr std::size_t kAhead = 16;
    if (index + kAhead < Hashes.size())
      __builtin_prefetch(&Slots[Hashes[index + kAhead] & (Slots.size() - 1)], 1);
    const std::string_view label = Run.Sections[index].Label;
    const std::size_t hash = Hashes[index];
    for (std::size_t at = hash;; ++at) {
      TSlot &slot = Slots[at & (Slots.size() - 1)];
      if (slot.Index == AtSupply) {
        slot = {hash, index};
        return true;
      }
      if (slot.Hash == hash && Run.Sections[slot.Index].Label == label)
        return false;
    }
  }

private:
  struct TSlot {
    std::size_t Hash, Index;
  };
  const TRun &Run;
  std::vector<TSlot> Slots;
  std::vector<std::size_t> Hashes; // of each section's label
};

bool FindStarts(const TRun &run, std::vector<std::size_t> &starts, TRunProblem &problem) {
  const std::size_t count = run.Sections.size();
  starts.assign(count, AtSupply);
  for (std::size_t i = 1; i < count; ++i)
    starts[i] = i - 1;
  if (!IsBranching(run))
    return true;
  TLabelIndex labels(run);
  // The branches of a joint follow one another in a file: the start found
  // last is tried before the index.
  std::string_view lastFrom;
  std::size_t lastStart = AtSupply;
  for (std::size_t i = 0; i < count; ++i) {
    const TRunSection &section = run.Sections[i];
    if (section.Label.empty()) {
      problem = SectionProblem(TProblemKind::LabelNeeded, run, i);
      problem.Member = TRunMember::Label;
      return false;
    }
    if (!section.From.empty()) {
      const std::size_t start = section.From == lastFrom ? lastStart : labels.Find(section.From);
      lastFrom = section.From;
      lastStart = start;
      if (start == AtSupply) {
        problem = SectionProblem(TProblemKind::UnknownStart, run, i, section.From);
        problem.Member = TRunMember::From;
        return false;
      }
      starts[i] = start;
    }
    if (!labels.Add(i)) {
      problem = SectionProblem(TProblemKind::DuplicateLabel, run, i, section.Label);
      problem.Member = TRunMember::Label;
      return false;
    }
  }
  return true;
}

void AddOutlets(const TOutletKind &kind, long double q, int count, TFedSums &sums) {
  if (kind.IsContinuous) {
    sums.Continuous += q * count;
    return;
  }
  sums.Outlets.FlowSum += q * count;
  sums.Outlets.SquareSum += q * q * count;
  sums.Outlets.WeightedSum += static_cast<long double>(kind.Simultaneity) * q * count;
  sums.Outlets.LargestFlow = std::max(sums.Outlets.LargestFlow, q);
}

bool AddOwnOutlets(const TRun &run, std::size_t index, TOutletKindTable &kinds, TFedSums &sums,
                   TRunProblem &problem) {
  for (const TOutletCount &outlet : run.Sections[index].Outlets) {
    const TOutletKind *found = kinds.Find(outlet.Kind);
    if (found == nullptr) {
      problem = SectionProblem(TProblemKind::UnknownOutletKind, run, index, outlet.Kind);
      problem.Member = TRunMember::Outlets;
      return false;
    }
    sums.FeedsOutlets = true;
    AddOutlets(*found, RunOutletFlow(run, *found), outlet.Count, sums);
  }
  return true;
}

// The hot water of every outlet of a cold run, which its heater's section
// carries besides its own; nothing without a heater, or in a hot run.
bool HeaterSums(const TRun &run, TOutletKindTable &kinds, TFedSums &heater, TRunProblem &problem) {
  const bool hasHeater = std::any_of(run.Sections.begin(), run.Sections.end(),
                                     [](const TRunSection &section) { return section.IsHeater; });
  if (!hasHeater || run.Water == TWaterKind::Hot)
    return true;
  for (std::size_t i = 0; i < run.Sections.size(); ++i)
    for (const TOutletCount &outlet : run.Sections[i].Outlets) {
      const TOutletKind *found = kinds.Find(outlet.Kind);
      if (found == nullptr) {
        problem = SectionProblem(TProblemKind::UnknownOutletKind, run, i, outlet.Kind);
        problem.Member = TRunMember::Outlets;
        return false;
      }
      if (found->HotFlowRate > 0) {
        heater.FeedsOutlets = true;
        AddOutlets(*found, found->HotFlowRate, outlet.Count, heater);
      }
    }
  return true;
}

void AddFollower(TFedSums &to, const TFedSums &from) {
  to.Outlets.FlowSum += from.Outlets.FlowSum;
  to.Outlets.SquareSum += from.Outlets.SquareSum;
  to.Outlets.WeightedSum += from.Outlets.WeightedSum;
  to.Outlets.LargestFlow = std::max(to.Outlets.LargestFlow, from.Outlets.LargestFlow);
  to.Continuous += from.Continuous;
  to.FeedsOutlets = to.FeedsOutlets || from.FeedsOutlets;
}

// The design flow of a section's sums. Sections with the same outlets below
// them, a tree's leaves most of all, come close together, one joint's leaves
// between the sections of its spine: the two flows found last are reused for
// the same sums instead of a method's logarithm and power again.
class TDesignFlows {
public:
  explicit TDesignFlows(const TRun &run) : Run(run) {}

  TDesignFlow Of(const TOutletSums &sums) {
    for (std::size_t i = 0; i < Found.size(); ++i)
      if (Found[i].IsSet && Found[i].Sums == sums) {
        Older = 1 - i;
        return Found[i].Flow;
      }
    TFound &replaced = Found[Older];
    Older = 1 - Older;
    replaced = {true, sums, DesignFlow(Run.FlowMethod, Run.Building, sums)};
    return replaced.Flow;
  }

private:
  struct TFound {
    bool IsSet = false;
    TOutletSums Sums;
    TDesignFlow Flow;
  };
  const TRun &Run;
  std::array<TFound, 2> Found;
  std::size_t Older = 0; // the one used less recently, replaced next
};

bool FlowOf(const TRun &run, std::size_t index, const TFedSums &sums, TDesignFlows &designFlows,
            TSectionFlow &flow, TRunProblem &problem) {
  const TDesignFlow design = designFlows.Of(sums.Outlets);
  const double found = static_cast<double>(design.Flow + sums.Continuous);
  flow.OutletFlowSum = static_cast<double>(sums.Outlets.FlowSum);
  flow.ContinuousFlow = static_cast<double>(sums.Continuous);
  const double given = run.Sections[index].FlowRate;
  if (given != 0) {
    flow.FlowRate = given;
    flow.Source = TFlowSource::Given;
    flow.IsGivenBelowOutlets = sums.FeedsOutlets && given < found;
    return true;
  }
  const TValueRange range = MemberRange(TRunMember::FlowRate);
  if (found == 0 || found > range.High) {
    problem = SectionProblem(found == 0 ? TProblemKind::NoFlow : TProblemKind::FlowTooLarge, run,
                             index, RunNumberText(found));
    problem.Member = TRunMember::FlowRate;
    problem.Range = range;
    return false;
  }
  flow.FlowRate = found;
  flow.Source = design.Source;
  return true;
}

// Each section's sums, its own and its followers', from the last section to
// the first: a follower with a given q hands on only that q. A found flow is
// never below that of a section it feeds: DIN's formula just above 0.2 l/s
// gives less than the sum it takes up to there.
bool FindFlows(const TRun &run, const std::vector<std::size_t> &starts,
               std::vector<TSectionFlow> &flows, TRunProblem &problem) {
  const std::size_t count = run.Sections.size();
  std::vector<TFedSums> sums(count);
  std::vector<double> fedFlows(count);
  flows.assign(count, {});
  TOutletKindTable kinds(run);
  TDesignFlows designFlows(run);
  TFedSums heater;
  if (!HeaterSums(run, kinds, heater, problem))
    return false;
  for (std::size_t i = count; i-- > 0;) {
    if (run.Sections[i].IsHeater)
      AddFollower(sums[i], heater);
    if (!AddOwnOutlets(run, i, kinds, sums[i], problem) ||
        !FlowOf(run, i, sums[i], designFlows, flows[i], problem))
      return false;
    if (flows[i].Source != TFlowSource::Given && flows[i].FlowRate < fedFlows[i]) {
      flows[i].FlowRate = fedFlows[i];
      flows[i].Source = TFlowSource::FedSection;
    }
    if (starts[i] == AtSupply)
      continue;
    fedFlows[starts[i]] = std::max(fedFlows[starts[i]], flows[i].FlowRate);
    if (flows[i].Source == TFlowSource::Given)
      sums[starts[i]].Continuous += flows[i].FlowRate;
    else
      AddFollower(sums[starts[i]], sums[i]);
  }
  return true;
}

} // namespace

std::optional<TOutletTable> RunOutletTable(const TRun &run) {
  return run.OutletTable ? run.OutletTable : DefaultOutletTable(run.FlowMethod);
}

double RunOutletFlow(const TRun &run, const TOutletKind &kind) {
  return run.Water == TWaterKind::Hot ? kind.HotFlowRate : kind.FlowRate;
}

bool FindOutletKind(const TRun &run, std::string_view name, TOutletKind &kind) {
  const auto given = run.OutletKinds.find(name);
  const std::optional<TOutletTable> table = RunOutletTable(run);
  const TOutletKind *builtIn = table ? FindTableOutletKind(*table, name) : nullptr;
  if (given == run.OutletKinds.end() && builtIn == nullptr)
    return false;
  kind = builtIn != nullptr ? *builtIn : TOutletKind{};
  if (given == run.OutletKinds.end())
    return true;
  const TOutletKindGiven &g = given->second;
  kind.Name = given->first;
  kind.FlowRate = g.FlowRate.value_or(kind.FlowRate);
  kind.LeastPressure = g.LeastPressure.value_or(kind.LeastPressure);
  kind.Simultaneity = g.Simultaneity.value_or(kind.Simultaneity);
  kind.IsContinuous = g.IsContinuous.value_or(kind.IsContinuous);
  kind.HotFlowRate = g.IsHot == false ? 0 : g.HotFlowRate.value_or(kind.HotFlowRate);
  return true;
}

const TOutletKind *TOutletKindTable::Find(const std::string &name) {
  if (Last != nullptr && *LastName == name)
    return Last;
  auto found = Kinds.find(name);
  if (found == Kinds.end()) {
    TOutletKind kind;
    if (!FindOutletKind(Run, name, kind))
      return nullptr;
    found = Kinds.emplace(name, kind).first;
  }
  LastName = &found->first;
  Last = &found->second;
  return Last;
}

bool BuildRunTree(const TRun &run, TRunTree &tree, TRunProblem &problem) {
  return FindStarts(run, tree.Starts, problem) && FindFlows(run, tree.Starts, tree.Flows, problem);
}

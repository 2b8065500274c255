#include "RunBranches.h"

#include <algorithm>

#include "DesignWords.h"
#include "RunWords.h"

namespace {

std::optional<std::size_t> StartOf(const TRunResult &result, std::size_t row) {
  return result.Sections[row].Start;
}

bool HasLabel(const TRun &run, const std::string &label) {
  return std::any_of(run.Sections.begin(), run.Sections.end(),
                     [&](const TRunSection &section) { return section.Label == label; });
}

// The "from" that makes section row start where it started: none where that
// is the section just before it, start's label otherwise.
std::string FromFor(const TRun &run, std::size_t row, std::size_t start) {
  return start + 1 == row ? std::string() : run.Sections[start].Label;
}

} // namespace

bool IsBranching(const TRun &run) {
  return std::any_of(run.Sections.begin(), run.Sections.end(),
                     [](const TRunSection &section) { return !section.From.empty(); });
}

std::vector<int> BranchDepths(const TRunResult &result) {
  const std::size_t count = result.Sections.size();
  std::vector<int> followers(count, 0);
  for (const TSectionResult &section : result.Sections)
    if (section.Start)
      ++followers[*section.Start];
  std::vector<int> depths(count, 0);
  for (std::size_t i = 0; i < count; ++i)
    if (const std::optional<std::size_t> start = result.Sections[i].Start)
      depths[i] = depths[*start] + (followers[*start] > 1 ? 1 : 0);
  return depths;
}

std::vector<std::string> StartChoices(const TRun &run, std::size_t row) {
  std::vector<std::string> choices;
  choices.reserve(row);
  for (std::size_t i = 0; i < row; ++i)
    choices.push_back(SectionLabel(run.Sections[i], i));
  return choices;
}

std::string OutletsWords(const TRunSection &section) {
  std::string words;
  for (const TOutletCount &outlet : section.Outlets)
    if (outlet.Count > 0) {
      if (!words.empty())
        words += ", ";
      words += std::to_string(outlet.Count) + "× " + std::string(OutletKindWords(outlet.Kind));
    }
  return words;
}

std::vector<std::string> OfferedOutletKinds(const TRun &run) {
  std::vector<std::string> kinds;
  const auto offer = [&kinds](std::string_view name) {
    if (std::find(kinds.begin(), kinds.end(), name) == kinds.end())
      kinds.emplace_back(name);
  };
  if (UsesBuiltInOutletKinds(run.FlowMethod))
    for (const TOutletKind &kind : BuiltInOutletKinds)
      offer(kind.Name);
  for (const auto &[name, given] : run.OutletKinds)
    offer(name);
  for (const TRunSection &section : run.Sections)
    for (const TOutletCount &outlet : section.Outlets)
      offer(outlet.Kind);
  return kinds;
}

std::string_view FlowMethodWords(TFlowMethod method) {
  switch (method) {
  case TFlowMethod::Sum:
    return "součet průtoků výtoků";
  case TFlowMethod::Din1988300:
    return "DIN 1988-300";
  case TFlowMethod::SqrtSumSquares:
    return "odmocnina ze součtu čtverců";
  case TFlowMethod::Simultaneity:
    return "součinitele současnosti";
  case TFlowMethod::Pn92B01706:
    return "PN-92/B-01706";
  }
  return {};
}

std::vector<TEndLook> EndLooks(const TRun &run, const TRunResult &result) {
  std::vector<TEndLook> looks;
  looks.reserve(result.Ends.size());
  for (std::size_t i = 0; i < result.Ends.size(); ++i) {
    const TRunEnd &end = result.Ends[i];
    looks.push_back({end.Section, SectionLabel(run.Sections[end.Section], end.Section),
                     NumberWords(end.LeastPressure), NumberWords(end.RequiredSupply),
                     end.Pressure ? NumberWords(*end.Pressure) : std::string(),
                     i == result.CriticalEnd, end.IsShort});
  }
  return looks;
}

void LabelByNumbers(TRun &run) {
  for (std::size_t i = 0; i < run.Sections.size(); ++i)
    if (run.Sections[i].Label.empty())
      run.Sections[i].Label = std::to_string(i + 1);
}

void SetStart(TRun &run, std::size_t row, std::size_t start) {
  if (start + 1 != row)
    LabelByNumbers(run);
  run.Sections[row].From = FromFor(run, row, start);
}

void FollowRenamedLabel(TRun &run, const std::string &old, const std::string &label) {
  if (old.empty() || label.empty())
    return;
  for (TRunSection &section : run.Sections)
    if (section.From == old)
      section.From = label;
}

void RemoveHandingOn(TRun &run, const TRunResult &result, std::size_t row) {
  const std::optional<std::size_t> start = StartOf(result, row);
  for (std::size_t i = row + 1; i < run.Sections.size(); ++i) {
    if (StartOf(result, i) != row)
      continue;
    // Where the section takes over from the one removed, and what will stand
    // before it in the file once that one is gone.
    const std::size_t before = i == row + 1 ? row - 1 : i - 1;
    if (start)
      run.Sections[i].From = *start == before ? std::string() : run.Sections[*start].Label;
    else
      run.Sections[i].From =
          i == row + 1 || before == row + 1 ? std::string() : run.Sections[row + 1].Label;
  }
  run.Sections.erase(run.Sections.begin() + static_cast<std::ptrdiff_t>(row));
}

void SwapKeepingStarts(TRun &run, const TRunResult &result, std::size_t first) {
  std::vector<TRunSection> &sections = run.Sections;
  if (!IsBranching(run)) {
    std::swap(sections[first], sections[first + 1]);
    return;
  }
  // Sections that continue the one before them name it while rows move,
  // and drop the name again where they still follow it.
  std::vector<std::size_t> pinned;
  for (std::size_t row = first; row <= first + 2 && row < sections.size(); ++row)
    if (const std::optional<std::size_t> start = StartOf(result, row);
        start && sections[row].From.empty()) {
      sections[row].From = sections[*start].Label;
      pinned.push_back(row == first ? first + 1 : row == first + 1 ? first : row);
    }
  std::swap(sections[first], sections[first + 1]);
  for (const std::size_t row : pinned)
    if (row > 0 && sections[row].From == sections[row - 1].Label)
      sections[row].From.clear();
}

std::string FreeLabel(const TRun &run, std::size_t row) {
  std::size_t number = row + 1;
  while (HasLabel(run, std::to_string(number)))
    ++number;
  return std::to_string(number);
}

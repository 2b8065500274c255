#include "SectionClipboard.h"

#include <algorithm>
#include <map>
#include <set>

#include "RunBranches.h"
#include "RunFile.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The run's own outlet kinds that the sections name.
std::map<std::string, TOutletKindGiven, std::less<>> KindsUsed(const TRun &run,
                                                               const TRun &sections) {
  std::map<std::string, TOutletKindGiven, std::less<>> used;
  for (const TRunSection &section : sections.Sections)
    for (const TOutletCount &outlet : section.Outlets)
      if (const auto kind = run.OutletKinds.find(outlet.Kind); kind != run.OutletKinds.end())
        used.insert(*kind);
  return used;
}

// A label the run and the labels taken do not have yet: the label itself,
// or with " (2)", " (3)", … after it.
std::string FreeName(const std::string &label, const std::set<std::string> &taken) {
  if (!taken.contains(label))
    return label;
  for (int n = 2;; ++n) {
    std::string name = label + " (" + std::to_string(n) + ')';
    if (!taken.contains(name))
      return name;
  }
}

std::set<std::string> LabelsOf(const std::vector<TRunSection> &sections) {
  std::set<std::string> labels;
  for (const TRunSection &section : sections)
    if (!section.Label.empty())
      labels.insert(section.Label);
  return labels;
}

// The labels before row, where a pasted section's outside start may lie.
std::set<std::string> LabelsBefore(const TRun &run, std::size_t row) {
  return LabelsOf({run.Sections.begin(), run.Sections.begin() + static_cast<std::ptrdiff_t>(row)});
}

// Renames the pasted sections' labels that clash with the run's, with the
// starts among them; clears an outside start the run lacks before row.
void FitLabels(const TRun &run, std::size_t row, std::vector<TRunSection> &pasted) {
  std::set<std::string> taken = LabelsOf(run.Sections);
  const std::set<std::string> before = LabelsBefore(run, row);
  std::map<std::string, std::string> renamed; // among the pasted sections so far
  for (TRunSection &section : pasted) {
    if (!section.From.empty()) {
      if (const auto inside = renamed.find(section.From); inside != renamed.end())
        section.From = inside->second;
      else if (!before.contains(section.From))
        section.From.clear();
    }
    if (section.Label.empty())
      continue;
    const std::string label = FreeName(section.Label, taken);
    taken.insert(label);
    renamed[section.Label] = label;
    section.Label = label;
  }
}

// Inserts the sections at row; the section that went on from the one
// before row keeps starting there.
void InsertKeepingStarts(TRun &run, const TRunResult &result, std::size_t row,
                         std::vector<TRunSection> sections) {
  const bool isPinned = row > 0 && row < run.Sections.size() && !sections.empty() &&
                        result.Sections[row].Start == row - 1;
  const bool isNamed = std::any_of(sections.begin(), sections.end(),
                                   [](const TRunSection &s) { return !s.From.empty(); });
  run.Sections.insert(run.Sections.begin() + static_cast<std::ptrdiff_t>(row), sections.begin(),
                      sections.end());
  if (!isPinned && !isNamed)
    return;
  LabelByNumbers(run);
  if (isPinned)
    run.Sections[row + sections.size()].From = run.Sections[row - 1].Label;
}

// The sections of rows with their starts as CopiedSections keeps them.
std::vector<TRunSection> SectionsOf(const TRun &run, const TRunResult &result,
                                    const std::vector<std::size_t> &rows) {
  std::vector<TRunSection> sections;
  const std::set<std::size_t> copied(rows.begin(), rows.end());
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const std::size_t row = rows[k];
    TRunSection section = run.Sections[row];
    const std::optional<std::size_t> start = result.Sections[row].Start;
    const bool isAfterPrevious = start && k > 0 && *start == rows[k - 1];
    if (!start || isAfterPrevious ||
        (!copied.contains(*start) && run.Sections[*start].Label.empty()))
      section.From.clear();
    else
      section.From = SectionLabel(run.Sections[*start], *start);
    sections.push_back(std::move(section));
  }
  // A start among the rows that has no label is named by its number.
  for (std::size_t k = 0; k < rows.size(); ++k)
    if (sections[k].Label.empty())
      for (const TRunSection &other : sections)
        if (other.From == SectionLabel(run.Sections[rows[k]], rows[k]))
          sections[k].Label = other.From;
  return sections;
}

} // namespace

std::string CopiedSections(const TRun &run, const TRunResult &result,
                           const std::vector<std::size_t> &rows) {
  TRun copied;
  copied.Type = run.Type;
  copied.Sections = SectionsOf(run, result, rows);
  copied.OutletKinds = KindsUsed(run, copied);
  return WriteJsonRun(copied);
}

bool ReadCopiedSections(std::string_view text, TRun &copied) {
  TRunProblem problem;
  TRun read;
  if (!ReadJsonRun(text, read, problem))
    return false;
  copied = std::move(read);
  return true;
}

std::vector<std::string> ClashingOutletKinds(const TRun &run, const TRun &copied) {
  std::vector<std::string> clashes;
  for (const auto &[name, given] : copied.OutletKinds)
    if (const auto own = run.OutletKinds.find(name);
        own != run.OutletKinds.end() && !(own->second == given))
      clashes.push_back(name);
  return clashes;
}

void PasteSections(TRun &run, const TRunResult &result, std::size_t row, const TRun &copied,
                   bool isTakingKinds) {
  std::vector<TRunSection> pasted = copied.Sections;
  for (TRunSection &section : pasted)
    if (!section.Type && copied.Type != run.Type)
      section.Type = copied.Type;
  FitLabels(run, row, pasted);
  for (const auto &[name, given] : copied.OutletKinds)
    if (isTakingKinds)
      run.OutletKinds.insert_or_assign(name, given);
    else
      run.OutletKinds.emplace(name, given);
  InsertKeepingStarts(run, result, row, std::move(pasted));
}

std::vector<std::size_t> BranchRows(const TRunResult &result, std::size_t row) {
  std::vector<std::size_t> rows = {row};
  std::vector<bool> isInBranch(result.Sections.size());
  isInBranch[row] = true;
  for (std::size_t i = row + 1; i < result.Sections.size(); ++i)
    if (const std::optional<std::size_t> start = result.Sections[i].Start;
        start && isInBranch[*start]) {
      isInBranch[i] = true;
      rows.push_back(i);
    }
  return rows;
}

std::size_t DuplicateBranches(TRun &run, const TRunResult &result, std::size_t row) {
  const std::vector<std::size_t> rows = BranchRows(result, row);
  std::vector<TRunSection> copies = SectionsOf(run, result, rows);
  // The duplicate starts where the section starts, named.
  if (const std::optional<std::size_t> start = result.Sections[row].Start) {
    LabelByNumbers(run);
    copies.front().From = run.Sections[*start].Label;
  }
  std::set<std::string> taken = LabelsOf(run.Sections);
  std::map<std::string, std::string> renamed;
  for (TRunSection &copy : copies) {
    if (const auto inside = renamed.find(copy.From); inside != renamed.end())
      copy.From = inside->second;
    const std::string label =
        copy.Label.empty() ? std::string() : FreeName(NextFloorLabel(copy.Label), taken);
    taken.insert(label);
    renamed[copy.Label] = label;
    copy.Label = label;
  }
  const std::size_t at = rows.back() + 1;
  InsertKeepingStarts(run, result, at, std::move(copies));
  return at;
}

std::string NextFloorLabel(std::string_view label) {
  // The number before "NP" or "PP", blanks between allowed; else the first.
  std::size_t first = std::string_view::npos, end = 0;
  for (std::size_t i = 0; i < label.size();) {
    if (!IsDigit(label[i])) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < label.size() && IsDigit(label[j]))
      ++j;
    std::size_t k = j;
    while (k < label.size() && label[k] == ' ')
      ++k;
    const std::string_view after = label.substr(k, 2);
    if (after == "NP" || after == "PP") {
      first = i;
      end = j;
      break;
    }
    if (first == std::string_view::npos) {
      first = i;
      end = j;
    }
    i = j;
  }
  if (first == std::string_view::npos || end - first > 9)
    return std::string(label);
  const std::string_view digits = label.substr(first, end - first);
  std::string raised = std::to_string(std::stoll(std::string(digits)) + 1);
  // A number written with leading zeros keeps its width.
  if (raised.size() < digits.size())
    raised.insert(0, digits.size() - raised.size(), '0');
  return std::string(label.substr(0, first)) + raised + std::string(label.substr(end));
}

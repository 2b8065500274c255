#include "EditHistory.h"

#include <algorithm>
#include <utility>

namespace {

// The run's own members, its sections set aside for the comparison so that
// it costs nothing per section.
bool SameFields(TRun &a, TRun &b) {
  std::vector<TRunSection> aside, bside;
  std::swap(aside, a.Sections);
  std::swap(bside, b.Sections);
  const bool same = a == b;
  std::swap(aside, a.Sections);
  std::swap(bside, b.Sections);
  return same;
}

TRun FieldsOf(TRun &run) {
  std::vector<TRunSection> aside;
  std::swap(aside, run.Sections);
  TRun fields = run;
  std::swap(aside, run.Sections);
  return fields;
}

// The run's sections [first, first + from.size()) become to, the members
// its fields.
void Replace(TRun &run, const TRun *fields, std::size_t first, const std::vector<TRunSection> &from,
             const std::vector<TRunSection> &to) {
  if (fields != nullptr) {
    std::vector<TRunSection> sections = std::move(run.Sections);
    run = *fields;
    run.Sections = std::move(sections);
  }
  auto &sections = run.Sections;
  const auto at = sections.begin() + static_cast<std::ptrdiff_t>(first);
  const std::size_t common = std::min(from.size(), to.size());
  std::copy(to.begin(), to.begin() + static_cast<std::ptrdiff_t>(common), at);
  if (to.size() > from.size())
    sections.insert(at + static_cast<std::ptrdiff_t>(common),
                    to.begin() + static_cast<std::ptrdiff_t>(common), to.end());
  else
    sections.erase(at + static_cast<std::ptrdiff_t>(common),
                   at + static_cast<std::ptrdiff_t>(from.size()));
}

} // namespace

TRowChange TRowChange::Inverse() const {
  switch (Kind) {
  case Insert:
    return {Remove, Row};
  case Remove:
    return {Insert, Row};
  default:
    return *this;
  }
}

TRunDelta TRunDelta::Between(TRun &before, TRun &after) {
  TRunDelta delta;
  if (!SameFields(before, after))
    delta.Fields = TFields{FieldsOf(before), FieldsOf(after)};
  const std::vector<TRunSection> &a = before.Sections, &b = after.Sections;
  std::size_t first = 0;
  while (first < a.size() && first < b.size() && a[first] == b[first])
    ++first;
  std::size_t endA = a.size(), endB = b.size();
  while (endA > first && endB > first && a[endA - 1] == b[endB - 1]) {
    --endA;
    --endB;
  }
  delta.First = first;
  delta.Before.assign(a.begin() + static_cast<std::ptrdiff_t>(first),
                      a.begin() + static_cast<std::ptrdiff_t>(endA));
  delta.After.assign(b.begin() + static_cast<std::ptrdiff_t>(first),
                     b.begin() + static_cast<std::ptrdiff_t>(endB));
  return delta;
}

void TRunDelta::Undo(TRun &run) const {
  Replace(run, Fields ? &Fields->Before : nullptr, First, After, Before);
}

void TRunDelta::Redo(TRun &run) const {
  Replace(run, Fields ? &Fields->After : nullptr, First, Before, After);
}

void TEditHistory::Push(TRun &before, TRun &after, TRowChange change, std::string text,
                        std::optional<TEditedCell> cell) {
  if (Clean && *Clean > Index)
    Clean.reset();
  Steps.resize(Index);
  const bool merges = cell && Index > 0 && Steps.back().Cell == cell && !IsClean();
  if (!merges) {
    Steps.push_back({TRunDelta::Between(before, after), change, std::move(text), cell});
    ++Index;
    return;
  }
  // The merged step runs from where the top step began to after.
  TRun start = before;
  Steps.back().Delta.Undo(start);
  Steps.back().Delta = TRunDelta::Between(start, after);
  if (Steps.back().Delta.IsEmpty()) {
    Steps.pop_back();
    --Index;
  }
}

void TEditHistory::Clear() {
  Steps.clear();
  Index = 0;
  Clean = 0;
}

const TEditStep &TEditHistory::Undo() { return Steps[--Index]; }

const TEditStep &TEditHistory::Redo() { return Steps[Index++]; }

std::string TEditHistory::UndoText() const { return CanUndo() ? Steps[Index - 1].Text : ""; }

std::string TEditHistory::RedoText() const { return CanRedo() ? Steps[Index].Text : ""; }

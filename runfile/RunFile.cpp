#include "RunFile.h"

#include <utility>

#include "RunMembers.h"
#include "TextEncoding.h"

bool ReadRun(std::string_view bytes, TRun &run, TRunProblem &problem) {
  const std::string_view text = WithoutByteOrderMark(bytes);
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) {
    problem = TRunProblem{};
    problem.Kind = TProblemKind::EmptyFile;
    return false;
  }
  if (text[first] == '{' || text[first] == '[')
    return ReadJsonRun(bytes, run, problem);
  return ReadCsvRun(bytes, run, problem);
}

bool ApplyRunOverrides(TRun &run, const TRunOverrides &overrides, TRunProblem &problem) {
  // Only run-level members change: the sections stay out of the copy.
  std::vector<TRunSection> sections = std::move(run.Sections);
  run.Sections.clear();
  TRun changed = run;
  run.Sections = std::move(sections);
  const std::pair<TRunMember, const std::optional<std::string> &> values[] = {
      {TRunMember::Name, overrides.Name},
      {TRunMember::Type, overrides.Type},
      {TRunMember::Supply, overrides.Supply},
      {TRunMember::Residual, overrides.Residual},
      {TRunMember::MaxVelocity, overrides.MaxVelocity},
      {TRunMember::MaxPressureDrop, overrides.MaxPressureDrop},
      {TRunMember::FlowMethod, overrides.FlowMethod},
      {TRunMember::Building, overrides.Building},
  };
  for (const auto &[member, value] : values)
    if (value && !SetRunMember(changed, member, *value, problem))
      return false;
  for (const TFittingKindInfo &info : FittingKinds) {
    const std::optional<std::string> &value = overrides.FittingK[FittingIndex(info.Kind)];
    if (value && !SetFittingK(changed, info.Kind, *value, problem))
      return false;
  }
  changed.Sections = std::move(run.Sections);
  run = std::move(changed);
  return true;
}

#include "RunCheck.h"

#include <cmath>

#include "RunMembers.h"
#include "RunNumber.h"

namespace {

TRunProblem SizeProblem(TProblemKind kind, std::string_view given = {}) {
  TRunProblem problem;
  problem.Kind = kind;
  problem.Place = TProblemPlace::Section;
  problem.Member = TRunMember::Size;
  problem.Given = given;
  return problem;
}

// The size as a person writes it, "1 1/3", where such a text reads back as
// the very size; else its number.
std::string SizeWords(double nominal) {
  const double whole = std::floor(nominal);
  for (int denominator = 2; denominator <= 64; ++denominator) {
    const long numerator = std::lround((nominal - whole) * denominator);
    if (numerator <= 0 || numerator >= denominator)
      continue;
    std::string text = (whole > 0 ? RunNumberText(whole) + " " : std::string()) +
                       std::to_string(numerator) + "/" + std::to_string(denominator);
    double back;
    if (ReadRunNumber(text, back) && back == nominal)
      return text;
  }
  return RunNumberText(nominal);
}

bool CheckOptional(TRunMember member, const std::optional<double> &value, TRunProblem &problem) {
  return !value || CheckMemberValue(member, *value, problem);
}

bool CheckRunMembers(const TRun &run, TRunProblem &problem) {
  if (!CheckOptional(TRunMember::Supply, run.Supply, problem) ||
      !CheckMemberValue(TRunMember::Residual, run.Residual, problem) ||
      !CheckOptional(TRunMember::MaxVelocity, run.MaxVelocity, problem) ||
      !CheckOptional(TRunMember::MaxPressureDrop, run.MaxPressureDrop, problem))
    return false;
  for (const TFittingKindInfo &info : FittingKinds)
    if (!CheckOptional(TRunMember::FittingK, run.FittingK[FittingIndex(info.Kind)], problem)) {
      problem.Fitting = info.Kind;
      return false;
    }
  return true;
}

bool CheckSize(const TRun &run, const TRunSection &section, TRunProblem &problem) {
  if (section.IsAutoSize) {
    if (run.MaxVelocity || run.MaxPressureDrop)
      return true;
    problem = SizeProblem(TProblemKind::AutoWithoutLimit);
    return false;
  }
  const TPipeType type = SectionType(run, section);
  if (IsOfferedSize(type, section.NominalSize))
    return true;
  problem = SizeProblem(TProblemKind::SizeNotOffered, SizeWords(section.NominalSize));
  problem.Type = type;
  return false;
}

bool CheckFittings(const TRunSection &section, TRunProblem &problem) {
  for (const TFittingKindInfo &info : FittingKinds)
    if (!CheckMemberValue(TRunMember::Fittings, section.Fittings[FittingIndex(info.Kind)],
                          problem)) {
      problem.Fitting = info.Kind;
      return false;
    }
  return true;
}

bool CheckSection(const TRun &run, const TRunSection &section, TRunProblem &problem) {
  return CheckSize(run, section, problem) &&
         CheckMemberValue(TRunMember::FlowRate, section.FlowRate, problem) &&
         CheckMemberValue(TRunMember::Length, section.Length, problem) &&
         CheckMemberValue(TRunMember::Rise, section.Rise, problem) &&
         CheckFittings(section, problem) &&
         CheckMemberValue(TRunMember::Zeta, section.Zeta, problem) &&
         CheckOptional(TRunMember::Kv, section.Kv, problem) &&
         CheckMemberValue(TRunMember::Extra, section.Extra, problem);
}

} // namespace

bool CheckRun(const TRun &run, TRunProblem &problem) {
  if (!CheckRunMembers(run, problem))
    return false;
  for (std::size_t i = 0; i < run.Sections.size(); ++i)
    if (!CheckSection(run, run.Sections[i], problem)) {
      problem.Section = i + 1;
      problem.Label = run.Sections[i].Label;
      return false;
    }
  return true;
}

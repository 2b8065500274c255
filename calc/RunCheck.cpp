#include "RunCheck.h"

#include <cmath>

#include "RunMembers.h"
#include "RunNumber.h"

#include <utility>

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

bool IsTakenName(std::string_view name) {
  TFittingKind fitting;
  if (FindFittingKind(name, fitting))
    return true;
  for (auto member = static_cast<int>(TRunMember::Version);
       member <= static_cast<int>(TRunMember::Continuous); ++member)
    if (MemberName(static_cast<TRunMember>(member)) == name)
      return true;
  return false;
}

TRunProblem OutletKindProblem(TProblemKind kind, TRunMember member, const std::string &name) {
  TRunProblem problem;
  problem.Kind = kind;
  problem.Place = TProblemPlace::Run;
  problem.Member = member;
  problem.Outlet = name;
  return problem;
}

// A kind the built-in table does not give for the run's method gives its own
// q and p_min; a new kind's name is no member's or fitting kind's.
bool CheckOutletKind(const TRun &run, const std::string &name, const TOutletKindGiven &given,
                     TRunProblem &problem) {
  const bool isBuiltIn = FindBuiltInOutletKind(name) != nullptr;
  if (!isBuiltIn && IsTakenName(name)) {
    problem = OutletKindProblem(TProblemKind::KindNameTaken, TRunMember::OutletKinds, {});
    problem.Given = name;
    return false;
  }
  const bool isOwn = !isBuiltIn || !UsesBuiltInOutletKinds(run.FlowMethod);
  for (auto [member, value] : {std::pair{TRunMember::FlowRate, given.FlowRate},
                               {TRunMember::LeastPressure, given.LeastPressure},
                               {TRunMember::Simultaneity, given.Simultaneity}}) {
    if (!value && isOwn && member != TRunMember::Simultaneity) {
      problem = OutletKindProblem(TProblemKind::MissingMember, member, name);
      return false;
    }
    if (value && !CheckMemberValue(member, *value, problem)) {
      problem.Place = TProblemPlace::Run;
      problem.Outlet = name;
      return false;
    }
  }
  return true;
}

bool CheckOutletKinds(const TRun &run, TRunProblem &problem) {
  for (const auto &[name, given] : run.OutletKinds)
    if (!CheckOutletKind(run, name, given, problem))
      return false;
  return true;
}

bool CheckRunMembers(const TRun &run, TRunProblem &problem) {
  if (run.FlowMethod == TFlowMethod::Din1988300 && !run.Building) {
    problem.Kind = TProblemKind::MissingMember;
    problem.Place = TProblemPlace::Run;
    problem.Member = TRunMember::Building;
    return false;
  }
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
  return CheckOutletKinds(run, problem);
}

bool CheckSize(const TRun &run, const TRunSection &section, TRunProblem &problem) {
  if (section.IsAutoSize) {
    if (SectionMaxVelocity(run, section) || SectionMaxPressureDrop(run, section))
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

// A long run checks the same members in every section: their ranges are
// fetched once, and the problem is formed only for a value outside its range.
struct TSectionRanges {
  TValueRange FlowRate = MemberRange(TRunMember::FlowRate);
  TValueRange Length = MemberRange(TRunMember::Length);
  TValueRange Rise = MemberRange(TRunMember::Rise);
  TValueRange Fittings = MemberRange(TRunMember::Fittings);
  TValueRange Zeta = MemberRange(TRunMember::Zeta);
  TValueRange Extra = MemberRange(TRunMember::Extra);
  TValueRange Outlets = MemberRange(TRunMember::Outlets);
};

bool CheckValue(TRunMember member, const TValueRange &range, double value, TRunProblem &problem) {
  return (value >= range.Low && value <= range.High) || CheckMemberValue(member, value, problem);
}

bool CheckFittings(const TRunSection &section, const TValueRange &range, TRunProblem &problem) {
  for (const TFittingKindInfo &info : FittingKinds)
    if (!CheckValue(TRunMember::Fittings, range, section.Fittings[FittingIndex(info.Kind)],
                    problem)) {
      problem.Fitting = info.Kind;
      return false;
    }
  return true;
}

bool CheckOutletCounts(const TRunSection &section, const TValueRange &range, TRunProblem &problem) {
  for (const TOutletCount &outlet : section.Outlets)
    if (!CheckValue(TRunMember::Outlets, range, outlet.Count, problem)) {
      problem.Outlet = outlet.Kind;
      return false;
    }
  return true;
}

bool CheckSection(const TRun &run, const TRunSection &section, const TSectionRanges &ranges,
                  TRunProblem &problem) {
  return CheckSize(run, section, problem) &&
         (section.FlowRate == 0 ||
          CheckValue(TRunMember::FlowRate, ranges.FlowRate, section.FlowRate, problem)) &&
         CheckValue(TRunMember::Length, ranges.Length, section.Length, problem) &&
         CheckValue(TRunMember::Rise, ranges.Rise, section.Rise, problem) &&
         CheckFittings(section, ranges.Fittings, problem) &&
         CheckValue(TRunMember::Zeta, ranges.Zeta, section.Zeta, problem) &&
         CheckOptional(TRunMember::Kv, section.Kv, problem) &&
         CheckValue(TRunMember::Extra, ranges.Extra, section.Extra, problem) &&
         CheckOptional(TRunMember::MaxVelocity, section.MaxVelocity, problem) &&
         CheckOptional(TRunMember::MaxPressureDrop, section.MaxPressureDrop, problem) &&
         CheckOutletCounts(section, ranges.Outlets, problem);
}

} // namespace

bool CheckRun(const TRun &run, TRunProblem &problem) {
  TRunTree tree;
  return CheckRun(run, problem, tree);
}

bool CheckRun(const TRun &run, TRunProblem &problem, TRunTree &tree) {
  if (!CheckRunMembers(run, problem))
    return false;
  const TSectionRanges ranges;
  for (std::size_t i = 0; i < run.Sections.size(); ++i)
    if (!CheckSection(run, run.Sections[i], ranges, problem)) {
      problem.Place = TProblemPlace::Section;
      problem.Section = i + 1;
      problem.Label = run.Sections[i].Label;
      return false;
    }
  return BuildRunTree(run, tree, problem);
}

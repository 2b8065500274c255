#include "RunCheck.h"

#include <cmath>

#include "RunMembers.h"
#include "RunNumber.h"

#include <utility>

namespace {

// What every section's check shares.
struct TRunConditionsCheck {
  TFrictionLaw Law;
  double Temperature;
  std::vector<TPipeSeries> Own;
};

// Characters, not bytes, of a UTF-8 text.
std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text)
    count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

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
bool IsAnyTablesKind(std::string_view name) {
  for (const TOutletTable table :
       {TOutletTable::Din1988300, TOutletTable::Csn755455, TOutletTable::Pn92B01706})
    if (FindTableOutletKind(table, name) != nullptr)
      return true;
  return false;
}

bool CheckOutletKind(const TRun &run, const std::string &name, const TOutletKindGiven &given,
                     TRunProblem &problem) {
  if (!IsAnyTablesKind(name) && IsTakenName(name)) {
    problem = OutletKindProblem(TProblemKind::KindNameTaken, TRunMember::OutletKinds, {});
    problem.Given = name;
    return false;
  }
  const std::optional<TOutletTable> table = RunOutletTable(run);
  const bool isOwn = !table || FindTableOutletKind(*table, name) == nullptr;
  for (auto [member, value] : {std::pair{TRunMember::FlowRate, given.FlowRate},
                               {TRunMember::LeastPressure, given.LeastPressure},
                               {TRunMember::Simultaneity, given.Simultaneity},
                               {TRunMember::HotFlowRate, given.HotFlowRate}}) {
    if (!value && isOwn &&
        (member == TRunMember::FlowRate || member == TRunMember::LeastPressure)) {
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

TRunProblem RunProblem(TProblemKind kind, TRunMember member, std::string_view given = {}) {
  TRunProblem problem;
  problem.Kind = kind;
  problem.Place = TProblemPlace::Run;
  problem.Member = member;
  problem.Given = given;
  return problem;
}

bool CheckBuilding(const TRun &run, TRunProblem &problem) {
  const bool needsBuilding =
      run.FlowMethod == TFlowMethod::Din1988300 || run.FlowMethod == TFlowMethod::Pn92B01706;
  if (needsBuilding && !run.Building) {
    problem = RunProblem(TProblemKind::MissingMember, TRunMember::Building);
    return false;
  }
  if (needsBuilding && !HasBuilding(run.FlowMethod, *run.Building)) {
    problem = RunProblem(TProblemKind::BuildingNotInMethod, TRunMember::Building,
                         BuildingName(*run.Building));
    problem.Detail = FlowMethodName(run.FlowMethod);
    return false;
  }
  return true;
}

bool CheckOwnSeries(const std::string &name, const TSeriesGiven &given, TRunProblem &problem) {
  problem = RunProblem(TProblemKind::TooLong, TRunMember::PipeSeries,
                       std::to_string(CharacterCount(name)));
  problem.Range = {0, static_cast<double>(LongestSeriesName), {}};
  if (CharacterCount(name) > LongestSeriesName || name.empty())
    return false;
  if (FindBuiltInSeries(name) != nullptr) {
    problem = RunProblem(TProblemKind::SeriesNameTaken, TRunMember::PipeSeries, name);
    return false;
  }
  if (!CheckMemberValue(TRunMember::Roughness, given.Roughness, problem)) {
    problem.Place = TProblemPlace::Run;
    problem.Series = name;
    return false;
  }
  if (given.Sizes.empty() || given.Sizes.size() > MostSeriesSizes) {
    problem = RunProblem(TProblemKind::TooManySizes, TRunMember::Sizes,
                         std::to_string(given.Sizes.size()));
    problem.Range = {1, static_cast<double>(MostSeriesSizes), {}};
    problem.Series = name;
    return false;
  }
  for (const auto &[key, inner] : given.Sizes)
    if (!CheckMemberValue(TRunMember::Sizes, inner, problem) ||
        CharacterCount(key) > LongestSeriesName) {
      problem.Place = TProblemPlace::Run;
      problem.Series = name;
      return false;
    }
  return true;
}

bool CheckWater(const TRun &run, TRunProblem &problem) {
  if (!CheckOptional(TRunMember::Temperature, run.Temperature, problem))
    return false;
  if (run.Temperature && RunFrictionLaw(run) == TFrictionLaw::Catalogue) {
    problem = RunProblem(TProblemKind::TemperatureWithoutColebrook, TRunMember::Temperature);
    return false;
  }
  if (!run.Series.empty() && FindSeries(OwnSeriesOf(run), run.Series) == nullptr) {
    problem = RunProblem(TProblemKind::UnknownSeries, TRunMember::Series, run.Series);
    return false;
  }
  return true;
}

bool CheckRunMembers(const TRun &run, TRunProblem &problem) {
  if (!CheckBuilding(run, problem))
    return false;
  for (const auto &[name, given] : run.PipeSeries)
    if (!CheckOwnSeries(name, given, problem))
      return false;
  if (!CheckWater(run, problem))
    return false;
  for (const TFittingKindInfo &info : FittingKinds)
    if (!CheckOptional(TRunMember::FittingZeta, run.FittingZeta[FittingIndex(info.Kind)],
                       problem)) {
      problem.Fitting = info.Kind;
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

// The section's series, its law and its water's temperature: a series the
// run knows, catalogue friction only in the inch catalogue, and water no
// hotter than the series is rated for.
bool CheckSeries(const TRun &run, const TRunSection &section, const TRunConditionsCheck &conditions,
                 const TPipeSeries *&series, TRunProblem &problem) {
  const std::string_view name = SectionSeriesName(run, section);
  series = FindSeries(conditions.Own, name);
  if (series == nullptr) {
    problem = SizeProblem(TProblemKind::UnknownSeries, name);
    problem.Member = TRunMember::Series;
    return false;
  }
  if (conditions.Law == TFrictionLaw::Catalogue && !series->IsInchCatalogue) {
    problem = SizeProblem(TProblemKind::LawNotForSeries);
    problem.Member = TRunMember::Friction;
    problem.Series = series->Name;
    return false;
  }
  if (series->MaxTemperature && conditions.Temperature > *series->MaxTemperature) {
    problem = SizeProblem(TProblemKind::SeriesTooHot, RunNumberText(conditions.Temperature));
    problem.Member = TRunMember::Series;
    problem.Series = series->Name;
    problem.Range = {0, *series->MaxTemperature, "°C"};
    return false;
  }
  return true;
}

bool CheckSize(const TRun &run, const TRunSection &section, const TRunConditionsCheck &conditions,
               TRunProblem &problem) {
  const TPipeSeries *series = nullptr;
  if (!CheckSeries(run, section, conditions, series, problem))
    return false;
  if (section.IsAutoSize) {
    if (SectionMaxVelocity(run, section) || SectionMaxPressureDrop(run, section))
      return true;
    problem = SizeProblem(TProblemKind::AutoWithoutLimit);
    return false;
  }
  if (!series->IsInchCatalogue) {
    if (FindSectionSize(*series, section) != nullptr)
      return true;
    problem =
        SizeProblem(TProblemKind::SizeNotInSeries,
                    section.SizeKey.empty() ? RunNumberText(section.NominalSize) : section.SizeKey);
    problem.Series = series->Name;
    return false;
  }
  if (!section.SizeKey.empty()) {
    problem = SizeProblem(TProblemKind::NotANumber, section.SizeKey);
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

bool CheckHeater(const TRun &run, const TRunSection &section, TRunProblem &problem) {
  if (!section.IsHeater || run.Water == TWaterKind::Cold)
    return true;
  problem.Kind = TProblemKind::HeaterInHotRun;
  problem.Member = TRunMember::Heater;
  return false;
}

bool CheckSection(const TRun &run, const TRunSection &section, const TSectionRanges &ranges,
                  const TRunConditionsCheck &conditions, TRunProblem &problem) {
  return CheckSize(run, section, conditions, problem) && CheckHeater(run, section, problem) &&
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

// The simultaneity method takes φ from the run for every kind its sections
// name: a kind without one is refused, not taken at φ = 1. A continuous
// kind's flow is added whole, without φ.
bool CheckSimultaneities(const TRun &run, TRunProblem &problem) {
  if (run.FlowMethod != TFlowMethod::Simultaneity)
    return true;
  for (const TRunSection &section : run.Sections)
    for (const TOutletCount &outlet : section.Outlets) {
      const auto given = run.OutletKinds.find(outlet.Kind);
      const bool isContinuous =
          given != run.OutletKinds.end() && given->second.IsContinuous.value_or(false);
      if (!isContinuous && (given == run.OutletKinds.end() || !given->second.Simultaneity)) {
        problem =
            OutletKindProblem(TProblemKind::MissingMember, TRunMember::Simultaneity, outlet.Kind);
        return false;
      }
    }
  return true;
}

bool CheckRun(const TRun &run, TRunProblem &problem, TRunTree &tree) {
  if (!CheckRunMembers(run, problem) || !CheckSimultaneities(run, problem))
    return false;
  const TSectionRanges ranges;
  const TFrictionLaw law = RunFrictionLaw(run);
  const TRunConditionsCheck conditions{law, RunWater(run, law).Temperature, OwnSeriesOf(run)};
  for (std::size_t i = 0; i < run.Sections.size(); ++i)
    if (!CheckSection(run, run.Sections[i], ranges, conditions, problem)) {
      problem.Place = TProblemPlace::Section;
      problem.Section = i + 1;
      problem.Label = run.Sections[i].Label;
      return false;
    }
  return BuildRunTree(run, tree, problem);
}

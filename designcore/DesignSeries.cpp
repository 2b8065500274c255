#include "DesignSeries.h"

#include <cmath>
#include <optional>

#include "PipeSeries.h"
#include "RunMembers.h"

namespace {

bool IsInchType(std::string_view text) { return text == "PVC" || text == "CPVC"; }

// The inner diameter of a section's size in its series; none for "auto" or
// a size its series lacks.
std::optional<double> InnerDiameter(const TRun &run, const std::vector<TPipeSeries> &own,
                                    const TRunSection &section) {
  const TPipeSeries *series = FindSeries(own, SectionSeriesName(run, section));
  if (series == nullptr || section.IsAutoSize)
    return std::nullopt;
  const TSeriesSize *size = FindSectionSize(*series, section);
  return size != nullptr ? std::optional<double>(size->InnerDiameter) : std::nullopt;
}

// A size its series lacks becomes the series' size nearest in inner
// diameter to the one it had, else "auto"; a section of a series no one
// knows is the run's check to refuse.
void FitSize(const TRun &run, const std::vector<TPipeSeries> &own, TRunSection &section,
             std::optional<double> had) {
  const TPipeSeries *series = FindSeries(own, SectionSeriesName(run, section));
  if (series == nullptr || series->Sizes.empty() || section.IsAutoSize ||
      FindSectionSize(*series, section) != nullptr)
    return;
  section.NominalSize = 0;
  section.SizeKey.clear();
  if (!had) {
    section.IsAutoSize = true;
    return;
  }
  const TSeriesSize *nearest = &series->Sizes.front();
  for (const TSeriesSize &size : series->Sizes)
    if (std::abs(size.InnerDiameter - *had) < std::abs(nearest->InnerDiameter - *had))
      nearest = &size;
  if (series->IsInchCatalogue)
    section.NominalSize = nearest->Nominal;
  else
    section.SizeKey = nearest->Key;
}

} // namespace

bool SetSectionPipe(const TRun &run, TRunSection &section, std::string_view text,
                    TRunProblem &problem) {
  const std::vector<TPipeSeries> own = OwnSeriesOf(run);
  const std::optional<double> had = InnerDiameter(run, own, section);
  const std::string_view name = WithoutOuterBlanks(text);
  const bool isType = name.empty() || (IsInchType(name) && run.Series.empty());
  if (!SetSectionMember(section, TRunMember::Type, isType ? name : std::string_view(), problem) ||
      !SetSectionMember(section, TRunMember::Series, isType ? std::string_view() : name, problem))
    return false;
  // An inch type keeps its size: one the type lacks is refused, as before
  // series were known.
  if (!IsInchType(name))
    FitSize(run, own, section, had);
  return true;
}

void FitNewSection(const TRun &run, TRunSection &section) {
  TRunSection inch = section;
  inch.Series = "PVC";
  inch.Type.reset();
  const std::vector<TPipeSeries> own = OwnSeriesOf(run);
  std::optional<double> had = InnerDiameter(run, own, section);
  if (!had)
    had = InnerDiameter(run, own, inch);
  FitSize(run, own, section, had);
}

void FollowRunSeries(const TRun &before, TRun &run) {
  const std::vector<TPipeSeries> own = OwnSeriesOf(run);
  for (std::size_t i = 0; i < run.Sections.size(); ++i)
    FitSize(run, own, run.Sections[i], InnerDiameter(before, own, before.Sections[i]));
  if (run.Friction == TFrictionLaw::Catalogue && !run.Series.empty() && !IsInchType(run.Series))
    run.Friction.reset();
}

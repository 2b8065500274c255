#include "RunFile.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "RunMembers.h"
#include "TextEncoding.h"

namespace {

TRunProblem EncodingProblem(TProblemKind kind, std::string given) {
  TRunProblem problem;
  problem.Kind = kind;
  problem.Given = std::move(given);
  return problem;
}

// A text in UTF-16, as a spreadsheet's "Unicode text" is, as UTF-8; the
// bytes as they are without a mark of UTF-16. UTF-32 is refused by name.
bool FromUtf16(std::string_view &bytes, std::string &utf8, TRunProblem &problem) {
  const TUnicodeMark mark = UnicodeMarkOf(bytes);
  if (mark == TUnicodeMark::None)
    return true;
  if (mark == TUnicodeMark::Utf32) {
    problem = EncodingProblem(TProblemKind::UnsupportedEncoding, "UTF-32");
    return false;
  }
  std::size_t bad = 0;
  unsigned unit = 0;
  if (!DecodeUtf16(bytes, mark == TUnicodeMark::Utf16BigEndian, utf8, bad, unit)) {
    char given[16];
    std::snprintf(given, sizeof given, "0x%04X", unit);
    problem = EncodingProblem(TProblemKind::NotValidEncoding, given);
    problem.Detail = "UTF-16";
    problem.Line = 1 + static_cast<int>(std::count(utf8.begin(), utf8.end(), '\n'));
    return false;
  }
  bytes = utf8;
  return true;
}

} // namespace

bool ReadRun(std::string_view bytes, TRun &run, TRunProblem &problem,
             const TRunOutletKinds &ownKinds) {
  TRunFormat format = TRunFormat::Json;
  return ReadRun(bytes, run, problem, format, ownKinds);
}

bool ReadRun(std::string_view bytes, TRun &run, TRunProblem &problem, TRunFormat &format,
             const TRunOutletKinds &ownKinds) {
  std::string utf8;
  if (!FromUtf16(bytes, utf8, problem))
    return false;
  const std::string_view text = WithoutByteOrderMark(bytes);
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) {
    problem = TRunProblem{};
    problem.Kind = TProblemKind::EmptyFile;
    return false;
  }
  format = text[first] == '{' || text[first] == '[' ? TRunFormat::Json : TRunFormat::Csv;
  if (format == TRunFormat::Json)
    return ReadJsonRun(bytes, run, problem);
  return ReadCsvRun(bytes, run, problem, ownKinds);
}

bool ApplyRunOverrides(TRun &run, const TRunOverrides &overrides, TRunProblem &problem) {
  // Only run-level members change: the sections stay out of the copy.
  std::vector<TRunSection> sections = std::move(run.Sections);
  run.Sections.clear();
  TRun changed = run;
  run.Sections = std::move(sections);
  const std::pair<TRunMember, const std::optional<std::string> &> values[] = {
      {TRunMember::Name, overrides.Name},
      {TRunMember::Project, overrides.Project},
      {TRunMember::Author, overrides.Author},
      {TRunMember::Note, overrides.Note},
      {TRunMember::Type, overrides.Type},
      {TRunMember::Supply, overrides.Supply},
      {TRunMember::Residual, overrides.Residual},
      {TRunMember::MaxVelocity, overrides.MaxVelocity},
      {TRunMember::MaxPressureDrop, overrides.MaxPressureDrop},
      {TRunMember::FlowMethod, overrides.FlowMethod},
      {TRunMember::Building, overrides.Building},
      {TRunMember::Series, overrides.Series},
      {TRunMember::Friction, overrides.Friction},
      {TRunMember::Temperature, overrides.Temperature},
      {TRunMember::Water, overrides.Water},
      {TRunMember::OutletTable, overrides.OutletTable},
  };
  for (const auto &[member, value] : values)
    if (value && !SetRunMember(changed, member, *value, problem))
      return false;
  for (const TFittingKindInfo &info : FittingKinds) {
    const std::optional<std::string> &value = overrides.FittingK[FittingIndex(info.Kind)];
    if (value && !SetFittingK(changed, info.Kind, *value, problem))
      return false;
  }
  if (overrides.OutletKinds)
    changed.OutletKinds = *overrides.OutletKinds;
  changed.Sections = std::move(run.Sections);
  run = std::move(changed);
  return true;
}

bool ReadPipeSeriesFile(std::string_view bytes, TRun &run, TRunProblem &problem) {
  TRun series;
  const std::string json =
      R"({"pipe_series": )" + std::string(WithoutByteOrderMark(bytes)) + R"(, "sections": []})";
  if (!ReadJsonRun(json, series, problem))
    return false;
  for (auto &[name, given] : series.PipeSeries)
    run.PipeSeries.insert_or_assign(name, std::move(given));
  return true;
}

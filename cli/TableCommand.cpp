// pipecalc table: the catalogue sizes at one flow rate.

#include <cstdio>

#include "Commands.h"
#include "ParseQuantity.h"
#include "SeriesOptions.h"
#include "SizeTable.h"
#include "Table.h"
#include "Text.h"

namespace {

// A limit of --max-v or --max-r, read as the window reads a quantity; it must
// be a positive number.
bool ReadLimit(const TCommandLine &line, TOption option, std::optional<double> &limit,
               int &status) {
  if (!line.IsSet(option))
    return true;
  double value = 0;
  bool ok = false;
  ParseQuantity(line.Text(option), value, ok);
  if (ok && value > 0) {
    limit = value;
    return true;
  }
  status = UsageError(OptionName(option) + " must be a positive number: '" +
                      Echo(line.Text(option)) + "'");
  return false;
}

bool ReadableFlowRate(const TCommandLine &line) {
  double value = 0;
  bool ok = false;
  ParseQuantity(line.Text(TOption::Q), value, ok);
  return line.IsSet(TOption::Q) && ok;
}

// The table of a series at a temperature under its law.
int RunSeriesTable(const TCommandLine &line, const TTableLimits &limits, TOutput &out) {
  double flowRate = 0;
  bool ok = false;
  ParseQuantity(line.Text(TOption::Q), flowRate, ok);
  if (!ok || flowRate < 0.01 || flowRate > 10000)
    return UsageError("--q must be a flow rate from 0.01 to 10000 l/s: '" +
                      Echo(line.Text(TOption::Q)) + "'");
  TSeriesChart chart;
  int status = kSuccess;
  if (!ReadSeriesOptions(line, chart, status))
    return status;
  const TTable table = SeriesSizeTable(chart.Series, chart.Law, chart.Water, flowRate, limits);
  if (line.IsSet(TOption::Json))
    out.Text.Append(TableJson(table));
  else if (line.IsSet(TOption::Csv))
    out.Text.Append(TableCsv(table));
  else
    out.Text.Append(TableText(table));
  return kSuccess;
}

} // namespace

int RunTableCommand(const TCommandLine &line, TOutput &out) {
  if (const std::optional<TOption> stray =
          line.Stray({TOption::Type, TOption::Q, TOption::Json, TOption::Csv, TOption::MaxV,
                      TOption::MaxR, TOption::Strict, TOption::Series, TOption::Friction,
                      TOption::Water, TOption::Temperature}))
    return UsageError("table does not take " + OptionName(*stray));
  int status = kSuccess;
  bool cpvc = false;
  if (!ReadType(line, cpvc, status))
    return status;
  if (!ReadableFlowRate(line))
    return UsageError("table needs a readable flow rate --q, e.g. --q 1.5");
  TTableLimits limits;
  if (!ReadLimit(line, TOption::MaxV, limits.MaxVelocity, status) ||
      !ReadLimit(line, TOption::MaxR, limits.MaxPressureDrop, status))
    return status;
  if (line.IsSet(TOption::Json) && line.IsSet(TOption::Csv))
    return UsageError("--json and --csv exclude each other");
  if (line.IsSet(TOption::Series))
    return RunSeriesTable(line, limits, out);

  const TTable table = SizeTable(cpvc, line.Text(TOption::Q), limits);
  const TCorrections corrections = TableCorrections(table);
  if (line.IsSet(TOption::Strict) && !corrections.empty())
    return InputError(out, RefusalMessage(corrections));
  if (line.IsSet(TOption::Json)) {
    out.Text.Append(TableJson(table));
  } else if (line.IsSet(TOption::Csv)) {
    // CSV has no place for a note: it goes beside.
    for (const TCorrection &correction : corrections)
      Say(out, CorrectionNote(correction));
    out.Text.Append(TableCsv(table));
  } else {
    out.Text.Append(TableText(table));
  }
  return kSuccess;
}

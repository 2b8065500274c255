#include "Table.h"

#include <algorithm>

#include "Calculate.h"
#include "FlowState.h"
#include "JsonText.h"
#include "Report.h"
#include "Text.h"

namespace {

bool WithinLimits(const TTableRow &row, const TTableLimits &limits) {
  return (!limits.MaxVelocity || row.VelocityValue <= *limits.MaxVelocity) &&
         (!limits.MaxPressureDrop || row.PressureDropValue <= *limits.MaxPressureDrop);
}

} // namespace

TTable SizeTable(bool cpvc, const std::string &flowRate, const TTableLimits &limits) {
  TTable table{cpvc ? "CPVC" : "PVC", "", 0, {}, {}};
  for (int i = 0; i < RowsInUse(cpvc); ++i) {
    // The size as its caption, which reads as the window's list item does.
    const std::string size = NominalCaption(SizesOf(cpvc)[i].Nominal) + " \"";
    const TFormTexts given = InputTexts(table.Type, size, "", flowRate, "");
    TFormTexts texts;
    CalculateChecked(given, texts, table.Corrections, false);
    const TFlowState &s = FlowState;
    table.FlowRate = texts.Label18;
    table.FlowRateValue = s.FlowRate;
    table.Rows.push_back({texts.Label23, texts.Label16, texts.Label19, texts.Label17, s.NominalSize,
                          s.InnerDiameter, s.Velocity, s.PressureDrop, !texts.Label24.empty(),
                          false});
  }
  if (limits.MaxVelocity || limits.MaxPressureDrop) {
    const auto fits = std::find_if(table.Rows.begin(), table.Rows.end(),
                                   [&](const TTableRow &row) { return WithinLimits(row, limits); });
    if (fits != table.Rows.end())
      fits->Recommended = true;
  }
  return table;
}

std::string TableText(const TTable &table) {
  const std::vector<std::string> header = {"jmenovitý rozměr", "vnitřní rozměr [d]", "rychlost [v]",
                                           "pokles tlaku [R]"};
  std::vector<std::vector<std::string>> lines = {header};
  for (const TTableRow &row : table.Rows)
    lines.push_back({row.Nominal, row.Diameter, row.Velocity, row.PressureDrop});
  std::size_t widths[4] = {};
  for (const auto &line : lines)
    for (int column = 0; column < 4; ++column)
      widths[column] = std::max(widths[column], DisplayWidth(line[column]));

  std::string text;
  for (const TCorrection &correction : table.Corrections)
    text += CorrectionRow(correction);
  text += table.Type + ", Q = " + table.FlowRate + "\n";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string line;
    for (int column = 0; column < 4; ++column)
      line +=
          lines[i][column] + std::string(widths[column] - DisplayWidth(lines[i][column]) + 3, ' ');
    if (i > 0 && table.Rows[i - 1].TooFast)
      line += "Rychlost!  ";
    if (i > 0 && table.Rows[i - 1].Recommended)
      line += "doporučeno";
    text += line.substr(0, line.find_last_not_of(' ') + 1) + "\n";
  }
  return text;
}

std::string TableJson(const TTable &table) {
  std::string json = "[";
  for (const TTableRow &row : table.Rows) {
    if (&row != &table.Rows.front())
      json += ',';
    const std::pair<const char *, const std::string *> texts[] = {
        {"{\"type\":", &table.Type},       {",\"nominal\":", &row.Nominal},
        {",\"diameter\":", &row.Diameter}, {",\"flow_rate\":", &table.FlowRate},
        {",\"velocity\":", &row.Velocity}, {",\"pressure_drop\":", &row.PressureDrop}};
    for (const auto &[key, text] : texts) {
      json += key;
      AppendJsonString(json, *text);
    }
    json += row.TooFast ? ",\"too_fast\":true" : ",\"too_fast\":false";
    json += row.Recommended ? ",\"recommended\":true" : ",\"recommended\":false";
    json += ",\"corrected\":";
    json += CorrectionsJson(table.Corrections);
    const std::pair<const char *, double> values[] = {
        {",\"values\":{\"nominal\":", row.NominalSize},
        {",\"d\":", row.InnerDiameter},
        {",\"R\":", row.PressureDropValue},
        {",\"Q\":", table.FlowRateValue},
        {",\"v\":", row.VelocityValue}};
    for (const auto &[key, value] : values) {
      json += key;
      json += ShortestText(value);
    }
    json += "}}";
  }
  return json + "]\n";
}

std::string TableCsv(const TTable &table) {
  std::string csv = "type,nominal,nominal_in,d_mm,Q_l_s,v_m_s,R_Pa_m,too_fast,recommended\r\n";
  for (const TTableRow &row : table.Rows)
    csv += table.Type + "," + CsvField(row.Nominal) + "," + ShortestText(row.NominalSize) + "," +
           ShortestText(row.InnerDiameter) + "," + ShortestText(table.FlowRateValue) + "," +
           ShortestText(row.VelocityValue) + "," + ShortestText(row.PressureDropValue) + "," +
           (row.TooFast ? "1" : "0") + "," + (row.Recommended ? "1" : "0") + "\r\n";
  return csv;
}

#include "Table.h"

#include <algorithm>

#include "JsonText.h"
#include "Report.h"
#include "Text.h"

TCorrections TableCorrections(const TTable &table) {
  TCorrections corrections;
  corrections.Find(table.Given, table.Computed);
  return corrections;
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
  for (const TCorrection &correction : TableCorrections(table))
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
      line += "doporučeno  ";
    if (i > 0 && table.Rows[i - 1].IsLaminar)
      line += "laminární";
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
    if (row.IsLaminar)
      json += ",\"laminar\":true";
    json += ",\"corrected\":";
    json += CorrectionsJson(TableCorrections(table));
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

/*
 * Formats a computed run as an aligned Czech text, as JSON or as CSV. Each output walks the
 * result's sections and pairs section i with run.Sections[i], which supplies its label and length,
 * so both lists must have the same order and length. Text and CSV are built whole and returned,
 * while JSON goes into the caller's output section by section. The JSON helpers come in two kinds:
 * Append functions grow a string, Put functions write through a pointer into room reserved
 * beforehand. Both end a member with a comma, which the closing bracket later replaces.
 */
#include "RunResults.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "Calculate.h"
#include "JsonText.h"
#include "RunNumber.h"
#include "RunWords.h"
#include "Streams.h"
#include "Text.h"

namespace {

// The size as the window's result label writes it: "1 1/2 \"".
std::string NominalWords(double nominal) { return NominalCaption(nominal) + " \""; }

// Whether a section of the run is of a series other than the inch
// catalogue's: the outputs then name series, not types.
bool IsSeriesRun(const TRunResult &result) {
  // An empty list of series gives false, so such a run keeps the heading "type".
  return std::any_of(result.Series.begin(), result.Series.end(),
                     [](const TPipeSeries &series) { return !series.IsInchCatalogue; });
}

// The section holds an index into the result's list, which is not checked here. The reference is
// good only as long as that list stays unchanged.
const TPipeSeries &SeriesOf(const TRunResult &result, const TSectionResult &r) {
  return result.Series[r.Series];
}

// The series' name, or the inch type as the calculator names it.
std::string SeriesWords(const TRunResult &result, const TSectionResult &r) {
  return result.Series.empty() ? std::string(PipeTypeWords(r.Type)) : SeriesOf(result, r).Name;
}

// "1 1/2 \"" in the inch catalogue, the key "20x3.4" in another series.
std::string SizeWords(const TRunResult &result, const TSectionResult &r) {
  // The test for an empty list must come first, since SeriesOf would index into it.
  if (result.Series.empty() || SeriesOf(result, r).IsInchCatalogue)
    return NominalWords(r.NominalSize);
  return SeriesOf(result, r).Sizes[r.Size].Key;
}

// A table of cells aligned by display width, numbers to the right; trailing
// blanks go.
class TTextTable {
public:
  // One flag per column, so the length of this list fixes how many columns the table has.
  explicit TTextTable(std::vector<bool> rightAligned) : RightAligned(std::move(rightAligned)) {}

  // Short rows are filled up with empty cells, which lets a totals row leave out its last column.
  // The tail belongs to no column: it follows the last one and does not widen any.
  void Add(std::vector<std::string> cells, std::string tail = "") {
    cells.resize(RightAligned.size());
    Rows.push_back({std::move(cells), std::move(tail)});
  }

  // Needs two passes, because a column's width is known only once every row, headings included,
  // has been measured.
  std::string Text() const {
    std::vector<std::size_t> widths(RightAligned.size());
    for (const TRow &row : Rows)
      for (std::size_t i = 0; i < widths.size(); ++i)
        widths[i] = std::max(widths[i], DisplayWidth(row.Cells[i]));
    std::string text;
    for (const TRow &row : Rows) {
      std::string line;
      for (std::size_t i = 0; i < widths.size(); ++i) {
        // The difference cannot fall below zero, as the width is the largest of this column.
        // Display width is used instead of the byte count because letters such as "ú" take more
        // than one byte in UTF-8 and would shift the columns.
        const std::string blanks(widths[i] - DisplayWidth(row.Cells[i]), ' ');
        line += RightAligned[i] ? blanks + row.Cells[i] : row.Cells[i] + blanks;
        line += "  ";
      }
      line += row.Tail;
      // For a line of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so an
      // empty line comes out.
      text += line.substr(0, line.find_last_not_of(' ') + 1) + "\n";
    }
    return text;
  }

private:
  // Cells has exactly one entry per column, which Add ensures and Text relies on when it indexes
  // by column.
  struct TRow {
    std::vector<std::string> Cells;
    std::string Tail;
  };
  std::vector<bool> RightAligned;
  std::vector<TRow> Rows;
};

// The marks become the tail of the section's row; when both limits are exceeded, two blanks part
// them, and with neither the tail is empty.
std::string Marks(const TSectionResult &r) {
  std::string marks;
  if (r.IsOverVelocity)
    marks += VelocityMarkWords;
  if (r.IsOverPressureDrop)
    (marks += marks.empty() ? "" : "  ") += PressureDropMarkWords;
  return marks;
}

// The lists of alignments, names and units and the cells of each row run in parallel: a column
// added to one must be added at the same place in all of them, the totals row included.
TTextTable SectionsTable(const TRun &run, const TRunResult &result) {
  const bool withSupply = run.Supply.has_value();
  std::vector<bool> right = {false, false, false, false, true, false, true, true,
                             true,  true,  true,  true,  true, true,  true, true};
  std::vector<std::string> names = {"úsek",
                                    "začátek",
                                    IsSeriesRun(result) ? "řada" : "typ",
                                    "rozměr",
                                    "Q",
                                    "průtok",
                                    "d",
                                    "v",
                                    "R",
                                    "délka",
                                    "tření",
                                    "místní",
                                    "zařízení",
                                    "výška",
                                    "ztráta",
                                    "tlak za úsekem"};
  std::vector<std::string> units = {"",      "",      "",        "",     "[l/s]", "",
                                    "[mm]",  "[m/s]", "[Pa/mb]", "[m]",  "[kPa]", "[kPa]",
                                    "[kPa]", "[kPa]", "[kPa]",   "[kPa]"};
  // The pressure behind a section is known only from a given supply. Its column is the last, so
  // dropping it leaves the places of the others unchanged.
  if (!withSupply) {
    right.pop_back();
    names.pop_back();
    units.pop_back();
  }
  TTextTable table(right);
  table.Add(names);
  table.Add(units);
  for (std::size_t i = 0; i < result.Sections.size(); ++i) {
    const TSectionResult &r = result.Sections[i];
    std::vector<std::string> cells = {Shown(SectionLabel(run.Sections[i], i)),
                                      Shown(StartWords(run, r)),
                                      SeriesWords(result, r),
                                      SizeWords(result, r),
                                      ShownQuantity(r.FlowRate),
                                      std::string(FlowSourceWords(r.FlowSource)),
                                      ShownQuantity(r.Diameter),
                                      ShownQuantity(r.Velocity),
                                      ShownQuantity(r.PressureDrop),
                                      RunNumberText(run.Sections[i].Length),
                                      ShownQuantity(r.FrictionLoss),
                                      ShownQuantity(r.LocalLoss),
                                      ShownQuantity(r.DeviceLoss),
                                      ShownQuantity(r.StaticLoss),
                                      ShownQuantity(r.Loss)};
    // Follows the same condition as the column itself. A section that has no pressure would show
    // as 0 here, while JSON leaves the member out and CSV leaves the cell empty.
    if (withSupply)
      cells.push_back(ShownQuantity(r.PressureAfter.value_or(0)));
    table.Add(cells, Marks(r));
  }
  const TRunTotals &t = result.Totals;
  // Eight empty cells after the caption bring the length under column 10, "délka". The row has 15
  // cells, and with a supply Add supplies the empty sixteenth.
  table.Add({"celkem", "", "", "", "", "", "", "", "", ShownQuantity(t.Length),
             ShownQuantity(t.FrictionLoss), ShownQuantity(t.LocalLoss), ShownQuantity(t.DeviceLoss),
             ShownQuantity(t.StaticLoss), ShownQuantity(t.Loss)});
  return table;
}

// The number is written in place: a text of its own for each of a long
// run's millions of numbers cost a fifth of pipecalc run --json.
void AppendMember(std::string &json, const char *name, double value) {
  ((json += '"') += name) += "\":";
  const std::size_t size = json.size();
  // Makes room for the longest number and its comma, then cuts back to what was written: for 0.5
  // the text grows by 4 bytes in the end. The pointer must be taken after this resize, which may
  // move the buffer.
  json.resize(size + kShortestBound + 1);
  char *end = PutShortest(json.data() + size, value);
  *end++ = ',';
  json.resize(static_cast<std::size_t>(end - json.data()));
}

// The ends, when there are more than one: each with its least pressure, the
// supply it needs and, with a supply, the pressure it gets; the critical one
// marked.
TTextTable EndsTable(const TRun &run, const TRunResult &result) {
  // As in the table of sections, the last column exists only with a supply, and the three lists
  // must shrink together.
  const bool withSupply = run.Supply.has_value();
  std::vector<bool> right = {false, true, true, true};
  std::vector<std::string> names = {"konec", "nejmenší tlak", "potřebný tlak", "tlak"};
  std::vector<std::string> units = {"", "[kPa]", "[kPa]", "[kPa]"};
  if (!withSupply) {
    right.pop_back();
    names.pop_back();
    units.pop_back();
  }
  TTextTable table(right);
  table.Add(names);
  table.Add(units);
  for (std::size_t e = 0; e < result.Ends.size(); ++e) {
    const TRunEnd &end = result.Ends[e];
    std::vector<std::string> cells = {SectionLabel(run.Sections[end.Section], end.Section),
                                      ShownQuantity(end.LeastPressure),
                                      ShownQuantity(end.RequiredSupply)};
    if (withSupply)
      cells.push_back(ShownQuantity(end.Pressure.value_or(0)));
    // CriticalEnd is an index into Ends, not a section number. An end can be both critical and
    // short of pressure, and then its tail carries both words.
    std::string tail = e == result.CriticalEnd ? "kritický" : "";
    if (end.IsShort)
      (tail += tail.empty() ? "" : "  ") += "Tlak!";
    table.Add(cells, tail);
  }
  return table;
}

void AppendMember(std::string &json, const char *name, std::size_t value) {
  ((json += '"') += name) += "\":";
  // A 64-bit number has at most 20 digits, so to_chars cannot run out of room and its error code
  // needs no look.
  char text[24];
  json.append(text, std::to_chars(text, text + sizeof text, value).ptr) += ',';
}

void AppendMember(std::string &json, const char *name, bool value) {
  ((json += '"') += name) += "\":";
  json += value ? "true," : "false,";
}

// The value must come as a std::string or a string_view: a plain char pointer would convert to
// bool first, pick the overload above and write true.
void AppendMember(std::string &json, const char *name, std::string_view value) {
  ((json += '"') += name) += "\":";
  AppendJsonString(json, value);
  json += ',';
}

// Closes an object or array in place of the last member's comma.
void Close(std::string &json, char bracket) {
  // An empty list ends in its opening bracket, not in a comma, so the closing one is added: "["
  // becomes "[]", while "[{...}," becomes "[{...}]". The text must not be empty, as back() needs a
  // character.
  if (json.back() == ',')
    json.back() = bracket;
  else
    json += bracket;
}

// A member's name and value written into room made beforehand.
char *PutName(char *at, std::string_view name) {
  *at++ = '"';
  // The name goes in without escaping, so it has to be a plain word with no quotes or backslashes.
  return Put(Put(at, name), "\":");
}

// Returns the place behind the comma, where the next member starts. Only a pointer is passed, so
// the room cannot be checked here; the caller must have reserved enough.
char *PutMember(char *at, std::string_view name, double value) {
  at = PutShortest(PutName(at, name), value);
  *at++ = ',';
  return at;
}

char *PutMember(char *at, std::string_view name, std::string_view text) {
  at = PutJsonString(PutName(at, name), text);
  *at++ = ',';
  return at;
}

char *PutMember(char *at, std::string_view name, bool value) {
  return Put(PutName(at, name), value ? std::string_view("true,") : std::string_view("false,"));
}

// The most bytes of a section's JSON besides its texts: the names of its 21
// members with their quotes, colons and commas, and 15 numbers.
constexpr std::size_t kSectionBound = 512 + 15 * (kShortestBound + 1);

// A section's object, after a comma unless it is the first, written in place
// with one check of the room: member by member into a text of its own, a
// long run's JSON cost twice its floor.
void PutSectionJson(TTextBuffer &text, const TRun &run, const TRunResult &result, std::size_t i,
                    bool isSeriesRun) {
  // The texts are made before any room is reserved, because the bound depends on their lengths.
  const TSectionResult &r = result.Sections[i];
  const std::string label = SectionLabel(run.Sections[i], i);
  const std::string from = r.Start ? SectionLabel(run.Sections[*r.Start], *r.Start) : "";
  const TPipeSeries &series = SeriesOf(result, r);
  const std::string size = SizeWords(result, r);
  // Only a view: it points at the type's words or into the result's series, and both outlive this
  // call.
  const std::string_view seriesName =
      series.IsInchCatalogue ? PipeTypeWords(r.Type) : std::string_view(series.Name);
  // The size counts twice since both "size" and "nominal" may hold it. The 21 names take 192 bytes
  // and their punctuation 84, together 276 of the fixed 512; the flags, the flow source's name and
  // the braces share the rest. A new member needs its bytes added to the bound, or the writes
  // below run past the room.
  char *at = text.Reserve(kSectionBound + JsonStringBound(label) + JsonStringBound(from) +
                          JsonStringBound(seriesName) + 2 * JsonStringBound(size));
  if (i > 0)
    *at++ = ',';
  *at++ = '{';
  at = PutMember(at, "label", label);
  // A section without a start gets an explicit null, so the member is there for every section.
  at = r.Start ? PutMember(at, "from", from) : Put(PutName(at, "from"), "null,");
  // The inch size is a number, such as 1.5 with "nominal" as "1 1/2 \"", while another series has
  // its key as text in both. The member's name depends on the whole run, so inch sections in a
  // mixed run also say "series".
  if (series.IsInchCatalogue) {
    at = PutMember(at, isSeriesRun ? "series" : "type", seriesName);
    at = PutMember(at, "size", r.NominalSize);
  } else {
    at = PutMember(at, "series", seriesName);
    at = PutMember(at, "size", size);
  }
  at = PutMember(at, "nominal", size);
  at = PutMember(at, "q", r.FlowRate);
  at = PutMember(at, "q_source", FlowSourceName(r.FlowSource));
  at = PutMember(at, "outlet_q_sum", r.OutletFlowSum);
  at = PutMember(at, "continuous_q", r.ContinuousFlow);
  at = PutMember(at, "diameter", r.Diameter);
  at = PutMember(at, "velocity", r.Velocity);
  at = PutMember(at, "pressure_drop", r.PressureDrop);
  at = PutMember(at, "k_fittings", r.KFittings);
  at = PutMember(at, "friction_loss", r.FrictionLoss);
  at = PutMember(at, "local_loss", r.LocalLoss);
  at = PutMember(at, "device_loss", r.DeviceLoss);
  at = PutMember(at, "static_loss", r.StaticLoss);
  at = PutMember(at, "loss", r.Loss);
  if (r.PressureAfter)
    at = PutMember(at, "pressure_after", *r.PressureAfter);
  at = PutMember(at, "over_velocity", r.IsOverVelocity);
  at = PutMember(at, "over_pressure_drop", r.IsOverPressureDrop);
  // Overwrites the comma of the last member, which works because each member written above ends in
  // one.
  at[-1] = '}';
  // Reserve only lent the room; the bytes up to this pointer become part of the text here.
  text.Commit(at);
}

// A section as the JSON names it: its number from 1 and its label.
void AppendSectionName(std::string &json, const TRun &run, std::size_t i) {
  AppendMember(json, "section", i + 1);
  AppendMember(json, "label", SectionLabel(run.Sections[i], i));
}

// Writes two members, "ends" and "critical_end", without braces around them or a comma behind; the
// caller supplies both.
void AppendEndsJson(std::string &json, const TRun &run, const TRunResult &result) {
  json += "\"ends\":[";
  for (const TRunEnd &end : result.Ends) {
    json += '{';
    AppendSectionName(json, run, end.Section);
    AppendMember(json, "least_pressure", end.LeastPressure);
    AppendMember(json, "required_supply", end.RequiredSupply);
    if (end.Pressure)
      AppendMember(json, "pressure", *end.Pressure);
    Close(json, '}');
    // This comma is what the closing bracket of the array replaces after the last end.
    json += ',';
  }
  Close(json, ']');
  json += ",\"critical_end\":";
  // Without ends there is nothing for CriticalEnd to index, so null is written before it is used.
  if (result.Ends.empty()) {
    json += "null";
    return;
  }
  json += '{';
  AppendSectionName(json, run, result.Ends[result.CriticalEnd].Section);
  Close(json, '}');
}

void AppendTotalsJson(std::string &json, const TRunTotals &t) {
  json += '{';
  AppendMember(json, "length", t.Length);
  AppendMember(json, "friction_loss", t.FrictionLoss);
  AppendMember(json, "local_loss", t.LocalLoss);
  AppendMember(json, "device_loss", t.DeviceLoss);
  AppendMember(json, "static_loss", t.StaticLoss);
  AppendMember(json, "loss", t.Loss);
  AppendMember(json, "required_supply", t.RequiredSupply);
  // Left out when there is no end pressure, so a reader must not expect the member in every run.
  if (t.EndPressure)
    AppendMember(json, "end_pressure", *t.EndPressure);
  AppendMember(json, "ok", t.IsOk);
  Close(json, '}');
}

// A missing value becomes an empty cell, which a reader can tell from a real 0.
std::string CsvNumber(std::optional<double> value) {
  return value ? ShortestText(*value) : std::string();
}

std::string CsvFlag(bool flag) { return flag ? "1" : "0"; }

// Nothing compares the number of cells with the header, so each caller must give all 24, empty
// ones included.
void AppendCsvRow(std::string &csv, const std::vector<std::string> &cells) {
  for (std::size_t i = 0; i < cells.size(); ++i)
    (csv += i == 0 ? "" : ",") += CsvField(cells[i]);
  csv += "\r\n";
}

} // namespace

std::string RunResultText(const TRun &run, const TRunResult &result) {
  std::string text;
  if (!run.Name.empty())
    text += Shown(run.Name) + "\n";
  // A run without sections has no tables or supply to show: the verdict alone follows the name.
  if (result.Sections.empty())
    return text + VerdictWords(run, result) + "\n";
  text += SectionsTable(run, result).Text();
  // With a single end the table would add little to the supply and pressure lines that follow.
  if (result.Ends.size() > 1)
    text += EndsTable(run, result).Text();
  text += RequiredSupplyWords(result.Totals) + "\n";
  if (const std::string end = EndPressureWords(result); !end.empty())
    text += end + "\n";
  // The notes are joined without a line end of their own here, unlike the other parts.
  return text + NoteWords(run, result) + VerdictWords(run, result) + "\n";
}

void WriteRunResultJson(const TRun &run, const TRunResult &result, TOutput &out) {
  // Written a section at a time: a long run's JSON is many times its file.
  std::string json = "{";
  AppendMember(json, "name", run.Name);
  json += "\"sections\":[";
  // The opening must be in the output before the loop, because the sections are written there
  // directly and not into this string.
  out.Text.Append(json);
  const bool isSeriesRun = IsSeriesRun(result);
  for (std::size_t i = 0; i < result.Sections.size(); ++i) {
    PutSectionJson(out.Text, run, result, i, isSeriesRun);
    out.Written();
  }
  // The string starts afresh, as its first part is already out. No comma has to be replaced before
  // the bracket: sections put theirs in front, from the second one on.
  json = "],";
  AppendEndsJson(json, run, result);
  json += ",\"totals\":";
  AppendTotalsJson(json, result.Totals);
  out.Text.Append(json + "}\n");
}

// Sections and totals share one set of columns, and the first cell, "section" or "totals", tells
// the rows apart. Values that apply to only one kind stay empty in the other.
std::string RunResultCsv(const TRun &run, const TRunResult &result) {
  std::string csv;
  AppendCsvRow(csv, {"row",           "label",
                     "from",          "q",
                     "q_source",      IsSeriesRun(result) ? "series" : "type",
                     "size",          "nominal",
                     "diameter",      "velocity",
                     "pressure_drop", "k_fittings",
                     "friction_loss", "local_loss",
                     "device_loss",   "static_loss",
                     "loss",          "pressure_after",
                     "over_velocity", "over_pressure_drop",
                     "length",        "required_supply",
                     "end_pressure",  "ok"});
  for (std::size_t i = 0; i < result.Sections.size(); ++i) {
    const TSectionResult &r = result.Sections[i];
    // Follows the header's order: 20 cells of the section, then four empty ones for length,
    // required supply, end pressure and verdict. As in JSON, "size" is a number for the inch
    // catalogue and the key for another series.
    AppendCsvRow(csv, {"section",
                       SectionLabel(run.Sections[i], i),
                       r.Start ? SectionLabel(run.Sections[*r.Start], *r.Start) : std::string(),
                       ShortestText(r.FlowRate),
                       std::string(FlowSourceName(r.FlowSource)),
                       SeriesWords(result, r),
                       SeriesOf(result, r).IsInchCatalogue ? ShortestText(r.NominalSize)
                                                           : SizeWords(result, r),
                       SizeWords(result, r),
                       ShortestText(r.Diameter),
                       ShortestText(r.Velocity),
                       ShortestText(r.PressureDrop),
                       ShortestText(r.KFittings),
                       ShortestText(r.FrictionLoss),
                       ShortestText(r.LocalLoss),
                       ShortestText(r.DeviceLoss),
                       ShortestText(r.StaticLoss),
                       ShortestText(r.Loss),
                       CsvNumber(r.PressureAfter),
                       CsvFlag(r.IsOverVelocity),
                       CsvFlag(r.IsOverPressureDrop),
                       "",
                       "",
                       "",
                       ""});
  }
  const TRunTotals &t = result.Totals;
  // Eleven empty cells after the first put the friction loss in column 13. The length comes only
  // in column 21, behind the columns that belong to sections.
  AppendCsvRow(csv, {"totals",
                     "",
                     "",
                     "",
                     "",
                     "",
                     "",
                     "",
                     "",
                     "",
                     "",
                     "",
                     ShortestText(t.FrictionLoss),
                     ShortestText(t.LocalLoss),
                     ShortestText(t.DeviceLoss),
                     ShortestText(t.StaticLoss),
                     ShortestText(t.Loss),
                     "",
                     "",
                     "",
                     ShortestText(t.Length),
                     ShortestText(t.RequiredSupply),
                     CsvNumber(t.EndPressure),
                     CsvFlag(t.IsOk)});
  return csv;
}

// pipecalc run end to end: the worked run from JSON and from a Czech
// spreadsheet's CSV, its three outputs, and every way a run file is refused.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <rapidjson/document.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

#include "PipeRun.h"
#include "RunPipecalc.h"
#include "WorkedRun.h"

namespace {

// The run-level values that a CSV run takes as options.
const std::string kRunOptions = "--name 'Rozvod vody, objekt B' --supply 300 --residual 150 "
                                "--max-v 2 --max-r 350 --fitting-k tee_branch=1,8";

// A text as a JSON string's contents.
std::string JsonEscaped(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    if (c == '"' || c == '\\')
      (escaped += '\\') += c;
    else if (static_cast<unsigned char>(c) < 0x20)
      escaped += "\\u00" + std::string(1, "0123456789abcdef"[c >> 4]) + "0123456789abcdef"[c & 15];
    else
      escaped += c;
  }
  return escaped;
}

// A run of many sections, whose results outgrow a small file size limit.
std::string LongRun(int sections) {
  std::string json = R"({"sections":[)";
  for (int i = 0; i < sections; ++i)
    json += std::string(i == 0 ? "" : ",") + R"({"size":1,"q":1,"length":1})";
  return json + "]}";
}

class PipecalcRun : public testing::Test {
protected:
  void SetUp() override {
    Dir = std::filesystem::temp_directory_path() / ("pipecalc_run_" + std::to_string(getpid()));
    std::filesystem::create_directories(Dir);
  }
  void TearDown() override { std::filesystem::remove_all(Dir); }

  std::string Write(const std::string &name, std::string_view bytes) const {
    std::ofstream(Dir / name, std::ios::binary) << bytes;
    return (Dir / name).string();
  }

  std::filesystem::path Dir;
};

// The same run as JSON, as CSV in Windows-1250 with ";" and decimal commas,
// and on standard input prints the same JSON, whose numbers are the run
// library's to the last bit.
TEST_F(PipecalcRun, JsonAndCsvGiveTheSameJsonOfTheLibrarysNumbers) {
  const TOutput json = Pipecalc("run " + Write("run.json", worked::kJson) + " --json");
  ASSERT_EQ(json.Status, 0) << json.Err;
  EXPECT_EQ(json.Err, "");
  const TOutput csv = Pipecalc("run " + Write("run.csv", worked::kCsv) + " --json " + kRunOptions);
  EXPECT_EQ(csv.Status, 0) << csv.Err;
  EXPECT_EQ(csv.Out, json.Out);
  EXPECT_EQ(Pipecalc("run - --json", std::string(worked::kJson)).Out, json.Out);
  EXPECT_EQ(Pipecalc("run - --json " + kRunOptions, std::string(worked::kCsv)).Out, json.Out);

  rapidjson::Document document;
  document.Parse<rapidjson::kParseFullPrecisionFlag>(json.Out.c_str());
  ASSERT_FALSE(document.HasParseError()) << json.Out;
  EXPECT_STREQ(document["name"].GetString(), "Rozvod vody, objekt B");
  const TRunResult expected = ComputeRun(worked::Run());
  const auto &sections = document["sections"];
  ASSERT_EQ(sections.Size(), expected.Sections.size());
  const char *const labels[] = {"přívod", "stoupačka", "vodoměr", "spád"};
  for (rapidjson::SizeType i = 0; i < sections.Size(); ++i) {
    SCOPED_TRACE(labels[i]);
    const auto &s = sections[i];
    const TSectionResult &e = expected.Sections[i];
    std::vector<std::string> names;
    for (const auto &member : s.GetObject())
      names.emplace_back(member.name.GetString());
    EXPECT_EQ(names,
              (std::vector<std::string>{"label",          "from",          "type",
                                        "size",           "nominal",       "q",
                                        "q_source",       "outlet_q_sum",  "continuous_q",
                                        "diameter",       "velocity",      "pressure_drop",
                                        "k_fittings",     "friction_loss", "local_loss",
                                        "device_loss",    "static_loss",   "loss",
                                        "pressure_after", "over_velocity", "over_pressure_drop"}));
    if (i == 0)
      EXPECT_TRUE(s["from"].IsNull());
    else
      EXPECT_STREQ(s["from"].GetString(), labels[i - 1]);
    EXPECT_STREQ(s["q_source"].GetString(), "given");
    EXPECT_EQ(s["q"].GetDouble(), worked::Run().Sections[i].FlowRate);
    EXPECT_STREQ(s["label"].GetString(), labels[i]);
    EXPECT_STREQ(s["type"].GetString(), i == 1 ? "CPVC" : "PVC");
    const std::pair<const char *, double> values[] = {{"size", e.NominalSize},
                                                      {"diameter", e.Diameter},
                                                      {"velocity", e.Velocity},
                                                      {"pressure_drop", e.PressureDrop},
                                                      {"k_fittings", e.KFittings},
                                                      {"friction_loss", e.FrictionLoss},
                                                      {"local_loss", e.LocalLoss},
                                                      {"device_loss", e.DeviceLoss},
                                                      {"static_loss", e.StaticLoss},
                                                      {"loss", e.Loss},
                                                      {"pressure_after", *e.PressureAfter}};
    for (const auto &[name, value] : values)
      EXPECT_EQ(s[name].GetDouble(), value) << name;
    EXPECT_EQ(s["over_velocity"].GetBool(), e.IsOverVelocity);
    EXPECT_EQ(s["over_pressure_drop"].GetBool(), e.IsOverPressureDrop);
  }
  EXPECT_STREQ(sections[0]["nominal"].GetString(), "2 1/2 \"");
  const auto &totals = document["totals"];
  const TRunTotals &t = expected.Totals;
  const std::pair<const char *, double> values[] = {{"length", t.Length},
                                                    {"friction_loss", t.FrictionLoss},
                                                    {"local_loss", t.LocalLoss},
                                                    {"device_loss", t.DeviceLoss},
                                                    {"static_loss", t.StaticLoss},
                                                    {"loss", t.Loss},
                                                    {"required_supply", t.RequiredSupply},
                                                    {"end_pressure", *t.EndPressure}};
  for (const auto &[name, value] : values)
    EXPECT_EQ(totals[name].GetDouble(), value) << name;
  EXPECT_FALSE(totals["ok"].GetBool());
  EXPECT_EQ(totals.MemberCount(), std::size(values) + 1);
  // One path: its last section is the one end, and the critical one.
  const auto &ends = document["ends"];
  ASSERT_EQ(ends.Size(), 1U);
  EXPECT_EQ(ends[0]["section"].GetInt(), 4);
  EXPECT_STREQ(ends[0]["label"].GetString(), "spád");
  EXPECT_EQ(ends[0]["least_pressure"].GetDouble(), 150);
  EXPECT_EQ(ends[0]["required_supply"].GetDouble(), t.RequiredSupply);
  EXPECT_EQ(ends[0]["pressure"].GetDouble(), *t.EndPressure);
  EXPECT_STREQ(document["critical_end"]["label"].GetString(), "spád");
}

TEST_F(PipecalcRun, PrintsATableForAPerson) {
  const TOutput run = Pipecalc("run " + Write("run.json", worked::kJson));
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Out,
            "Rozvod vody, objekt B\n"
            "úsek       začátek    typ   rozměr       Q  průtok      d       v        R  délka  "
            "tření  místní  zařízení   výška  ztráta  tlak za úsekem\n"
            "                                     [l/s]           [mm]   [m/s]  [Pa/mb]    [m]  "
            "[kPa]   [kPa]     [kPa]   [kPa]   [kPa]           [kPa]\n"
            "přívod     zdroj      PVC   2 1/2 \"    3.2  zadaný  67.87  0.8845    109.5   42.5  "
            "4.652   1.357         0       0   6.009             294\n"
            "stoupačka  přívod     CPVC  1 1/2 \"    1.5  zadaný   33.1   1.743    885.4     12  "
            "10.62    6.45         0   93.97     111           182.9  Tření!\n"
            "vodoměr    stoupačka  PVC   1 1/4 \"    2.2  zadaný  34.53   2.349     1465    3.2  "
            "4.688    7.03     77.73       0   89.44            93.5  Rychlost!  Tření!\n"
            "spád       vodoměr    PVC   1 \"       0.75  zadaný  26.14   1.398    773.5   25.8  "
            "19.96   9.237         0  -44.05  -14.86           108.4  Tření!\n"
            "celkem                                                                       83.5  "
            "39.92   24.07     77.73   49.92   191.6\n"
            "potřebný tlak na začátku: 341.6  kPa\n"
            "tlak na konci: 108.4  kPa (nejméně 150  kPa)\n"
            "trasa nevyhovuje: dispoziční tlak nestačí, chybí 41.64  kPa; rychlost nad mezí v "
            "úseku 3; pokles tlaku R nad mezí v úsecích 2, 3, 4\n");

  // Options override the file's values; without a supply there is no
  // pressure to show after each section.
  const std::string file = (Dir / "run.json").string();
  const TOutput enough = Pipecalc("run " + file + " --supply 500 --max-v 3 --max-r 2000");
  EXPECT_TRUE(enough.Out.ends_with("tlak na konci: 243.5  kPa (nejméně 150  kPa)\n"
                                   "trasa vyhovuje\n"))
      << enough.Out;
  const TOutput noSupply = Pipecalc("run " + file + " --supply ''");
  EXPECT_EQ(noSupply.Out.find("tlak za"), std::string::npos);
  EXPECT_EQ(noSupply.Out.find("tlak na konci"), std::string::npos);
  EXPECT_NE(noSupply.Out.find("\npotřebný tlak na začátku: 341.6  kPa\n"), std::string::npos);
}

// A branching run: where each section starts, the flows found and what
// decided them, the ends and the critical one; the method from the options.
TEST_F(PipecalcRun, BranchingRunShowsItsFlowsAndEnds) {
  const std::string file = Write("tree.json", R"({"supply": 300, "residual": 80,
    "flow_method": "din_1988_300", "building": "residential", "sections": [
    {"label": "stoupačka", "size": 1, "length": 6, "rise": 6},
    {"label": "byt 1", "from": "stoupačka", "size": 0.5, "length": 4,
     "outlets": {"basin": 2, "shower": 1, "wc_cistern": 1}},
    {"label": "WC", "from": "stoupačka", "size": 1, "length": 9, "outlets": {"wc_flush_valve": 1}}]})");
  const TOutput json = Pipecalc("run " + file + " --json");
  ASSERT_EQ(json.Status, 0) << json.Err;
  rapidjson::Document document;
  document.Parse<rapidjson::kParseFullPrecisionFlag>(json.Out.c_str());
  ASSERT_FALSE(document.HasParseError()) << json.Out;
  const auto &sections = document["sections"];
  EXPECT_TRUE(sections[0]["from"].IsNull());
  EXPECT_STREQ(sections[2]["from"].GetString(), "stoupačka");
  // D(1.42 l/s) = 0.642 l/s is below the flush valve's own 1 l/s.
  const char *const sources[] = {"largest_outlet", "outlets", "largest_outlet"};
  for (rapidjson::SizeType i = 0; i < 3; ++i)
    EXPECT_STREQ(sections[i]["q_source"].GetString(), sources[i]) << i;
  EXPECT_EQ(sections[2]["q"].GetDouble(), 1);
  EXPECT_EQ(sections[0]["outlet_q_sum"].GetDouble(), sections[1]["outlet_q_sum"].GetDouble() + 1);
  const auto &ends = document["ends"];
  ASSERT_EQ(ends.Size(), 2U);
  EXPECT_EQ(ends[0]["least_pressure"].GetDouble(), 100);
  EXPECT_EQ(ends[1]["least_pressure"].GetDouble(), 120);
  const int critical =
      ends[0]["required_supply"].GetDouble() >= ends[1]["required_supply"].GetDouble() ? 0 : 1;
  EXPECT_EQ(document["critical_end"]["section"].GetInt(), ends[critical]["section"].GetInt());
  EXPECT_EQ(document["totals"]["required_supply"].GetDouble(),
            ends[critical]["required_supply"].GetDouble());

  const TOutput text = Pipecalc("run " + file);
  EXPECT_NE(text.Out.find("\nbyt 1      stoupačka"), std::string::npos) << text.Out;
  EXPECT_NE(text.Out.find("\nkonec  nejmenší tlak"), std::string::npos) << text.Out;
  EXPECT_NE(text.Out.find("kritický"), std::string::npos) << text.Out;

  // The plain sum: the riser carries every outlet's q.
  const TOutput sum = Pipecalc("run " + file + " --json --flow-method sum");
  EXPECT_NE(
      sum.Out.find(
          R"("label":"stoupačka","from":null,"type":"PVC","size":1,"nominal":"1 \"","q":1.42,)"),
      std::string::npos)
      << sum.Out;
  const TOutput bad = Pipecalc("run " + file + " --building flat");
  EXPECT_EQ(bad.Status, 2);
  EXPECT_NE(bad.Err.find("--building: building must be \"residential\""), std::string::npos)
      << bad.Err;
}

TEST_F(PipecalcRun, PrintsCsvWithTheTotalsLast) {
  const TOutput run = Pipecalc("run " + Write("run.json", worked::kJson) + " --csv");
  EXPECT_EQ(run.Status, 0);
  EXPECT_TRUE(run.Out.starts_with(
      "row,label,from,q,q_source,type,size,nominal,diameter,velocity,pressure_drop,k_fittings,"
      "friction_loss,local_loss,device_loss,static_loss,loss,pressure_after,over_velocity,"
      "over_pressure_drop,length,required_supply,end_pressure,ok\r\n"
      "section,přívod,,3.2,given,PVC,2.5,\"2 1/2 \"\"\",67.87,0.8845133631351455,"))
      << run.Out;
  EXPECT_TRUE(run.Out.ends_with(
      "\r\ntotals,,,,,,,,,,,,39.92057936021072,24.073646746646705,77.72640000000001,49.923889953,"
      "191.64451605985744,,,,83.5,341.64451605985744,108.35548394014255,0\r\n"))
      << run.Out;
  EXPECT_EQ(std::count(run.Out.begin(), run.Out.end(), '\n'), 6);

  const TOutput quoted =
      Pipecalc("run - --csv", R"({"sections":[{"label":"a,\"b\"","size":1,"q":1,"length":1}]})");
  EXPECT_NE(quoted.Out.find("\r\nsection,\"a,\"\"b\"\"\",,1,given,PVC,1,\"1 \"\"\",26.14,"),
            std::string::npos)
      << quoted.Out;
}

// No label makes a spreadsheet run a formula, or passes for the totals; the
// run file's reader takes the guard off again, so the labels come back.
TEST_F(PipecalcRun, CsvCellsNeverStartAFormula) {
  // A label starts with no tab or CR: its outer blanks are not read.
  const std::string labels[] = {
      "=HYPERLINK(\"http://x\")", "+1", "-1+2", "@SUM(A1)", "totals", "-5"};
  std::string json = R"({"sections":[)";
  for (const std::string &label : labels)
    json += std::string(json.ends_with('[') ? "" : ",") + R"({"label":")" + JsonEscaped(label) +
            R"(","size":1,"q":1,"length":1,"rise":-2})";
  const TOutput run = Pipecalc("run - --csv", json + "]}");
  ASSERT_EQ(run.Status, 0) << run.Err;
  const std::string rows[] = {"section,\"'=HYPERLINK(\"\"http://x\"\")\",",
                              "section,'+1,",
                              "section,'-1+2,",
                              "section,'@SUM(A1),",
                              "section,totals,",
                              "section,-5,"};
  for (const std::string &row : rows)
    EXPECT_NE(run.Out.find("\r\n" + row), std::string::npos) << row;
  EXPECT_NE(run.Out.find(",-19.57799606,"), std::string::npos) << "numbers stay as they are";
  // Each formula-like label twice: in its own row and as the next row's start.
  EXPECT_EQ(std::count(run.Out.begin(), run.Out.end(), '\''), 8);
  EXPECT_NE(run.Out.find("\r\ntotals,,,"), std::string::npos);

  // The results' label and start columns, read as a run file's, give the
  // labels back.
  std::string sections = "label,from,size,q,length\n";
  for (std::size_t at = run.Out.find("\r\nsection,"); at != std::string::npos;
       at = run.Out.find("\r\nsection,", at + 1)) {
    const std::size_t start = at + 10;
    const std::size_t end = run.Out.find(",1,given,PVC,", start);
    sections += run.Out.substr(start, end - start) + ",1,1,1\n";
  }
  const TOutput back = Pipecalc("run - --json", sections);
  ASSERT_EQ(back.Status, 0) << back.Err;
  rapidjson::Document document;
  document.Parse(back.Out.c_str());
  ASSERT_TRUE(document.IsObject()) << back.Out;
  const auto &read = document["sections"];
  ASSERT_EQ(read.Size(), std::size(labels));
  for (rapidjson::SizeType i = 0; i < read.Size(); ++i)
    EXPECT_EQ(read[i]["label"].GetString(), labels[i]);
}

// Names and labels reach a terminal with their control characters escaped;
// a run of no sections says so, and one without a supply never passes.
TEST_F(PipecalcRun, TheTableSaysNothingMisleading) {
  const TOutput escaped = Pipecalc(
      "run -",
      R"({"name":"a\u001b]0;title\u0007b","sections":[{"label":"x\r\ny\u0000","size":1,"q":1,"length":1}]})");
  ASSERT_EQ(escaped.Status, 0) << escaped.Err;
  EXPECT_TRUE(escaped.Out.starts_with("a\\u001B]0;title\\u0007b\n")) << escaped.Out;
  EXPECT_NE(escaped.Out.find("\nx\\r\\ny\\u0000  zdroj    PVC"), std::string::npos) << escaped.Out;
  EXPECT_EQ(escaped.Out.find_first_of(std::string("\x1b\x07\r\0", 4)), std::string::npos);

  // A tiny length is shown as given, and what it costs with an exponent.
  const TOutput tiny = Pipecalc("run -", R"({"sections":[{"size":1,"q":1,"length":1e-300}]})");
  EXPECT_NE(tiny.Out.find("  1e-300  1.318e-300  "), std::string::npos) << tiny.Out;
  EXPECT_LT(tiny.Out.size(), 1000u) << tiny.Out;

  const TOutput empty = Pipecalc("run - --supply 300", R"({"name":"prázdná","sections":[]})");
  EXPECT_EQ(empty.Out, "prázdná\ntrasa nemá žádný úsek\n");

  const TOutput noSupply = Pipecalc("run -", R"({"sections":[{"size":1,"q":1,"length":10}]})");
  EXPECT_TRUE(noSupply.Out.ends_with(
      "\ndispoziční tlak není zadán, neověřeno; potřebný tlak na začátku: 13.18  kPa\n"))
      << noSupply.Out;
  const TOutput fastNoSupply =
      Pipecalc("run - --max-v 1", R"({"sections":[{"size":1,"q":1,"length":10}]})");
  EXPECT_TRUE(fastNoSupply.Out.ends_with(
      "\ntrasa nevyhovuje: rychlost nad mezí v úseku 1; dispoziční tlak není zadán, neověřeno; "
      "potřebný tlak na začátku: 13.18  kPa\n"))
      << fastNoSupply.Out;
}

// Every problem is one line naming the file, the section by number and label
// and the member; nothing is printed and no sheet is written.
TEST_F(PipecalcRun, RefusesABadRunWithOneLine) {
  const auto sectionWith = [](const std::string &members) {
    return R"({"sections":[{"label":"a","size":1,"q":1,"length":1},{"label":"riser",)" + members +
           "}]}";
  };
  struct TCase {
    std::string Name, Bytes, Options, Message;
    int Status = 1;
  };
  const std::string file = (Dir / "run.json").string();
  const TCase cases[] = {
      {"empty", "", "", file + ": the file is empty"},
      {"not JSON", R"({"sections": [)", "", file + ": line 1, column 15: not valid JSON"},
      {"not CSV", "label;q\n\"abc;1\n", "", file + ": line 2: a quoted cell has no closing quote"},
      {"no sections", R"({"version":1})", "", file + ": run: sections must be given"},
      {"no flow", sectionWith(R"("size":1,"length":1)"), "",
       file +
           ": section 2 \"riser\": q must be given, or outlets at the section's end or below it"},
      {"unknown member", R"({"sections":[],"colour":1})", "", "run: unknown member \"colour\""},
      {"unknown fitting", sectionWith(R"("size":1,"q":1,"length":1,"fittings":{"elbow_91":1})"), "",
       "section 2 \"riser\": unknown fitting kind \"elbow_91\" in fittings"},
      {"wrong type", R"({"sections":{}})", "", "run: sections must be an array"},
      {"no catalogue size", sectionWith(R"("size":5,"q":1,"length":1)"), "",
       "section 2 \"riser\": size must be a PVC size from 1/2 to 8 inch or \"auto\", got 5"},
      {"CPVC above 4", sectionWith(R"("type":"CPVC","size":6,"q":1,"length":1)"), "",
       "size must be a CPVC size from 1/2 to 4 inch or \"auto\", got 6"},
      {"auto without a limit", sectionWith(R"("size":"auto","q":1,"length":1)"), "",
       "section 2 \"riser\": size \"auto\" needs max_v or max_r: give --max-v or --max-r"},
      {"a Czech heading", "úsek;rozměr\n", "",
       "line 1: unknown member \"úsek\"; the columns are label, from, type, series, size, q, "},
      {"a number too large", sectionWith(R"("size":1,"q":1e400,"length":1)"), "",
       "section 2 \"riser\": q must be a number between 0.01 and 10000 l/s, got \"1e400\""},
      {"an option too large", std::string(worked::kJson), "--supply 1e400",
       "--supply: supply must be a number between 0 and 100000 kPa, got \"1e400\"", 2},
      {"a fraction no size has", sectionWith(R"("size":"1 1/3","q":1,"length":1)"), "",
       "size must be a PVC size from 1/2 to 8 inch or \"auto\", got 1 1/3\n"},
      {"a long name", R"({"name":")" + std::string(300000, 'x') + R"(","sections":[]})", "",
       file + ": run: name must be at most 200 characters, got 300000"},
      {"auto with its limit taken away", std::string(worked::kJson), "--max-v '' --max-r ''",
       "section 1 \"přívod\": size \"auto\" needs max_v or max_r"},
      {"flow", sectionWith(R"("size":1,"q":20000,"length":1)"), "",
       "section 2 \"riser\": q must be between 0.01 and 10000 l/s, got 20000"},
      {"length", sectionWith(R"("size":1,"q":1,"length":-1)"), "",
       "section 2 \"riser\": length must be between 0 and 100000 m, got -1"},
      {"count", sectionWith(R"("size":1,"q":1,"length":1,"fittings":{"elbow_90":-1})"), "",
       "section 2 \"riser\": fittings.elbow_90 must be between 0 and 10000, got -1"},
      {"zeta", sectionWith(R"("size":1,"q":1,"length":1,"zeta":-1)"), "",
       "section 2 \"riser\": zeta must be between 0 and 10000, got -1"},
      {"extra", sectionWith(R"("size":1,"q":1,"length":1,"extra":-0.5)"), "",
       "section 2 \"riser\": extra must be between 0 and 100000 kPa, got -0.5"},
      {"kv", sectionWith(R"("size":1,"q":1,"length":1,"kv":0)"), "",
       "section 2 \"riser\": kv must be between 0.001 and 1000000 m³/h, got 0"},
      {"CSV line", "label;size;q;length\nx;1;1;-2\n", "",
       "section 1 \"x\" (line 2): length must be between 0 and 100000 m, got -2"},
      {"option", std::string(worked::kJson), "--supply abc",
       "pipecalc: --supply: supply must be a number between 0 and 100000 kPa, got \"abc\" (see "
       "pipecalc --help)\n",
       2},
      {"option K", std::string(worked::kJson), "--fitting-k elbow_90=-1",
       "pipecalc: --fitting-k: fitting_k.elbow_90 must be between 0 and 10000, got -1 (see", 2},
      {"a long note", std::string(worked::kJson), "--note " + std::string(2001, 'x'),
       "pipecalc: --note: note must be at most 2000 characters, got 2001 (see", 2},
      {"a method without its building", "label,size,q,length\nx,1,1,1\n",
       "--flow-method din_1988_300",
       "pipecalc: --flow-method din_1988_300 needs --building: residential, hospital_ward, hotel, "
       "school, office or care_home (see pipecalc --help)\n",
       2},
      {"a file's method without its building", R"({"flow_method":"din_1988_300","sections":[]})",
       "", file + ": run: building must be given: give --building\n"},
      {"too large", "{" + std::string(std::size_t(16) * 1024 * 1024, ' ') + "}", "",
       file + ": larger than 16 MiB"},
      {"JSON and CSV", std::string(worked::kJson), "--json --csv", "exclude each other", 2},
      {"a kind twice", std::string(worked::kJson), "--fitting-k tee_run=1 --fitting-k tee_run=2",
       "--fitting-k tee_run is given more than once", 2},
      {"no kind", std::string(worked::kJson), "--fitting-k 1.8", "--fitting-k takes KIND=K", 2},
      {"a value twice", std::string(worked::kJson), "--supply 1 --supply 2",
       "--supply is given more than once", 2},
      {"stray option", std::string(worked::kJson), "--strict", "run does not take --strict", 2},
      {"two files", std::string(worked::kJson), "other.json", "unexpected argument 'other.json'",
       2},
  };
  const std::string sheet = (Dir / "sheet.pdf").string();
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Name);
    Write("run.json", c.Bytes);
    const TOutput run = Pipecalc("run " + file + " " + c.Options + " --pdf " + sheet);
    EXPECT_EQ(run.Status, c.Status);
    EXPECT_NE(run.Err.find(c.Message), std::string::npos) << run.Err;
    EXPECT_TRUE(run.Err.starts_with("pipecalc: ")) << run.Err;
    EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
    EXPECT_EQ(run.Out, "");
    EXPECT_FALSE(std::filesystem::exists(sheet));
  }
}

// A file that cannot be read is an input error with the system's reason;
// standard input that cannot be read, or output that cannot be written, is a
// stream failure as for every command.
TEST_F(PipecalcRun, SaysWhyAFileOrStreamFails) {
  const std::string missing = (Dir / "missing.json").string();
  const std::string file = Write("run.json", worked::kJson);
  const std::string fifo = (Dir / "fifo.json").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::pair<std::string, std::string> inputErrors[] = {
      {"run " + missing, "pipecalc: cannot read " + missing + ": No such file or directory\n"},
      {"run " + Dir.string(),
       "pipecalc: " + Dir.string() + ": not a regular file, which a run file is\n"},
      // A FIFO with no writer would hold an open that waits for one.
      {"run " + fifo, "pipecalc: " + fifo + ": not a regular file, which a run file is\n"},
      {"run", "pipecalc: run needs a run file, or - for standard input (see pipecalc --help)\n"}};
  for (const auto &[arguments, message] : inputErrors) {
    SCOPED_TRACE(arguments);
    const TOutput run = Pipecalc(arguments);
    EXPECT_EQ(run.Status, arguments == "run" ? 2 : 1);
    EXPECT_EQ(run.Err, message);
  }
  const std::pair<std::string, std::string> streamErrors[] = {
      {"\"$PIPECALC\" run - </", "pipecalc: cannot read standard input: Is a directory\n"},
      {"\"$PIPECALC\" run " + file + " >/dev/full",
       "pipecalc: cannot write standard output: No space left on device\n"},
      // Past the file size limit the write fails with EFBIG instead of a signal.
      {"ulimit -f 1; \"$PIPECALC\" run " + file + " --json >" + (Dir / "big.json").string(),
       "pipecalc: cannot write standard output: File too large\n"}};
  Write("run.json", LongRun(40));
  for (const auto &[command, message] : streamErrors) {
    SCOPED_TRACE(command);
    const TOutput run = Shell(command);
    EXPECT_EQ(run.Status, 3);
    EXPECT_EQ(run.Err, message);
  }
}

#ifndef PIPECALC_SANITIZED // the sanitizers' own memory would swamp pipecalc's

// A hostile file of nearly 16 MiB costs pipecalc no more than a small
// multiple of itself: blank records are not held, nor nesting a run file
// never needs.
TEST_F(PipecalcRun, ReadsAnyFileInASmallMultipleOfItsSize) {
  constexpr std::size_t kSize = std::size_t(16) * 1024 * 1024 - 100;
  const auto repeated = [](std::string_view text) {
    std::string bytes;
    while (bytes.size() < kSize)
      bytes += text;
    return bytes;
  };
  // Each file is made only when its turn comes: a child started while this
  // process holds them all would count them too.
  const std::pair<const char *, std::function<std::string()>> files[] = {
      {"blank lines", [] { return "size,q,length\n" + std::string(kSize, '\n'); }},
      {"a row of commas", [] { return "size,q,length\n" + std::string(kSize, ','); }},
      {"a header of commas", [] { return std::string(kSize, ',') + "size\n"; }},
      {"a row of values", [&] { return "size,q,length\n" + repeated("1,"); }},
      {"nested arrays", [] { return std::string(kSize, '['); }},
  };
  for (const auto &[name, make] : files) {
    SCOPED_TRACE(name);
    const std::string file = Write("hostile", make());
    Pipecalc("run " + file);
    rusage usage{};
    ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &usage), 0);
    // The largest child so far, in KiB.
    EXPECT_LT(static_cast<std::size_t>(usage.ru_maxrss) * 1024, 4 * kSize);
  }
}
#endif

// No output replaces a file pipecalc reads: the run file, named directly or
// through a link, nor the file standard input reads, whichever command
// reads it; nor a link that leads to no file. Each stays as it was.
TEST_F(PipecalcRun, RefusesToWriteOverItsInputs) {
  const std::string file = Write("run.json", worked::kJson);
  const std::string link = (Dir / "link.pdf").string();
  std::filesystem::create_symlink(file, link);
  const std::string dangling = (Dir / "dangling.pdf").string();
  std::filesystem::create_symlink(Dir / "gone.pdf", dangling);
  const std::string input = " <" + file;
  const std::pair<std::string, std::string> cases[] = {
      {"run " + file + " --pdf " + file, "--pdf " + file + " is the run file " + file},
      {"run " + file + " --pdf " + link, "--pdf " + link + " is the run file " + file},
      {"run - --pdf " + file + input, "--pdf " + file + " is the file standard input reads"},
      {"run - --pdf " + link + input, "--pdf " + link + " is the file standard input reads"},
      {std::string("run " WORKED_RUN_FILE " --pdf ") + file + input,
       "--pdf " + file + " is the file standard input reads"},
      {"chart -o " + link + input, "-o " + link + " is the file standard input reads"},
      {"run " + file + " --pdf " + dangling,
       "cannot write " + dangling + ": it is a symbolic link that leads to no file"},
  };
  for (const auto &[arguments, message] : cases) {
    SCOPED_TRACE(arguments);
    const TOutput run = Pipecalc(arguments);
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "pipecalc: " + message +
                           (message.starts_with("cannot") ? "\n" : ", which it would replace\n"));
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(ReadFile(file), worked::kJson);
  }
  EXPECT_TRUE(std::filesystem::is_symlink(dangling));
  EXPECT_FALSE(std::filesystem::exists(Dir / "gone.pdf"));
}

// "--pdf -" writes the sheet to standard output and nothing else there,
// never to a file named "-"; beside --json or --csv it is a usage error.
TEST_F(PipecalcRun, WritesTheSheetToStandardOutput) {
  const std::string sheet = (Dir / "sheet.pdf").string();
  const TOutput toFile = Shell("cd " + Dir.string() +
                               " && SOURCE_DATE_EPOCH=1743465600 "
                               "\"$PIPECALC\" run " WORKED_RUN_FILE " --pdf " +
                               sheet);
  const TOutput toOutput = Shell("cd " + Dir.string() +
                                 " && SOURCE_DATE_EPOCH=1743465600 "
                                 "\"$PIPECALC\" run " WORKED_RUN_FILE " --pdf -");
  ASSERT_EQ(toFile.Status, 0) << toFile.Err;
  EXPECT_EQ(toOutput.Status, 0) << toOutput.Err;
  EXPECT_EQ(toOutput.Err, "");
  EXPECT_TRUE(toOutput.Out.starts_with("%PDF-"));
  EXPECT_EQ(toOutput.Out, ReadFile(sheet));
  EXPECT_FALSE(std::filesystem::exists(Dir / "-"));
  for (const char *other : {"--json", "--csv"}) {
    const TOutput both =
        Pipecalc("run - --pdf - " + std::string(other), std::string(worked::kJson));
    EXPECT_EQ(both.Status, 2);
    EXPECT_EQ(both.Err, "pipecalc: --pdf - writes the sheet to standard output, where --json or "
                        "--csv would go too (see pipecalc --help)\n");
    EXPECT_EQ(both.Out, "");
  }
}

// What a CSV cannot hold comes as options: the worked run's sheet from its
// CSV is the JSON run's to the byte; the house's own outlet kinds come from
// --outlet-kinds, which replace a JSON run's too, so that the methods that
// take every kind from the run compute a CSV run alike.
TEST_F(PipecalcRun, ACsvRunTakesWhatOnlyJsonHeldFromOptions) {
  std::filesystem::create_directories(Dir / "csv");
  std::filesystem::create_directories(Dir / "json");
  const std::string csv = Write("csv/worked-run.json", worked::kCsv);
  const std::string json = Write("json/worked-run.json", worked::kJson);
  const std::string sheet = "SOURCE_DATE_EPOCH=1743465600 \"$PIPECALC\" run ";
  const TOutput fromJson = Shell(sheet + json + " --pdf -");
  const TOutput fromCsv = Shell(sheet + csv + " " + kRunOptions +
                                " --project 'Zakázka 24/017' --author 'Ing. J. Novák' "
                                "--note 'Voda 20 °C, tlak z přípojky' --pdf -");
  ASSERT_EQ(fromCsv.Status, 0) << fromCsv.Err;
  EXPECT_EQ(fromCsv.Out, fromJson.Out);

  const std::string kinds =
      Write("kinds.json", R"({"postřikovač": {"q": 0.1, "p_min": 20, "continuous": true},
        "basin": {"q": 0.07, "p_min": 100, "phi": 0.5},
        " shower ": {"q": 0.15, "p_min": 100, "phi": 0.5},
        "wc_cistern": {"q": 0.13, "p_min": 50, "phi": 0.3},
        "bath": {"q": 0.15, "p_min": 100, "phi": 0.3},
        "kitchen_sink": {"q": 0.07, "p_min": 100, "phi": 0.3},
        "tap_15": {"q": 0.3, "p_min": 50, "phi": 0.2}})");
  const std::string house = Write(
      "house.csv", "label,from,size,q,length,rise,max_v,gate_valve,tee_run,tee_branch,basin,shower,"
                   "wc_cistern,bath,kitchen_sink,tap_15, postřikovač\n"
                   "přípojka,,auto,,10,,,1,,,,,,,,,\n"
                   "stoupačka,,auto,,6,6,,,1,,,,,,,,\n"
                   "byt 1,stoupačka,auto,,4,,4,,,,2,1,1,,,,\n"
                   "byt 2,stoupačka,auto,,5,,4,,,,1,,1,1,1,,\n"
                   "zahrada,přípojka,auto,,20,,,,,1,,,,,,1,1\n"
                   "sklep,přípojka,0.5,0.05,3,-3,,,,,,,,,,,\n");
  const std::string houseOptions = " --name 'Rodinný dům se dvěma byty' --supply 250 "
                                   "--residual 80 --max-v 2 --json --outlet-kinds " +
                                   kinds;
  for (const char *method :
       {"din_1988_300 --building residential", "sqrt_sum_squares", "simultaneity"}) {
    SCOPED_TRACE(method);
    const std::string options = houseOptions + " --flow-method " + method;
    const TOutput fromJsonRun = Pipecalc("run " BUILDING_RUN_FILE + options);
    const TOutput fromCsvRun = Pipecalc("run " + house + options);
    ASSERT_EQ(fromCsvRun.Status, 0) << fromCsvRun.Err;
    EXPECT_EQ(fromCsvRun.Out, fromJsonRun.Out);
    EXPECT_EQ(fromCsvRun.Err, "");
  }
}

// The file of --outlet-kinds is read as a run file's "outlet_kinds" and
// named in each of its problems; no output replaces it. --building with a
// method that has no buildings is said and changes nothing.
TEST_F(PipecalcRun, NamesTheFileOfOutletKindsAndAnUnusedBuilding) {
  const std::string run = Write("run.csv", "label,size,length,basin,lab\nx,1,1,2,1\n");
  const std::string kinds = (Dir / "kinds.json").string();
  const std::string sqrt = " --flow-method sqrt_sum_squares --outlet-kinds " + kinds;
  const struct {
    std::string Kinds, Options, Message;
  } cases[] = {
      {R"({"lab": {"q": 0.1, "p_min": 1}, "basin": {"p_min": 1}})", sqrt,
       kinds + ": outlet_kinds.basin.q must be given"},
      {R"({"lab": {"q": 0.1}, "basin": {"q": 1, "p_min": 1}})", sqrt,
       kinds + ": outlet_kinds.lab.p_min must be given"},
      {R"({"lab": {"q": 0.1, "p_min": 1}, "": {}})", sqrt,
       kinds + ": an outlet kind's name in outlet_kinds must have 1 to 64 characters, got an "
               "empty one"},
      {R"({"lab": [)", sqrt, kinds + ": line 1, column 10: not valid JSON: Invalid value."},
      {R"({"lab": {"q": 0.1, "p_min": 1}})", " --outlet-kinds " + kinds + " --pdf " + kinds,
       "--pdf " + kinds + " is the file of --outlet-kinds " + kinds + ", which it would replace"},
      {"", " --outlet-kinds " + Dir.string(),
       Dir.string() + ": not a regular file, which a file of outlet kinds is"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Message);
    Write("kinds.json", c.Kinds);
    const TOutput refused = Pipecalc("run " + run + c.Options);
    EXPECT_EQ(refused.Status, 1);
    EXPECT_EQ(refused.Err, "pipecalc: " + c.Message + "\n");
    EXPECT_EQ(refused.Out, "");
    EXPECT_EQ(ReadFile(kinds), c.Kinds);
  }

  Write("kinds.json", R"({"lab": {"q": 0.1, "p_min": 1}})");
  const TOutput plain = Pipecalc("run " + run + " --outlet-kinds " + kinds);
  const TOutput warned = Pipecalc("run " + run + " --outlet-kinds " + kinds + " --building hotel");
  ASSERT_EQ(plain.Status, 0) << plain.Err;
  EXPECT_EQ(warned.Status, 0);
  EXPECT_EQ(warned.Out, plain.Out);
  EXPECT_EQ(warned.Err, "pipecalc: --building hotel is not used: the flow method is sum, and only "
                        "din_1988_300 has buildings\n");
}

// The worked run's sheet, written by pipecalc itself: the same bytes at every
// run for the same date (tests/golden pins them, and the Windows build's
// golden test compares pipecalc.exe's with them), every word extractable.
TEST_F(PipecalcRun, WritesTheWorkedSheetByPinnedBytes) {
  const std::string pdf = (Dir / "sheet.pdf").string();
  const TOutput run =
      Shell("SOURCE_DATE_EPOCH=1743465600 \"$PIPECALC\" run " WORKED_RUN_FILE " --pdf " + pdf);
  ASSERT_EQ(run.Status, 0) << run.Err;
  const std::string pinned = ReadFile(GOLDEN_DIR "/worked-run.sheet.pdf.sha256");
  EXPECT_EQ(Shell("sha256sum < " + pdf).Out.substr(0, 64), pinned.substr(0, 64))
      << "the sheet's bytes changed: look at it, then pin them again";
  const std::string text = Shell("pdftotext " + pdf + " -").Out;
  EXPECT_NE(ReadFile(pdf).find("/Lang(cs)"), std::string::npos);
  for (const auto &[code, title] :
       {std::pair{"en", "Pressure loss calculation of a pipe run"},
        std::pair{"pl", "Obliczenie strat ciśnienia trasy przewodów"}}) {
    ASSERT_EQ(
        Shell("\"$PIPECALC\" run " WORKED_RUN_FILE " --lang " + std::string(code) + " --pdf " + pdf)
            .Status,
        0);
    EXPECT_NE(ReadFile(pdf).find("/Lang(" + std::string(code) + ")"), std::string::npos);
    EXPECT_NE(Shell("pdftotext " + pdf + " -").Out.find(title), std::string::npos) << code;
  }
  for (const char *words :
       {"kontroloval", "revize", "1. 4. 2025 worked-run.json", "pipecalc " ARVEQ_TEST_VERSION,
        "strana 4 / 4", "CPVC 1 1/2 \"", "885.4 !", "2.349 !", "3× koleno 90°", "trasa nevyhovuje",
        "Pokles tlaku v důsledku tření, CPVC"})
    EXPECT_NE(text.find(words), std::string::npos) << words;
}

// Each line of the sheet's laid-out text with its blanks squeezed to one.
std::string SqueezedLayoutText(const std::string &pdf) {
  const std::string text = Shell("pdftotext -layout " + pdf + " -").Out;
  std::string squeezed;
  for (const char c : text)
    if (c != ' ' || (!squeezed.empty() && squeezed.back() != ' ' && squeezed.back() != '\n'))
      squeezed += c;
  return squeezed;
}

// A branching run fed by its outlets: its sheet shows the flow method with
// its constants and outlet table, the flows and what decided them, the ends
// and the critical path, which leaves out the branches it does not take.
TEST_F(PipecalcRun, SheetOfABranchingRunShowsItsFlowsEndsAndCriticalPath) {
  const std::string pdf = (Dir / "building.pdf").string();
  const TOutput run =
      Shell("SOURCE_DATE_EPOCH=1743465600 \"$PIPECALC\" run " BUILDING_RUN_FILE " --pdf " + pdf);
  ASSERT_EQ(run.Status, 0) << run.Err;
  const std::string text = SqueezedLayoutText(pdf);
  for (const char *words :
       {"DIN 1988-300: QD = a · (Σ q · n)b − c [l/s], pro budovu „obytná budova“",
        "1.48, b = 0.19, c = 0.94.", "tabulky DIN 1988-300; tučně hodnoty zadané v trase",
        "umyvadlo basin 0.07 100 ne\n", "postřikovač postřikovač 0.1 20 ano\n",
        "„T-kus, průchod“ patří k úseku, který pokračuje", "3 byt 1 stoupačka 2× umyvadlo 4 –\n",
        "5 zahrada přípojka 0.3 0.1 0.4 největší výtok\n", "6 sklep přípojka – – 0.05 zadaný\n",
        "3 byt 1 100 182.3 167.7\n", "4 byt 2 100 184.4 165.6 kritický\n",
        "tlak na kritickém konci 165.6 kPa"})
    EXPECT_NE(text.find(words), std::string::npos) << words;
  const std::size_t from = text.find("Kritická cesta od zdroje ke konci úseku 4 „byt 2“");
  const std::size_t to = text.find("Potřebný tlak kritického konce: nejmenší tlak 100 kPa + "
                                   "ztráta 84.41 kPa = 184.4 kPa.");
  ASSERT_LT(from, to);
  const std::string path = text.substr(from, to - from);
  for (const char *row : {"\n1 přípojka 7.307 0.1687 0 0 7.476\n", "\n2 stoupačka ",
                          "\n4 byt 2 10.65 0 0 0 10.65\n", "\ncelkem 24.95 0.727 0 58.73 84.41\n"})
    EXPECT_NE(path.find(row), std::string::npos) << row;
  for (const char *other : {"byt 1", "zahrada", "sklep"})
    EXPECT_EQ(path.find(other), std::string::npos) << other;
}

// The sheet of a metric run with a heater lists each outlet's hot flow
// beside its cold one, a dash for a kind that draws no hot water, and has
// no use for the inch catalogue's f_T and L/D tables, which the worked inch
// run keeps.
TEST_F(PipecalcRun, AMetricSheetListsHotFlowsAndNoInchTables) {
  const std::string csv =
      Write("hot.csv", "label,size,length,heater,basin,wc_cistern\nmain,auto,10,1,2,1\n");
  const std::string pdf = (Dir / "hot.pdf").string();
  const TOutput run = Shell("\"$PIPECALC\" run " + csv + " --series 'PP-R S2.5' --max-v 2 --pdf " +
                            pdf + " --flow-method din_1988_300 --building residential");
  ASSERT_EQ(run.Status, 0) << run.Err;
  const std::string text = SqueezedLayoutText(pdf);
  EXPECT_NE(text.find("q p_min q_hot"), std::string::npos) << text;
  EXPECT_NE(text.find("umyvadlo basin 0.07 100 0.07"), std::string::npos) << text;
  EXPECT_NE(text.find("splachovací nádržka WC wc_cistern 0.13 50 –"), std::string::npos) << text;
  EXPECT_EQ(text.find("Součinitel tření fT podle jmenovitého rozměru"), std::string::npos);

  const std::string worked = (Dir / "worked.pdf").string();
  ASSERT_EQ(Shell("\"$PIPECALC\" run " WORKED_RUN_FILE " --pdf " + worked).Status, 0);
  const std::string inch = SqueezedLayoutText(worked);
  EXPECT_NE(inch.find("Součinitel tření fT podle jmenovitého rozměru"), std::string::npos);
  EXPECT_EQ(inch.find("q_hot"), std::string::npos);
}

} // namespace

namespace {

// A CSV run sized in a series by the options: the run's series, water and
// law come from the command line, the sizes are the series' keys.
TEST(PipecalcSeries, OptionsSizeACsvRunInASeries) {
  const std::string csv = "label;size;q;length;heater\nmain;25x4.2;0,4;10;\nhot;20x3.4;0,2;2;1\n";
  const TOutput cold = Pipecalc("run - --series 'PP-R S2.5' --json", csv);
  ASSERT_EQ(cold.Status, 0) << cold.Err;
  EXPECT_NE(cold.Out.find(R"("series":"PP-R S2.5","size":"25x4.2","nominal":"25x4.2")"),
            std::string::npos);
  const TOutput hot = Pipecalc("run - --series 'PVC-U PN16' --water hot", csv);
  EXPECT_EQ(hot.Status, 1);
  EXPECT_NE(hot.Err.find("section 1 \"main\": the series \"PVC-U PN16\" is rated to 45 °C, below "
                         "the water's 60 °C"),
            std::string::npos)
      << hot.Err;
  const TOutput catalogue = Pipecalc("run - --series Cu --friction catalogue", csv);
  EXPECT_NE(catalogue.Err.find("friction \"catalogue\" is the law of the inch catalogue alone"),
            std::string::npos)
      << catalogue.Err;
}

TEST(PipecalcSeries, TableAndChartOfASeries) {
  const TOutput table = Pipecalc("table --series Cu --q 0.02 --water hot");
  ASSERT_EQ(table.Status, 0) << table.Err;
  EXPECT_EQ(table.Out.substr(0, table.Out.find('\n')), "Cu, Colebrook–White, 60 °C, Q = 0.02  l/s");
  EXPECT_NE(table.Out.find("laminární"), std::string::npos);
  EXPECT_EQ(Pipecalc("table --series 'PVC-U PN10' --q 1 --water hot").Status, 2);
  // 0.05 l/s turns laminar at d = 21 mm, where R falls from about 23 to 14 Pa/m.
  const std::string svg = std::filesystem::temp_directory_path() /
                          ("pipecalc_chart_" + std::to_string(getpid()) + ".svg");
  ASSERT_EQ(Pipecalc("chart --series 'PP-R S2.5' -o '" + svg + "' --q 0.05 --r 18").Status, 0);
  EXPECT_NE(ReadFile(svg).find("žádný průměr (skok na mezi laminárního proudění)"),
            std::string::npos);
  std::filesystem::remove(svg);
}

} // namespace

namespace {

// The figures a checking engineer found on the building run: its critical
// path's friction 24.95 kPa by the catalogue law, 29.18 kPa by Colebrook–White
// at 10 °C in smooth pipe of the same inner diameters.
TEST(PipecalcSeries, TheBuildingRunsFrictionByEachLaw) {
  const std::string smooth = std::filesystem::temp_directory_path() /
                             ("pipecalc_smooth_" + std::to_string(getpid()) + ".json");
  std::ofstream(smooth) << R"({"smooth": {"roughness": 0, "sizes": {"0.5": 15.26, "0.75": 20.46,
    "1": 26.14, "1.25": 34.53, "1.5": 40.37, "2": 52.03, "2.5": 67.87, "3": 77.92}}})";
  const auto friction = [](const TOutput &run) {
    const std::size_t at = run.Out.find(R"("friction_loss":)", run.Out.find(R"("totals")"));
    return std::stod(run.Out.substr(at + 16));
  };
  EXPECT_NEAR(friction(Pipecalc("run " BUILDING_RUN_FILE " --json")), 24.95, 0.005);
  EXPECT_NEAR(friction(Pipecalc("run " BUILDING_RUN_FILE " --json --series smooth --pipe-series '" +
                                smooth + "'")),
              29.18, 0.005);
  std::filesystem::remove(smooth);
}

} // namespace

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif
#include <rapidjson/document.h>

#include <cmath>
#include <string>
#include <string_view>

#include "PipeRun.h"
#include "RunCheck.h"
#include "RunFile.h"
#include "TextEncoding.h"
#include "WorkedRun.h"

namespace {

std::string Repeated(std::string_view text, std::size_t times) {
  std::string repeated;
  for (std::size_t i = 0; i < times; ++i)
    repeated += text;
  return repeated;
}

TRun Read(std::string_view bytes) {
  TRun run;
  TRunProblem problem;
  EXPECT_TRUE(ReadRun(bytes, run, problem)) << ProblemText(problem);
  return run;
}

// The first problem of a file, reading and then checking it; empty when none.
std::string ProblemOf(std::string_view bytes) {
  TRun run;
  TRunProblem problem;
  if (ReadRun(bytes, run, problem) && CheckRun(run, problem))
    return {};
  return ProblemText(problem);
}

// The run-level values that a CSV run takes beside the file.
TRunOverrides WorkedOverrides() {
  TRunOverrides o;
  o.Name = "Rozvod vody, objekt B";
  o.Type = "PVC";
  o.Supply = "300";
  o.Residual = "150";
  o.MaxVelocity = "2";
  o.MaxPressureDrop = "350";
  o.FittingK[FittingIndex(TFittingKind::TeeBranch)] = "1.8";
  return o;
}

// The worked run less what only a JSON run can hold.
TRun WorkedRunOfCsv() {
  TRun run = worked::Run();
  run.Project.clear();
  run.Author.clear();
  run.Note.clear();
  return run;
}

TEST(RunFile, JsonGivesTheWorkedRun) { EXPECT_EQ(Read(worked::kJson), worked::Run()); }

TEST(RunFile, CsvFromACzechSpreadsheetGivesTheSameRunAndResults) {
  TRun run = Read(worked::kCsv);
  TRunProblem problem;
  ASSERT_TRUE(ApplyRunOverrides(run, WorkedOverrides(), problem)) << ProblemText(problem);
  EXPECT_EQ(run, WorkedRunOfCsv());
  EXPECT_EQ(ComputeRun(run), ComputeRun(worked::Run()));
}

TEST(RunFile, CsvInUtf8WithCommasGivesTheSameRun) {
  const std::string csv = "\xEF\xBB\xBF"
                          "label,size,q,length,rise,type,zeta,elbow_90,tee_branch,ball_valve\n"
                          "stoupačka,\"1 1/2 \"\"\",\"1,5\",12,9.6,CPVC,0.5,3,1,1\n";
  TRun run = Read(csv);
  TRun expected;
  expected.Sections = {worked::Run().Sections[1]};
  EXPECT_EQ(run, expected);
}

// The system's own reading of one Windows-1250 byte as UTF-8; false for a
// byte the code page leaves undefined.
#ifdef _WIN32
bool SystemDecodesWindows1250(char byte, std::string &utf8) {
  wchar_t wide[2];
  // Windows reads the code page's holes as the C1 controls of the same value.
  if (MultiByteToWideChar(1250, MB_ERR_INVALID_CHARS, &byte, 1, wide, 2) != 1 ||
      (wide[0] >= 0x80 && wide[0] <= 0x9F))
    return false;
  char out[8];
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide, 1, out, sizeof out, nullptr, nullptr);
  utf8.assign(out, length);
  return true;
}
#else
bool SystemDecodesWindows1250(char byte, std::string &utf8) {
  iconv_t convert = iconv_open("UTF-8", "CP1250");
  EXPECT_NE(convert, reinterpret_cast<iconv_t>(-1));
  char out[8];
  char *inPointer = &byte, *outPointer = out;
  std::size_t inLeft = 1, outLeft = sizeof out;
  const bool isDefined = iconv(convert, &inPointer, &inLeft, &outPointer, &outLeft) == 0;
  iconv_close(convert);
  utf8.assign(out, outPointer);
  return isDefined;
}
#endif

TEST(RunFile, Windows1250IsTheSystemsCodePage) {
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    SCOPED_TRACE(byte);
    const char in = static_cast<char>(byte);
    std::string expected;
    const bool isDefined = SystemDecodesWindows1250(in, expected);
    std::string decoded;
    std::size_t bad = 0;
    ASSERT_EQ(DecodeWindows1250(std::string_view(&in, 1), decoded, bad), isDefined);
    if (isDefined) {
      EXPECT_EQ(decoded, expected);
    }
  }
}

TEST(RunFile, TellsUtf8FromOtherBytes) {
  EXPECT_TRUE(IsUtf8("přívod €𝄞"));
  for (const char *bad : {"\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE8ka", "\xC5"})
    EXPECT_FALSE(IsUtf8(bad)) << bad;
}

// A run file that IsUtf8 passes is parsed without rapidjson's own check of
// its texts: the two must agree on every lead byte and the byte after it,
// with as many continuation bytes as a sequence may have, also where eight
// ASCII bytes are passed over at once before it.
TEST(RunFile, Utf8CheckAgreesWithRapidjsons) {
  int disagreements = 0;
  for (const std::string ascii : {"", "abcdefgh"})
    for (int lead = 0x80; lead <= 0xFF; ++lead)
      for (int next = 0; next <= 0xFF; ++next)
        for (const std::string tail : {"", "\x80", "\xBF\x80"}) {
          std::string json = "[\"" + ascii;
          ((json += static_cast<char>(lead)) += static_cast<char>(next)) += tail + "\"]";
          rapidjson::Document document;
          document.Parse<rapidjson::kParseValidateEncodingFlag>(json.data(), json.size());
          if (IsUtf8(json) == document.HasParseError() && ++disagreements <= 5)
            ADD_FAILURE() << std::hex << lead << " " << next << " + " << tail.size();
        }
  EXPECT_EQ(disagreements, 0);
}

// Each problem a file can have gives one line naming the file's line, the run
// or the section, and the member.
TEST(RunFile, EveryProblemNamesItsPlaceAndMember) {
  struct TCase {
    std::string File;
    std::string Problem;
  };
  const TCase cases[] = {
      {"", "the file is empty"},
      {" \r\n", "the file is empty"},
      {"{\"sections\": [}", "line 1, column 15: not valid JSON: Invalid value."},
      {"{\"sections\": []}\n{}", "line 2, column 1: not valid JSON: "
                                 "The document root must not be followed by other values."},
      {"{\"name\": \"\xE8\", \"sections\": []}",
       "line 1, column 11: not valid JSON: Invalid encoding in string."},
      {"[1, 2]", "the run must be an object"},
      {"{}", "run: sections must be given"},
      {"{\"version\": 2, \"sections\": []}", "run: version must be 1, got 2"},
      {"{\"sections\": [], \"title\": \"x\"}", "run: unknown member \"title\""},
      {"{\"name\": \"a\", \"name\": \"b\", \"sections\": []}", "run: \"name\" is given twice"},
      {"{\"name\": 12, \"sections\": []}", "run: name must be a text"},
      {"{\"supply\": true, \"sections\": []}", "run: supply must be a number"},
      {"{\"sections\": {}}", "run: sections must be an array"},
      {"{\"fitting_k\": {\"elbow\": 1}, \"sections\": []}",
       "run: unknown fitting kind \"elbow\" in fitting_k"},
      {"{\"fitting_k\": {\"elbow_90\": \"x\"}, \"sections\": []}",
       "run: fitting_k.elbow_90 must be a number between 0 and 10000, got \"x\""},
      {"{\"type\": \"PE\", \"sections\": []}", "run: type must be \"PVC\" or \"CPVC\", got \"PE\""},
      {"{\"sections\": [7]}", "section 1: the section must be an object"},
      {"{\"sections\": [{\"label\": \"a\", \"size\": 1, \"length\": 1}]}",
       "section 1 \"a\": q must be given, or outlets at the section's end or below it"},
      {"{\"sections\": [{\"q\": 1, \"length\": 1}]}", "section 1: size must be given"},
      {"{\"sections\": [{\"size\": 1, \"q\": 1}]}", "section 1: length must be given"},
      {"{\"sections\": [{\"size\": 1, \"q\": 1, \"length\": 1, \"flow\": 1}]}",
       "section 1: unknown member \"flow\""},
      {"{\"sections\": [{\"size\": 1, \"q\": 1, \"length\": 1, \"fittings\": {\"elbow\": 1}}]}",
       "section 1: unknown fitting kind \"elbow\" in fittings"},
      {"{\"sections\": [{\"size\": 1, \"q\": [1], \"length\": 1}]}",
       "section 1: q must be a number"},
      {"{\"sections\": [{\"label\": 3, \"size\": 1, \"q\": 1, \"length\": 1}]}",
       "section 1: label must be a text"},
      {"{\"sections\": [{\"size\": 1, \"q\": 1, \"length\": 1, \"fittings\": [1]}]}",
       "section 1: fittings must be an object"},
      {"{\"sections\": [{\"size\": 5, \"q\": 1, \"length\": 1}]}",
       "section 1: size must be a PVC size from 1/2 to 8 inch or \"auto\", got 5"},
      {"{\"type\": \"CPVC\", \"sections\": [{\"size\": \"6\\\"\", \"q\": 1, \"length\": 1}]}",
       "section 1: size must be a CPVC size from 1/2 to 4 inch or \"auto\", got 6"},
      {"{\"sections\": [{\"size\": \"auto\", \"q\": 1, \"length\": 1}]}",
       "section 1: size \"auto\" needs max_v or max_r"},
      {"{\"sections\": [{\"label\": \"riser\", \"size\": 1, \"q\": 20000, \"length\": 1}]}",
       "section 1 \"riser\": q must be between 0.01 and 10000 l/s, got 20000"},
      {"{\"sections\": [{\"size\": 1, \"q\": \"0,001\", \"length\": 1}]}",
       "section 1: q must be between 0.01 and 10000 l/s, got 0,001"},
      {"{\"sections\": [{\"size\": 1, \"q\": 1, \"length\": -3}]}",
       "section 1: length must be between 0 and 100000 m, got -3"},
      {"{\"sections\": [{\"size\": 1, \"q\": 1, \"length\": 1, \"fittings\": {\"tee_run\": -1}}]}",
       "section 1: fittings.tee_run must be between 0 and 10000, got -1"},
      {"{\"sections\": [{\"size\": 1, \"q\": 1, \"length\": 1, \"fittings\": {\"tee_run\": 0.5}}]}",
       "section 1: fittings.tee_run must be a whole number, got 0.5"},
      {"{\"sections\": [{\"size\": 1, \"q\": 1, \"length\": 1, \"zeta\": -0.1}]}",
       "section 1: zeta must be between 0 and 10000, got -0.1"},
      {"{\"sections\": [{\"size\": 1, \"q\": 1, \"length\": 1, \"extra\": -5}]}",
       "section 1: extra must be between 0 and 100000 kPa, got -5"},
      {"{\"sections\": [{\"size\": 1, \"q\": 1, \"length\": 1, \"kv\": 0}]}",
       "section 1: kv must be between 0.001 and 1000000 m³/h, got 0"},
      {"{\"sections\": [{\"size\": 1, \"q\": 1, \"length\": 1, \"kv\": -2.5}]}",
       "section 1: kv must be between 0.001 and 1000000 m³/h, got -2.5"},
      {"úsek;rozměr;q;length\n",
       "line 1: unknown member \"úsek\"; the columns are label, from, type, series, size, q, "
       "length, rise, zeta, kv, extra, max_v, max_r, heater, elbow_90, elbow_90_long, elbow_45, "
       "tee_run, tee_branch, "
       "gate_valve, ball_valve, globe_valve, swing_check_valve, butterfly_valve, tap_15, tap_20, "
       "tap_25, tap_aerator, shower, bath, basin, kitchen_sink, bidet, washing_machine, "
       "dishwasher, wc_cistern, urinal_valve, wc_flush_valve, wc_flush_valve_15, "
       "wc_flush_valve_25, urinal_valve_suction, shower_head, sitz_bath, mixer_20"},
      {"\n\nsize;q;q;length\n", "line 3: \"q\" is given twice"},
      {"size;q;length\n1;1;\"2\n", "line 2: a quoted cell has no closing quote"},
      {"size;q;length\n1;1;2;3\n", "section 1 (line 2): the row has more cells than the header"},
      {"size;q;length;\n1;1;2;3\n",
       "section 1 (line 2): a value stands in a column whose header is empty"},
      {"label;size;q;length\na;1;1;1\nb;1;1\n", "section 2 \"b\" (line 3): length must be given"},
      {"label;size;q;length\n\"a\nb\";1;20000;1\n",
       "section 1 \"a\\x0ab\" (line 2): q must be between 0.01 and 10000 l/s, got 20000"},
      {"size;q;length;elbow_90\n1;1;1;2,5\n",
       "section 1 (line 2): fittings.elbow_90 must be a whole number, got 2,5"},
      {"size;q;length\n1;1;1\n\x81;1;1\n", "line 3: byte 0x81 is neither UTF-8 nor Windows-1250"},
      {"label;size;q;length\nP\xC5\x99\xC3\xADvod;1;1;1\n\nx\xE8;1;1;1\n",
       "line 4: byte 0xE8 is not valid UTF-8, which the rest of the file is"},
      {std::string("\xFF\xFE\0\0s\0\0\0", 8),
       "the file is in UTF-32, which no run file is; save it as UTF-8 or UTF-16"},
      {std::string("\xFF\xFEs\0;\0\n\0\x00\xD8", 10),
       "line 2: unit 0xD800 is not valid UTF-16, which the rest of the file is"},
      {"{\"sections\": [{\"size\": 1, \"q\": 1e400, \"length\": 1}]}",
       "section 1: q must be a number between 0.01 and 10000 l/s, got \"1e400\""},
      {"{\"sections\": [{\"size\": 1, \"q\": 1, \"length\": \"-1e400\"}]}",
       "section 1: length must be a number between 0 and 100000 m, got \"-1e400\""},
      {"{\"sections\": [{\"label\": 1e999, \"size\": 1, \"q\": 1, \"length\": 1}]}",
       "section 1: label must be a text"},
      {"{\"sections\": [{\"size\": \"1 1/3\\\"\", \"q\": 1, \"length\": 1}]}",
       "section 1: size must be a PVC size from 1/2 to 8 inch or \"auto\", got 1 1/3"},
      {"{\"sections\": [{\"label\": \"" + std::string(201, 'x') +
           "\", \"size\": 1, \"q\": 1, \"length\": 1}]}",
       "section 1 \"" + std::string(60, 'x') +
           "…\": label must be at most 200 characters, got 201"},
      {"{\"name\": \"" + Repeated("ř", 201) + "\", \"sections\": []}",
       "run: name must be at most 200 characters, got 201"},
      {"{\"note\": \"" + Repeated("ř", 2001) + "\", \"sections\": []}",
       "run: note must be at most 2000 characters, got 2001"},
      {"label;size;q;length\n" + Repeated("ž", 201) + ";1;1;1\n",
       "section 1 \"" + Repeated("ž", 30) +
           "…\" (line 2): label must be at most 200 characters, "
           "got 201"},
      // Names read without their outer blanks; a refusal shows the blanks
      // within that are not plain spaces.
      {"{\"sections\": [{\"size\": 1, \"q\": 1, \"length\": 1, "
       "\"outlets\": {\"basin\": 1, \" basin\\t\": 2}}]}",
       "section 1: \"basin\" is given twice"},
      {"{\"outlet_kinds\": {\"tap\": {\"q\": 1, \"p_min\": 1}, \"tap\u00a0\": {}}, "
       "\"sections\": []}",
       "run: \"tap\" is given twice"},
      {"{\"sections\": [{\"label\": \"a\\u00a0b \", \"size\": 1, \"q\": 1, \"length\": 1}, "
       "{\"label\": \"c\", \"from\": \"a b\", \"size\": 1, \"q\": 1, \"length\": 1}]}",
       "section 2 \"c\": from names no earlier section: \"a b\""},
      {"label,from,size,q,length\na\u2003b,,1,1,1\nc,a\u2003b,1,1,1\nd,x\u3000y,1,1,1\n",
       "section 3 \"d\": from names no earlier section: \"x\\u3000y\""},
      // An outlet kind's name holds 1 to 64 characters.
      {"{\"sections\": [{\"size\": 1, \"q\": 1, \"length\": 1, \"outlets\": {\" \": 1}}]}",
       "section 1: an outlet kind's name in outlets must have 1 to 64 characters, got an empty "
       "one"},
      {"{\"outlet_kinds\": {\"" + Repeated("ř", 65) + "\": {}}, \"sections\": []}",
       "run: an outlet kind's name in outlet_kinds must have 1 to 64 characters, got 65 in \"" +
           Repeated("ř", 30) + "…\""},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.File);
    EXPECT_EQ(ProblemOf(c.File), c.Problem);
  }
}

// However deep a document nests, reading it ends with a problem, found
// where the nesting passes what a run file needs.
TEST(RunFile, DeepNestingIsAProblemNotACrash) {
  const std::size_t depth = 1000000;
  const std::string arrays = std::string(depth, '[') + std::string(depth, ']');
  EXPECT_EQ(ProblemOf(arrays), "line 1, column 9: not valid JSON: nested deeper than 8 levels.");
  EXPECT_EQ(ProblemOf("{\"sections\": " + arrays + "}"),
            "line 1, column 21: not valid JSON: nested deeper than 8 levels.");
}

// The texts a run's labels and names may hold are at most as long as the
// limits say, counted in characters, not bytes.
TEST(RunFile, TextsUpToTheirLimitsAreRead) {
  const std::string label = Repeated("ř", 200), note = Repeated("ř", 2000);
  const TRun run = Read("{\"name\": \"" + label + "\", \"note\": \"" + note +
                        "\", \"sections\": [{\"label\": \"" + label +
                        "\", \"size\": 1, \"q\": 1, \"length\": 1}]}");
  EXPECT_EQ(run.Name, label);
  EXPECT_EQ(run.Note, note);
  ASSERT_EQ(run.Sections.size(), 1u);
  EXPECT_EQ(run.Sections[0].Label, label);
}

// Labels, "from"s and outlet kinds are read without the blanks around them,
// a spreadsheet's no-break space among them, from JSON and CSV alike: "root "
// is the section "root". An outlet kind's name of 64 characters is read.
TEST(RunFile, NamesAreReadWithoutTheirOuterBlanks) {
  const std::string kind = Repeated("ř", 64);
  const std::string json =
      "{\"outlet_kinds\": {\"\u00a0" + kind +
      "\\t\": {\"q\": 0.1, \"p_min\": 50}}, "
      "\"sections\": [{\"label\": \"root\\u00a0\", \"size\": 1, \"q\": 1, \"length\": 1},"
      "{\"label\": \" a b\", \"from\": \"\u3000root \", \"size\": 1, \"length\": 1, "
      "\"outlets\": {\" basin \": 2, \"" +
      kind + "\\n\": 1}}]}";
  const std::string csv = "label\u00a0; from ;size;q;length; basin\n"
                          "root ;;1;1;1;\n"
                          "\" a b\";\u3000root;1;;1;2\n";
  for (const std::string &file : {json, csv}) {
    SCOPED_TRACE(file);
    const TRun run = Read(file);
    ASSERT_EQ(run.Sections.size(), 2u);
    EXPECT_EQ(run.Sections[0].Label, "root");
    EXPECT_EQ(run.Sections[1].Label, "a b");
    EXPECT_EQ(run.Sections[1].From, "root");
    EXPECT_EQ(run.Sections[1].Outlets.at(0), (TOutletCount{"basin", 2}));
    TRunProblem problem;
    EXPECT_TRUE(CheckRun(run, problem)) << ProblemText(problem);
  }
  const TRun run = Read(json);
  EXPECT_EQ(run.OutletKinds.begin()->first, kind);
  EXPECT_EQ(run.Sections[1].Outlets.at(1), (TOutletCount{kind, 1}));
}

// A section of 50,000 outlet kinds, each the run's own, is read whole, and a
// kind given twice at its end is found (bench/outlet-kinds measures the time).
TEST(RunFile, ThousandsOfOutletKindsAreRead) {
  constexpr int kKinds = 50000;
  std::string kinds, outlets;
  for (int i = 0; i < kKinds; ++i) {
    const std::string name = "\"k" + std::to_string(i) + "\"";
    kinds += (i == 0 ? "" : ",") + name + ": {\"q\": 0.01, \"p_min\": 10}";
    outlets += (i == 0 ? "" : ",") + name + ": 1";
  }
  const std::string head = "{\"flow_method\": \"sqrt_sum_squares\", \"outlet_kinds\": {" + kinds +
                           "}, \"sections\": [{\"size\": 8, \"length\": 1, \"outlets\": {" +
                           outlets;
  TRun run = Read(head + "}}]}");
  ASSERT_EQ(run.OutletKinds.size(), std::size_t(kKinds));
  ASSERT_EQ(run.Sections.at(0).Outlets.size(), std::size_t(kKinds));
  TRunTree tree;
  TRunProblem problem;
  ASSERT_TRUE(CheckRun(run, problem, tree)) << ProblemText(problem);
  EXPECT_NEAR(tree.Flows[0].FlowRate, std::sqrt(kKinds * 0.0001), 1e-12);
  EXPECT_EQ(ProblemOf(head + ", \"k49999 \": 2}}]}"), "section 1: \"k49999\" is given twice");
}

// A CSV run names the kinds of every built-in outlet table as columns of
// counts, each table's method taking them, and the series and heater
// members as a JSON run does.
TEST(RunFile, CsvReadsEveryTablesKindsTheSeriesAndTheHeater) {
  struct TCase {
    TOutletTable Table;
    const char *Method;
  } const cases[] = {{TOutletTable::Din1988300, "sum"},
                     {TOutletTable::Csn755455, "sqrt_sum_squares"},
                     {TOutletTable::Pn92B01706, "pn_92_b_01706"}};
  for (const TCase &c : cases)
    for (const TOutletKind &kind : OutletTableKinds(c.Table)) {
      SCOPED_TRACE(kind.Name);
      TRun run = Read("label;series;size;length;heater;" + std::string(kind.Name) +
                      "\nohřívač;PP-R S2.5;20x3.4;1;1;2\n");
      ASSERT_EQ(run.Sections.size(), 1U);
      const TRunSection &section = run.Sections[0];
      EXPECT_EQ(section.Series, "PP-R S2.5");
      EXPECT_TRUE(section.IsHeater);
      EXPECT_EQ(section.Outlets, (std::vector<TOutletCount>{{std::string(kind.Name), 2}}));
      TRunOverrides overrides;
      overrides.FlowMethod = c.Method;
      overrides.OutletTable = std::string(OutletTableName(c.Table));
      if (c.Table == TOutletTable::Pn92B01706)
        overrides.Building = "residential";
      TRunProblem problem;
      ASSERT_TRUE(ApplyRunOverrides(run, overrides, problem)) << ProblemText(problem);
      EXPECT_TRUE(CheckRun(run, problem)) << ProblemText(problem);
    }
  // A name no table and no run's kind has is refused, the names listed.
  EXPECT_NE(ProblemOf("size;length;no_such_outlet\n1;1;1\n").find("wc_flush_valve"),
            std::string::npos);
}

// A spreadsheet's "Unicode text" (UTF-16 with its mark, tab-separated, in
// either byte order) gives the same run as UTF-8; so does a CSV whose
// formula guards are taken off.
TEST(RunFile, CsvInUtf16AndWithFormulaGuardsGivesTheSameRun) {
  const std::string utf8 = "label\tsize\tq\tlength\r\nPřívod 𝄞\t1 1/4\t1,2\t35\r\n"
                           "=A1\t1\t1\t1\r\n";
  const std::u32string characters = U"label\tsize\tq\tlength\r\nPřívod 𝄞\t1 1/4\t1,2\t35\r\n"
                                    U"=A1\t1\t1\t1\r\n";
  const auto utf16 = [&](bool isBigEndian) {
    std::u16string units = u"\uFEFF";
    for (const char32_t c : characters) {
      if (c < 0x10000) {
        units += static_cast<char16_t>(c);
      } else {
        units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
      }
    }
    std::string bytes;
    for (const char16_t unit : units) {
      const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
      (bytes += isBigEndian ? high : low) += isBigEndian ? low : high;
    }
    return bytes;
  };
  const TRun expected = Read(utf8);
  ASSERT_EQ(expected.Sections.size(), 2u);
  EXPECT_EQ(expected.Sections[0].Label, "Přívod 𝄞");
  EXPECT_EQ(Read(utf16(false)), expected);
  EXPECT_EQ(Read(utf16(true)), expected);

  const TRun guarded = Read("label;size;q;length\n'=A1;1;1;1\n'+1;1;1;1\n'x;1;1;1\n''-2;1;1;1\n");
  ASSERT_EQ(guarded.Sections.size(), 4u);
  EXPECT_EQ(guarded.Sections[0].Label, "=A1");
  EXPECT_EQ(guarded.Sections[1].Label, "+1");
  EXPECT_EQ(guarded.Sections[2].Label, "'x");
  EXPECT_EQ(guarded.Sections[3].Label, "''-2");
}

TEST(RunFile, WrittenRunsReadBackEqual) {
  TRun awkward;
  awkward.Note = "tab\tquote\" backslash\\ \x01 end";
  awkward.Type = TPipeType::CPVC;
  awkward.Supply = 0.1;
  awkward.Residual = 1.0 / 3;
  awkward.MaxPressureDrop = 99999.99999999999;
  awkward.FittingK[FittingIndex(TFittingKind::ButterflyValve)] = 0;
  TRunSection section;
  section.Type = TPipeType::PVC;
  section.NominalSize = 8;
  section.FlowRate = 0.010000000000000002;
  section.Length = 1e-300;
  section.Rise = -9999.5;
  section.Kv = 0.001;
  section.Fittings[FittingIndex(TFittingKind::Elbow45)] = 10000;
  TRunSection unlabelled = worked::Section("", "", "auto", "1", "0", "");
  awkward.Sections = {section, unlabelled};
  for (const TRun &run : {worked::Run(), awkward, TRun{}}) {
    const std::string json = WriteJsonRun(run);
    SCOPED_TRACE(json);
    TRun back;
    TRunProblem problem;
    ASSERT_TRUE(ReadJsonRun(json, back, problem)) << ProblemText(problem);
    EXPECT_EQ(back, run);
    EXPECT_EQ(WriteJsonRun(back), json);
  }
}

TEST(RunFile, CanonicalJsonLeavesOutWhatIsNotGiven) {
  TRun run;
  run.Name = "Přípojka";
  TRunSection section = worked::Section("", "", "2 1/2", "1,25", "10", "-0");
  section.Fittings[FittingIndex(TFittingKind::GateValve)] = 2;
  run.Sections = {section};
  EXPECT_EQ(WriteJsonRun(run), R"({
  "version": 1,
  "name": "Přípojka",
  "type": "PVC",
  "sections": [
    {
      "size": 2.5,
      "q": 1.25,
      "length": 10,
      "fittings": {
        "gate_valve": 2
      }
    }
  ]
}
)");
}

TEST(RunFile, OverridesReplaceRunValuesOrLeaveTheRunAsItWas) {
  TRun run = worked::Run();
  TRunOverrides overrides;
  overrides.Supply = "450";
  overrides.MaxVelocity = "";
  TRunProblem problem;
  ASSERT_TRUE(ApplyRunOverrides(run, overrides, problem));
  EXPECT_EQ(run.Supply, 450);
  EXPECT_FALSE(run.MaxVelocity);
  EXPECT_EQ(run.MaxPressureDrop, 350);

  const TRun before = run;
  overrides.Type = "CPVC";
  overrides.MaxPressureDrop = "0,5";
  EXPECT_FALSE(ApplyRunOverrides(run, overrides, problem));
  EXPECT_EQ(ProblemText(problem), "run: max_r must be between 1 and 100000 Pa/m, got 0,5");
  EXPECT_EQ(run, before);
}

} // namespace

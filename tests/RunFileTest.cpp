#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

#include <string>
#include <string_view>

#include "PipeRun.h"
#include "RunCheck.h"
#include "RunFile.h"
#include "TextEncoding.h"
#include "WorkedRun.h"

namespace {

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

// Each problem a file can have gives one line naming the file's line, the run
// or the section, and the member.
TEST(RunFile, EveryProblemNamesItsPlaceAndMember) {
  struct TCase {
    std::string_view File;
    const char *Problem;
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
       "run: fitting_k.elbow_90 must be a number, got \"x\""},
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
      {"label;size;q;length;pump\n", "line 1: unknown member \"pump\""},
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
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.File);
    EXPECT_EQ(ProblemOf(c.File), c.Problem);
  }
}

// However deep a document nests, reading it ends with a problem.
TEST(RunFile, DeepNestingIsAProblemNotACrash) {
  const std::size_t depth = 1000000;
  const std::string arrays = std::string(depth, '[') + std::string(depth, ']');
  EXPECT_EQ(ProblemOf(arrays), "the run must be an object");
  EXPECT_EQ(ProblemOf("{\"sections\": " + arrays + "}"),
            "section 1: the section must be an object");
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

// pipecalc run --pdf: the calculation sheet written by the drawer and read
// back with poppler's pdfinfo and pdftotext.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "RunPipecalc.h"
#include "WorkedRun.h"

namespace {

// Sheets bear the date of SOURCE_DATE_EPOCH: 6 May 2024, 12:53 UTC.
const std::string kDated = "SOURCE_DATE_EPOCH=1715000000 ";

class PipecalcSheet : public testing::Test {
protected:
  void SetUp() override {
    Dir = std::filesystem::temp_directory_path() / ("pipecalc_sheet_" + std::to_string(getpid()));
    std::filesystem::create_directories(Dir);
    std::ofstream(Dir / "run.json", std::ios::binary) << worked::kJson;
  }
  void TearDown() override { std::filesystem::remove_all(Dir); }

  std::string Path(const std::string &name) const { return (Dir / name).string(); }

  // The sheet's text, of one page or of all.
  static std::string Text(const std::string &pdf, int page = 0) {
    const std::string pages =
        page > 0 ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
    return Shell("pdftotext" + pages + " '" + pdf + "' -").Out;
  }

  static int PageCount(const std::string &pdf) {
    const std::string info = Shell("pdfinfo '" + pdf + "'").Out;
    const std::size_t at = info.find("Pages:");
    return at == std::string::npos ? 0 : std::stoi(info.substr(at + 6));
  }

  std::filesystem::path Dir;
};

TEST_F(PipecalcSheet, HoldsTheWorkedRunOnFourPages) {
  const std::string pdf = Path("sheet.pdf");
  const TOutput run = Shell(kDated + "\"$PIPECALC\" run " + Path("run.json") + " --pdf " + pdf);
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(run.Out, Pipecalc("run " + Path("run.json")).Out);
  // Two pages of text, the PVC chart and the CPVC chart.
  EXPECT_EQ(PageCount(pdf), 4);
  const std::string text = Text(pdf);
  for (const char *part :
       {"Výpočet tlakových ztrát potrubní trasy", "Rozvod vody, objekt B", "Zakázka 24/017",
        "Ing. J. Novák", "6. 5. 2024", "Voda 20 °C, tlak z přípojky", "stoupačka", "1.8 (náhradní)",
        "1637.05966698816", "trasa nevyhovuje: dispoziční tlak nestačí",
        "úsek 3 „vodoměr“: Rychlost!", "strana 1 / 4", "strana 4 / 4",
        "Pokles tlaku v důsledku tření, CPVC", "2 stoupačka: Q 1.5 l/s, R 885.4 Pa/m"})
    EXPECT_NE(text.find(part), std::string::npos) << part;
}

// A CSV run on standard input, its run-level values as options, gives the
// sheet of the same run.
TEST_F(PipecalcSheet, DrawsACsvRunFromStandardInput) {
  const std::string pdf = Path("csv.pdf");
  const TOutput run = Shell(kDated +
                                "\"$PIPECALC\" run - --json --supply 300 --residual 150 "
                                "--max-v 2 --max-r 350 --fitting-k tee_branch=1.8 "
                                "--name 'Rozvod vody, objekt B' --pdf " +
                                pdf,
                            std::string(worked::kCsv));
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(PageCount(pdf), 4);
  const std::string text = Text(pdf);
  for (const char *part : {"Rozvod vody, objekt B", "1.8 (náhradní)", "spád", "strana 2 / 4"})
    EXPECT_NE(text.find(part), std::string::npos) << part;
}

// A long run's table goes on over pages, each with the table's header.
TEST_F(PipecalcSheet, RepeatsTheTablesHeaderOnEveryPage) {
  std::string csv = "label,size,q,length\n";
  for (int i = 1; i <= 120; ++i)
    csv += "line " + std::to_string(i) + ",2," + std::to_string(i % 9 + 1) + ",10\n";
  const std::string pdf = Path("long.pdf");
  ASSERT_EQ(Shell(kDated + "\"$PIPECALC\" run - --supply 900 --pdf " + pdf, csv).Status, 0);
  const int pages = PageCount(pdf);
  int resultPages = 0;
  for (int page = 1; page < pages; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    const std::string text = Text(pdf, page);
    EXPECT_NE(text.find("strana " + std::to_string(page) + " / " + std::to_string(pages)),
              std::string::npos);
    // Both tables' headers begin with the section's number, "č.".
    if (text.find("line ") != std::string::npos) {
      EXPECT_NE(text.find("č."), std::string::npos);
    }
    // The results table's header names the pressure after each section.
    resultPages += text.find("úsekem") != std::string::npos;
  }
  EXPECT_GE(resultPages, 2);
  EXPECT_NE(Text(pdf, pages).find("Pokles tlaku v důsledku tření, PVC"), std::string::npos)
      << "the chart follows the text";
}

// The numbers of a line of pipecalc run's table: the cells (two blanks or
// more apart) that are a number, with its magnitude word if it has one.
std::vector<std::string> PrintedNumbers(const std::string &line) {
  static const std::regex kNumber("-?[0-9][0-9.]*(e[-+][0-9]+)?( (tys|mln|mld|bln))?");
  std::vector<std::string> numbers;
  for (std::size_t at = line.find_first_not_of(' '); at < line.size();) {
    const std::size_t end = line.find("  ", at);
    const std::string cell = line.substr(at, end - at);
    if (std::regex_match(cell, kNumber))
      numbers.push_back(cell);
    at = end == std::string::npos ? line.size() : line.find_first_not_of(' ', end);
  }
  return numbers;
}

// Whether the text holds the number whole: not run on into other characters
// nor broken over lines ("-0.009⏎789" reads as two other numbers).
bool HoldsWhole(const std::string &text, const std::string &number) {
  const auto isEdge = [&](std::size_t at) {
    return at >= text.size() || text[at] == ' ' || text[at] == '\n' ||
           text.compare(at, 2, "\u00A0") == 0;
  };
  for (std::size_t at = text.find(number); at != std::string::npos; at = text.find(number, at + 1))
    if ((at == 0 || text[at - 1] == ' ' || text[at - 1] == '\n') && isEdge(at + number.size()))
      return true;
  return false;
}

// The extremes of what a run prints, a tiny friction loss, a small fall, the
// longest section and a device's loss in billions among them: each number
// of pipecalc run's table stands on the sheet as pipecalc prints it, whole.
TEST_F(PipecalcSheet, PrintsEveryNumberAsPipecalcRunDoesAndWhole) {
  std::ofstream(Dir / "extremes.json", std::ios::binary) << R"({"version": 1, "supply": 100,
    "residual": 50, "sections": [
      {"label": "spád", "size": "1", "q": 1, "length": 1, "rise": -0.001},
      {"label": "kapka", "size": "8", "q": 0.01, "length": 9.856},
      {"label": "dlouhý", "size": "8", "q": 0.01, "length": 100000},
      {"label": "tryska", "size": "1/2", "q": 10000, "length": 100000, "kv": 0.001}]})";
  const std::string pdf = Path("extremes.pdf");
  const TOutput run = Pipecalc("run " + Path("extremes.json") + " --pdf " + pdf);
  ASSERT_EQ(run.Status, 0) << run.Err;
  std::vector<std::string> numbers;
  std::istringstream lines(run.Out);
  for (std::string line; std::getline(lines, line);) {
    const std::vector<std::string> printed = PrintedNumbers(line);
    numbers.insert(numbers.end(), printed.begin(), printed.end());
  }
  for (const char *extreme : {"1.235e-07", "-0.009789", "100000", "129600 bln"})
    EXPECT_NE(std::find(numbers.begin(), numbers.end(), extreme), numbers.end()) << extreme;
  const std::string text = Text(pdf);
  for (const std::string &number : numbers)
    EXPECT_TRUE(HoldsWhole(text, number)) << number;
}

// A failed write says why and leaves the old file as it was; so does a
// target that is not a regular file or a date that cannot be read.
TEST_F(PipecalcSheet, AFailedWriteKeepsTheOldFile) {
  const std::string pdf = Path("old.pdf");
  std::ofstream(pdf) << "the old sheet";
  // Writing past the file size limit fails with EFBIG: the drawer ignores SIGXFSZ.
  const TOutput full =
      Shell("ulimit -f 16; \"$PIPECALC\" run " + Path("run.json") + " --pdf " + pdf);
  EXPECT_EQ(full.Status, 1);
  EXPECT_EQ(full.Err, "pipecalc: cannot write " + pdf + ": File too large\n");
  EXPECT_EQ(full.Out, "");
  EXPECT_EQ(ReadFile(pdf), "the old sheet");

  std::filesystem::create_directory(Path("folder.pdf"));
  const TOutput folder = Pipecalc("run " + Path("run.json") + " --pdf " + Path("folder.pdf"));
  EXPECT_EQ(folder.Status, 1);
  EXPECT_EQ(folder.Err, "pipecalc: cannot write " + Path("folder.pdf") +
                            ": it exists and is not a regular file\n");

  const TOutput date =
      Shell("SOURCE_DATE_EPOCH=yesterday \"$PIPECALC\" run " + Path("run.json") + " --pdf " + pdf);
  EXPECT_EQ(date.Status, 2);
  EXPECT_NE(date.Err.find("SOURCE_DATE_EPOCH must be a whole number"), std::string::npos);
  EXPECT_EQ(ReadFile(pdf), "the old sheet");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir), {}), 3);
}

} // namespace

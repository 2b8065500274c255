// The chart laid out without a toolkit and written as PDF and SVG, read back
// by independent tools.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>

#include "ChartFile.h"
#include "SheetLayout.h"
#include "SheetRecording.h"
#include "WorkedRun.h"

namespace {

class SheetWriter : public testing::Test {
protected:
  void SetUp() override {
    Dir = std::filesystem::temp_directory_path() / ("sheet_writer_" + std::to_string(getpid()));
    std::filesystem::create_directories(Dir);
  }
  void TearDown() override { std::filesystem::remove_all(Dir); }

  std::filesystem::path Saved(const std::string &name, const std::string &bytes) const {
    const std::filesystem::path file = Dir / name;
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }

  // What a command prints, and whether it ended with status 0.
  static std::string Output(const std::string &command, bool &isOk) {
    std::string text;
    FILE *pipe = popen((command + " 2>&1").c_str(), "r");
    std::array<char, 4096> buffer{};
    for (std::size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
      text.append(buffer.data(), n);
    isOk = pclose(pipe) == 0;
    return text;
  }

  std::filesystem::path Dir;
};

// Made when a test runs: the solver's tables are set up by then.
std::vector<TOperatingPoint> OnePoint() { return {OperatingPoint(false, 1, 500)}; }

TEST_F(SheetWriter, ChartPdfIsValidWithEverythingExtractableAndEveryFontASubset) {
  const std::string pdf = Saved("chart.pdf", ChartPdf(false, OnePoint(), 1743465600)).string();
  bool isOk = false;
  EXPECT_NE(Output("qpdf --check " + pdf, isOk).find("No syntax or stream encoding errors"),
            std::string::npos);
  EXPECT_TRUE(isOk);

  std::istringstream fonts(Output("pdffonts " + pdf, isOk));
  std::string line;
  int faces = 0;
  for (int row = 0; std::getline(fonts, line); ++row)
    if (row >= 2) {
      ++faces;
      EXPECT_NE(line.find("CID TrueType      Identity-H       yes yes yes"), std::string::npos)
          << line;
      EXPECT_EQ(line[6], '+') << "a six-letter subset tag: " << line;
    }
  EXPECT_EQ(faces, 2);

  const std::string text = Output("pdftotext " + pdf + " -", isOk);
  for (const char *words : {"Pokles tlaku v důsledku tření, PVC", "Q 1 l/s, R 500 Pa/m: d 31.9 mm",
                            "intenzita průtoku Q [l/s]", "1 1/2 \"", "2.5 m/s", "100000"})
    EXPECT_NE(text.find(words), std::string::npos) << words;

  const std::string info = Output("pdfinfo " + pdf, isOk);
  EXPECT_NE(info.find("Title:           Pokles tlaku v důsledku tření"), std::string::npos);
  EXPECT_NE(info.find("Page size:       842.25 x 595.5 pts"), std::string::npos) << info;
}

// Made again, the same bytes: no clock but the given date, the /ID and the
// subset tags from the content.
TEST_F(SheetWriter, ChartPdfBytesDependOnlyOnContentAndDate) {
  const std::string pdf = ChartPdf(false, OnePoint(), 1743465600);
  EXPECT_EQ(ChartPdf(false, OnePoint(), 1743465600), pdf);
  EXPECT_NE(pdf.find("/CreationDate(D:20250401000000Z)"), std::string::npos);
  EXPECT_EQ(ChartPdf(false, OnePoint(), std::nullopt).find("/CreationDate"), std::string::npos);
  const auto id = [](const std::string &bytes) { return bytes.substr(bytes.find("/ID[")); };
  EXPECT_NE(id(ChartPdf(true, OnePoint(), 1743465600)), id(pdf));
}

TEST_F(SheetWriter, ChartSvgIsWellFormed) {
  const std::string svg = ChartSvg(true, OnePoint());
  bool isOk = false;
  EXPECT_EQ(Output("xmllint --noout " + Saved("chart.svg", svg).string(), isOk), "");
  EXPECT_TRUE(isOk);
  EXPECT_NE(svg.find("Pokles tlaku v důsledku tření, CPVC"), std::string::npos);
  EXPECT_NE(svg.find("Q 1 l/s, R 500 Pa/m: d 31.9 mm"), std::string::npos);
}

// A character the compiled-in faces lack shows as the replacement mark and
// extracts as U+FFFD wherever it stands, never as another character; the
// sheet says once that some characters could not be shown.
TEST_F(SheetWriter, ACharacterTheFontsLackExtractsAsTheReplacementMark) {
  TRun run = worked::Run();
  run.Name = "Vodárna 水道";
  run.Sections[1].Label = "stoupačka 漢";
  const std::string pdf =
      Saved("sheet.pdf",
            SheetPdf(run, ComputeRun(run), {"1. 4. 2025", "1.0.0", "trasa.json", TLanguage::Czech},
                     1743465600))
          .string();
  bool isOk = false;
  const std::string text = Output("pdftotext " + pdf + " -", isOk);
  ASSERT_TRUE(isOk) << text;
  for (const char *lacking : {"水", "道", "漢"})
    EXPECT_EQ(text.find(lacking), std::string::npos) << lacking;
  for (const char *shown : {"Vodárna \uFFFD\uFFFD", "stoupačka \uFFFD"})
    EXPECT_NE(text.find(shown), std::string::npos) << shown;
  const std::string note = "nelze na listu zobrazit";
  const std::size_t first = text.find(note);
  EXPECT_NE(first, std::string::npos);
  EXPECT_EQ(text.find(note, first + 1), std::string::npos) << "said once";

  // The document's own title is no text of the faces: it keeps every character.
  EXPECT_NE(Output("pdfinfo " + pdf, isOk).find("Title:           Vodárna 水道"),
            std::string::npos);

  const std::string plain =
      SheetPdf(worked::Run(), ComputeRun(worked::Run()),
               {"1. 4. 2025", "1.0.0", "trasa.json", TLanguage::Czech}, 1743465600);
  EXPECT_EQ(Output("pdftotext " + Saved("plain.pdf", plain).string() + " -", isOk).find(note),
            std::string::npos);
}

// Captions stay inside the plot, clear of each other and of every point;
// where no place is free around a point, it is numbered, in order.
TEST(ChartLayout, CaptionsNeverCoverEachOtherOrAPoint) {
  const struct {
    const char *Name;
    int Points;
    double Spread; // the flow rates' ratio from one point to the next
  } cases[] = {{"a long run", 45, 1.12}, {"points on one spot", 12, 1.0001}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<TOperatingPoint> points;
    for (int i = 0; i < c.Points; ++i)
      points.push_back({0.5 * std::pow(c.Spread, i), 300.0 * std::pow(c.Spread, i / 2),
                        std::to_string(i + 1) + " byt " + std::to_string(i + 1)});
    const std::vector<TPointPlace> places = PlacePoints(points);
    ASSERT_EQ(places.size(), points.size());
    int numbered = 0;
    for (std::size_t i = 0; i < places.size(); ++i) {
      if (places[i].Number > 0) {
        EXPECT_EQ(places[i].Number, ++numbered);
      }
      for (std::size_t k = 0; k < places.size(); ++k) {
        const TRect point{places[k].Point.X - 5, places[k].Point.Y - 5, 10, 10};
        if (places[i].Number == 0) {
          EXPECT_FALSE(places[i].Caption.Intersects(point)) << i << " covers point " << k;
        }
        if (k != i && places[i].Number == 0 && places[k].Number == 0) {
          EXPECT_FALSE(places[i].Caption.Intersects(places[k].Caption)) << i << " and " << k;
        }
      }
    }
    EXPECT_EQ(PlacePoints(points).back().Caption.Left, places.back().Caption.Left);
    if (c.Spread < 1.001) {
      EXPECT_GT(numbered, 0);
    }
  }
}

// Many points on one spot with long captions: all but one are numbered,
// their captions listed in lines under the plot, as many as the page holds
// there, the last line saying that the list goes on; ChartListRest gives the
// others for a page of their own.
TEST(ChartLayout, TheListOfNumberedPointsWrapsUnderThePlot) {
  std::vector<TOperatingPoint> points;
  for (int i = 0; i < 30; ++i)
    points.push_back({0.5, 300,
                      "úsek " + std::to_string(i + 1) +
                          " stoupací potrubí v severním křídle: Q 0.5 l/s, R 300 Pa/m"});
  const std::vector<TPointPlace> places = PlacePoints(points);
  const auto numbered = std::count_if(places.begin(), places.end(),
                                      [](const TPointPlace &place) { return place.Number > 0; });
  TRecordingCanvas canvas;
  canvas.NewPage(kChartWidth, kChartHeight);
  LayOutChart(canvas, false, points);
  std::vector<std::string> list;
  for (const TPlacedText &text : canvas.Pages[0].Texts) {
    EXPECT_TRUE(TRect({0, 0, kChartWidth, kChartHeight}).Contains(text.Box)) << text.Text;
    if (std::isdigit(static_cast<unsigned char>(text.Text[0])) &&
        text.Text.find(" úsek ") != std::string::npos)
      list.push_back(text.Text);
  }
  ASSERT_EQ(list.size(), 2U);
  EXPECT_EQ(list[0].rfind("1 úsek ", 0), 0U) << list[0];
  EXPECT_EQ(list[1].substr(list[1].size() - 3), "…");
  const std::vector<std::string> rest = ChartListRest(points);
  ASSERT_FALSE(rest.empty());
  EXPECT_LT(static_cast<long>(rest.size()), numbered);
  EXPECT_EQ(rest.back().substr(0, 3), std::to_string(numbered) + " ");
}

} // namespace

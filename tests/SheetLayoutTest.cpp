// The sheet's text lines and page flow, drawn onto a canvas that records
// where everything lands.

#include <gtest/gtest.h>

#include <map>

#include "PlacedCanvas.h"
#include "SheetContent.h"
#include "SheetLayout.h"
#include "SheetRecording.h"
#include "TextLines.h"
#include "WorkedRun.h"

namespace {

std::vector<std::string> LinesOf(const TTextLines &lines) {
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < lines.Count(); ++i)
    texts.push_back(lines.Text(i));
  return texts;
}

TEST(SheetText, BreaksAtSpacesAndCutsOnlyWhatDoesNotFit) {
  // DejaVu Sans Condensed at 10 units to the em sets "stoupačka okruhu bytu 07" 118 wide.
  const struct {
    const char *Name, *Text;
    double Width;
    std::size_t MaxLines;
    TCut Cut;
    std::vector<std::string> Lines;
  } cases[] = {
      {"fits", "Rozvod", 100, 3, TCut::Middle, {"Rozvod"}},
      {"at spaces", "okruh bytu 07", 40, 3, TCut::Middle, {"okruh", "bytu 07"}},
      {"a newline", "Q\n[l/s]", 100, 3, TCut::Middle, {"Q", "[l/s]"}},
      {"a long word anywhere", "průtokoměrný", 25, 5, TCut::Middle, {"průto", "kom", "ěrný"}},
      {"keeps both ends in a cell",
       "stoupačka okruhu bytu 07",
       80,
       1,
       TCut::Middle,
       {"stoupa…bytu 07"}},
      {"cuts the end of a band", "stoupačka okruhu bytu 07", 80, 1, TCut::End, {"stoupačka okru…"}},
      {"a number keeps its magnitude word",
       "ztráta 129800 bln kPa",
       60,
       3,
       TCut::Middle,
       {"ztráta", "129800 bln", "kPa"}},
      {"but a word after a number is no magnitude",
       "129800 blnx",
       40,
       3,
       TCut::Middle,
       {"129800", "blnx"}},
      {"the last line holds the rest",
       "a b c d e f g h i j",
       25,
       2,
       TCut::Middle,
       {"a b c", "d…i j"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(LinesOf(TTextLines(c.Text, {TFace::Condensed, 10}, c.Width, c.MaxLines, c.Cut)),
              c.Lines);
  }
}

TEST(SheetText, RichTextSetsItalicsAndScripts) {
  const TTextLines lines = TTextLines::Rich(
      "<i>v</i> = 4000 · <i>Q</i> / <i>d</i><sup>2</sup>&nbsp;[m/s]", {TFace::Sans, 11}, 1000);
  ASSERT_EQ(lines.Count(), 1U);
  EXPECT_EQ(lines.Text(0), "v = 4000 · Q / d2\u00A0[m/s]");
  TRecordingCanvas canvas;
  canvas.NewPage(1000, 100);
  lines.DrawLine(canvas, 0, {0, 0}, 1000, kBlack, TAlign::Left);
  const auto &texts = canvas.Pages[0].Texts;
  ASSERT_EQ(texts.size(), 7U); // v, " = 4000 · ", Q, " / ", d, 2, " [m/s]"
  EXPECT_LT(texts[5].Box.Top, texts[4].Box.Top) << "the superscript is raised";
  EXPECT_LT(texts[5].Box.Height, texts[4].Box.Height) << "and smaller";
}

// A value accepted in the run is shown as its shortest text, with an
// exponent where plain digits would run long.
TEST(SheetText, GivenValuesAreShortest) {
  const std::pair<double, const char *> cases[] = {
      {42.5, "42.5"}, {0, "0"}, {1e-300, "1e-300"}, {2.5e15, "2.5e+15"}, {0.000001, "0.000001"}};
  for (const auto &[value, text] : cases)
    EXPECT_EQ(sheet::Given(value), text) << value;
}

// A table's numbers, the extremes of what a run prints among them, each
// drawn whole on one line inside its column, however narrow the column:
// the column widens at the cost of the label's, and what still does not fit
// is set smaller.
TEST(SheetLayout, NumbersAreNeverBrokenNorCutInTheirCells) {
  const std::vector<std::string> numbers = {"1.235e-07",  "-0.009789",    "100000",
                                            "129800 bln", "885.4\u00A0!", "1000"};
  const struct {
    const char *Name;
    double NumberWidth, LabelWidth, LabelMinimum;
  } cases[] = {{"the label gives room", 30, 200, 60}, {"too little room", 20, 80, 60}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<sheet::TTableColumn> columns = {{"úsek", c.LabelWidth, false, 3, c.LabelMinimum}};
    sheet::TTableRow row = {{"stoupačka"}};
    for (const std::string &number : numbers) {
      columns.push_back({"[kPa]", c.NumberWidth});
      row.push_back({number});
    }
    sheet::TSheetFlow flow(1000, UiTexts());
    flow.Table(columns, {row, row}, {.LastIsTotals = true});
    TRecordingCanvas canvas;
    canvas.NewPage(1000, 1000);
    const std::vector<sheet::TSheetFlow::TPage> pages = flow.Pages(1000);
    ASSERT_EQ(pages.size(), 1U);
    for (const auto &[block, top] : pages[0]) {
      TPlacedCanvas placed(canvas, {0, top});
      flow.Block(block).Draw(placed);
    }
    double tableWidth = 0;
    for (const sheet::TTableColumn &column : columns)
      tableWidth += column.Width;
    // Each row's texts, left to right, clear of each other and in the table.
    std::map<double, std::vector<TRect>> rows; // by baseline
    int drawn = 0;
    double smallest = 10;
    for (const TPlacedText &text : canvas.Pages[0].Texts) {
      rows[std::round(text.Origin.Y)].push_back(text.Box);
      if (std::find(numbers.begin(), numbers.end(), text.Text) == numbers.end())
        continue;
      ++drawn;
      smallest = std::min(smallest, text.Size);
      EXPECT_GE(text.Box.Left, 0) << text.Text;
      EXPECT_LE(text.Box.Right(), tableWidth + 0.01) << text.Text;
    }
    EXPECT_EQ(drawn, 2 * static_cast<int>(numbers.size())) << "every number drawn whole";
    for (auto &[bottom, boxes] : rows) {
      std::sort(boxes.begin(), boxes.end(),
                [](const TRect &a, const TRect &b) { return a.Left < b.Left; });
      for (std::size_t i = 1; i < boxes.size(); ++i)
        EXPECT_LE(boxes[i - 1].Right(), boxes[i].Left + 0.01) << "at " << boxes[i].Left;
    }
    EXPECT_EQ(smallest < 10, c.NumberWidth < 30) << "set smaller only where it must be";
  }
}

// A run of 200 sections: every page that lists sections repeats its table's
// header, and nothing is drawn past a page's margins.
TEST(SheetLayout, PaginatesALongRunWithTheHeaderOnEveryPage) {
  TRun run = worked::Run();
  const TRunSection first = run.Sections[0];
  run.Sections.clear();
  for (int i = 0; i < 200; ++i) {
    TRunSection section = first;
    section.Label = "okruh " + std::to_string(i + 1);
    run.Sections.push_back(section);
  }
  TRecordingCanvas canvas;
  LayOutSheet(canvas, run, ComputeRun(run),
              {"1. 4. 2025", "1.0.0", "dlouhá.json", TLanguage::Czech});
  ASSERT_GT(canvas.Pages.size(), 8U);
  constexpr double kMargin = 12 / 25.4 * 96;
  int withSections = 0;
  for (std::size_t p = 0; p < canvas.Pages.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    const auto &page = canvas.Pages[p];
    bool hasSection = false, hasHeader = false, hasFooter = false;
    for (const TRect &box : page.Drawn) {
      EXPECT_GE(box.Top, kMargin - 0.01);
      EXPECT_LE(box.Bottom(), page.Height - kMargin + 0.01);
    }
    for (const TPlacedText &text : page.Texts) {
      hasSection = hasSection || text.Text.rfind("okruh ", 0) == 0;
      hasHeader = hasHeader || text.Text == "úsek";
      hasFooter = hasFooter ||
                  text.Text.find("strana " + std::to_string(p + 1) + " / ") != std::string::npos;
      EXPECT_LE(text.Box.Right(), page.Width - kMargin + 0.01) << text.Text;
    }
    EXPECT_TRUE(hasFooter);
    if (hasSection) {
      ++withSections;
      EXPECT_TRUE(hasHeader);
    }
  }
  EXPECT_GE(withSections, 8);
}

} // namespace

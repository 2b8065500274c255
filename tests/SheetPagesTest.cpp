// How the sheet fills its pages: long tables go on over pages without
// wasting them, and nothing is drawn outside a page's margins.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "FormatQuantity.h"
#include "SheetContent.h"
#include "SheetLayout.h"
#include "SheetRecording.h"

namespace {

constexpr double kMillimetre = 96 / 25.4;
constexpr double kLeft = 20 * kMillimetre, kMargin = 12 * kMillimetre;
// The flow's area on an A4 page: its width, and its height under the header
// band and above the footer band.
constexpr double kFlowWidth = kA4Short - kLeft - kMargin;
constexpr double kFlowHeight = kA4Long - 2 * kMargin - 26 - 24;

// The rules a page break keeps, checked on the pages of a flow: no page but
// the last is less than a third full, no page ends with a table's header,
// and no page holds a lone row of a table that goes on after it.
void ExpectPagesWellFilled(const sheet::TSheetFlow &flow, double pageHeight) {
  const std::vector<sheet::TSheetFlow::TPage> pages = flow.Pages(pageHeight);
  std::map<int, std::size_t> lastPageOf; // of each table, by its header
  for (std::size_t p = 0; p < pages.size(); ++p)
    for (const auto &[block, top] : pages[p])
      if (const int header = flow.Block(block).Header; header >= 0)
        lastPageOf[header] = p;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1) + " of " + std::to_string(pages.size()));
    ASSERT_FALSE(pages[p].empty());
    const auto &[last, top] = pages[p].back();
    if (p + 1 < pages.size()) {
      EXPECT_GE(top + flow.Block(last).Height, pageHeight / 3);
    }
    EXPECT_FALSE(flow.Block(last).KeepWithNext && flow.Block(last).Header < 0 &&
                 p + 1 < pages.size())
        << "a heading or a header last on a page";
    std::map<int, int> rows;
    for (const auto &[block, blockTop] : pages[p])
      if (const int header = flow.Block(block).Header; header >= 0)
        ++rows[header];
    for (const auto &[header, count] : rows) {
      EXPECT_FALSE(count == 1 && lastPageOf[header] > p) << "a lone row of the table at " << header;
    }
  }
}

// The worst of a sheet's text pages: how little of its text area a page but
// the last uses, as a part of the area.
double LeastUsed(const TRecordingCanvas &canvas) {
  std::vector<double> used;
  for (const TRecordingCanvas::TPage &page : canvas.Pages) {
    if (page.Width > page.Height)
      continue; // a chart's page
    const double top = used.empty() ? kMargin : kMargin + 26;
    const double bottom = page.Height - kMargin - 24;
    double reached = top;
    for (const TRect &box : page.Drawn)
      if (box.Top < bottom)
        reached = std::max(reached, box.Bottom());
    used.push_back((reached - top) / (bottom - top));
  }
  used.pop_back();
  return used.empty() ? 1 : *std::min_element(used.begin(), used.end());
}

TRecordingCanvas SheetOf(const TRun &run) {
  TRecordingCanvas canvas;
  LayOutSheet(canvas, run, ComputeRun(run),
              {"1. 4. 2025", "1.0.0", "trasa.json", TLanguage::Czech});
  return canvas;
}

// A chain of 1,000 sections with outlets, each an end, and a house of 60
// flats on one riser: their long tables fill their pages, and the chain's
// sheet stays well under 150 pages.
TEST(SheetPages, LongTablesFillTheirPagesAndNeverLeaveALoneRow) {
  const struct {
    const char *Name;
    TRun Run;
    std::size_t MaxPages;
  } cases[] = {{"a chain of 1,000 sections with outlets", sheetruns::ChainWithOutlets(1000), 120},
               {"60 flats on one riser", sheetruns::HouseOnOneRiser(60), 12}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    const TRunResult result = ComputeRun(c.Run);
    sheet::TSheetFlow flow(kFlowWidth, UiTexts());
    sheet::AddInputs(flow, c.Run);
    sheet::AddMethod(flow, c.Run);
    sheet::AddResults(flow, c.Run, result);
    sheet::AddSummary(flow, c.Run, result);
    ExpectPagesWellFilled(flow, kFlowHeight);

    const TRecordingCanvas canvas = SheetOf(c.Run);
    EXPECT_LE(canvas.Pages.size(), c.MaxPages);
    EXPECT_GE(LeastUsed(canvas), 1.0 / 3);
  }
}

// Short tables keep together where the next page holds them and this one is
// a third full; else they are split, not moved to leave a page nearly empty.
TEST(SheetPages, ATableKeptTogetherMovesOnlyWhereThatWastesNoPage) {
  const struct {
    const char *Name;
    double Before; // the height of the text before the table
    int Rows;
    bool IsMoved;
  } cases[] = {{"fits under the text", 100, 10, false},
               {"moves to the next page", 800, 12, true},
               {"too long for any page: split", 500, 80, false},
               {"the page would stay nearly empty: split", 250, 50, false}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    sheet::TSheetFlow flow(500, UiTexts());
    flow.Add({c.Before, [](ICanvas &) {}});
    flow.Table({{"č.", 50}, {"úsek", 450, false}},
               std::vector<sheet::TTableRow>(static_cast<std::size_t>(c.Rows), {{"1"}, {"byt"}}),
               {.KeepTogether = true});
    const auto pages = flow.Pages(1000);
    ASSERT_GE(pages.size(), 1U);
    EXPECT_EQ(pages[0].size() == 1, c.IsMoved);
    ExpectPagesWellFilled(flow, 1000);
  }
}

constexpr double kPageTolerance = 0.01;

void ExpectInsideMargins(const TRecordingCanvas::TPage &page, const TPlacedText &text) {
  EXPECT_GE(text.Box.Left, kLeft - kPageTolerance) << text.Text;
  EXPECT_LE(text.Box.Right(), page.Width - kMargin + kPageTolerance) << text.Text;
  EXPECT_GE(text.Box.Top, kMargin - kPageTolerance) << text.Text;
  EXPECT_LE(text.Box.Bottom(), page.Height - kMargin + kPageTolerance) << text.Text;
}

// Forty sections with long labels and flows of their own: most of their
// points on the chart are numbered, and the list of their captions wraps
// under the chart and goes on on a page of its own; every text of every
// page lies within the margins, and every point's caption is shown.
TEST(SheetPages, EveryTextStaysWithinTheMarginsWithManyLongLabels) {
  TRun run;
  run.Name = "Rozvod vody v areálu se dvěma budovami, kotelnou a venkovními odběry pro zahradu";
  run.Project = "Rekonstrukce rozvodů studené vody, zakázka 2025/117, etapa 3";
  run.Supply = 5000;
  for (int i = 0; i < 40; ++i) {
    TRunSection section;
    section.Label = "stoupací potrubí " + std::to_string(i + 1) +
                    " v severním křídle budovy pro byty ve třetím až pátém podlaží";
    section.NominalSize = 2;
    section.FlowRate = 0.5 + 0.1 * i;
    section.Length = 5;
    run.Sections.push_back(section);
  }
  const TRecordingCanvas canvas = SheetOf(run);
  std::set<std::string> captions;
  std::size_t landscape = 0;
  for (std::size_t p = 0; p < canvas.Pages.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    const TRecordingCanvas::TPage &page = canvas.Pages[p];
    landscape += page.Width > page.Height;
    for (const TPlacedText &text : page.Texts) {
      ExpectInsideMargins(page, text);
      if (page.Width > page.Height)
        captions.insert(text.Text);
    }
  }
  EXPECT_GE(landscape, 2U) << "the list goes on after its chart";
  for (const TRunSection &section : run.Sections) {
    const std::string flow = "Q " + FormatQuantity(section.FlowRate) + " l/s";
    EXPECT_TRUE(std::any_of(captions.begin(), captions.end(), [&](const std::string &text) {
      return text.find(flow) != std::string::npos;
    })) << flow;
  }
}

} // namespace

// The sheet's text lines and page flow, drawn onto a canvas that records
// where everything lands.

#include <gtest/gtest.h>

#include "SheetContent.h"
#include "SheetLayout.h"
#include "TextLines.h"
#include "WorkedRun.h"

namespace {

struct TPlacedText {
  std::string Text;
  TRect Box;
};

// Records each page's texts and the lowest and highest point anything
// reaches on it.
class TRecordingCanvas final : public ICanvas {
public:
  struct TPage {
    double Width = 0, Height = 0, Top = 1e9, Bottom = -1e9;
    std::vector<TPlacedText> Texts;
  };

  void NewPage(double width, double height) override { Pages.push_back({width, height}); }
  void Text(const TGlyphRun &run, TPoint origin, TColour, bool upwards) override {
    const double ascent = AscentOf(run.Face, run.Size);
    const TRect box =
        upwards ? TRect{origin.X - ascent, origin.Y - run.Width(), ascent, run.Width()}
                : TRect{origin.X, origin.Y - ascent, run.Width(), LineHeight(run.Face, run.Size)};
    Pages.back().Texts.push_back({Utf8(run.CodePoints), box});
    Reach(box.Top, box.Bottom());
  }
  void Line(TPoint from, TPoint to, const TPen &) override { Reach(from.Y, to.Y); }
  void Polyline(const std::vector<TPoint> &, const TPen &) override {}
  void Frame(const TRect &rect, const TPen &) override { Reach(rect.Top, rect.Bottom()); }
  void Fill(const TRect &rect, TColour) override { Reach(rect.Top, rect.Bottom()); }
  void FillCircle(TPoint, double, TColour) override {}
  void Clip(const TRect &) override {}
  void EndClip() override {}

  std::vector<TPage> Pages;

private:
  void Reach(double a, double b) {
    Pages.back().Top = std::min({Pages.back().Top, a, b});
    Pages.back().Bottom = std::max({Pages.back().Bottom, a, b});
  }
};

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
  LayOutSheet(canvas, run, ComputeRun(run), {"1. 4. 2025", "1.0.0", "dlouhá.json"});
  ASSERT_GT(canvas.Pages.size(), 8U);
  constexpr double kMargin = 12 / 25.4 * 96;
  int withSections = 0;
  for (std::size_t p = 0; p < canvas.Pages.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    const auto &page = canvas.Pages[p];
    EXPECT_GE(page.Top, kMargin - 0.01);
    EXPECT_LE(page.Bottom, page.Height - kMargin + 0.01);
    bool hasSection = false, hasHeader = false, hasFooter = false;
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

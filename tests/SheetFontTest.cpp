// The fonts compiled into the programs, measured from their TrueType tables.

#include <gtest/gtest.h>

#include "Font.h"

namespace {

// Widths read with an independent reader of the cmap and hmtx tables: the
// sum of the advances of "Výpočet tlakových ztrát 1.251 m/s", in font units.
TEST(SheetFont, KnownStringIsAsWideAsTheTrueTypeTablesSay) {
  const struct {
    TFace Face;
    int Units;
  } cases[] = {{TFace::Sans, 35266}, {TFace::SansBold, 39522}};
  for (const auto &c : cases) {
    SCOPED_TRACE(FaceName(c.Face));
    ASSERT_EQ(TFontMetrics::Of(c.Face).UnitsPerEm(), 2048);
    // At 2048 page units to the em every advance is a whole number.
    const TGlyphRun run = SetText("Výpočet tlakových ztrát 1.251 m/s", c.Face, 2048);
    EXPECT_EQ(run.Width(), c.Units);
    EXPECT_EQ(run.Glyphs.size(), run.CodePoints.size());
  }
}

TEST(SheetFont, CzechLettersHaveTheirOwnGlyphs) {
  const TGlyphRun run =
      SetText("ěščřžýáíéůúťďňó ĚŠČŘŽÝÁÍÉŮÚŤĎŇÓ ζ Σ Δ ρ π · „“ …", TFace::Sans, 10);
  for (std::size_t i = 0; i < run.Glyphs.size(); ++i)
    EXPECT_NE(run.Glyphs[i], 0) << "code point U+" << std::hex << int(run.CodePoints[i]);
}

TEST(SheetFont, BrokenUtf8ReadsAsReplacementAndRoundTrips) {
  const struct {
    std::string Text;
    std::u32string CodePoints;
  } cases[] = {{"a\xC3\xA9z", U"a\u00E9z"},
               {"a\xFFz", U"a\uFFFDz"},
               {"\xE2\x82", U"\uFFFD\uFFFD"},
               {"\xC0\xAF", U"\uFFFD"}, // an overlong "/", one sequence
               {"\xF0\x9F\x98\x80", U"\U0001F600"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Text);
    const TGlyphRun run = SetText(c.Text, TFace::Sans, 10);
    EXPECT_EQ(run.CodePoints, c.CodePoints);
    if (c.CodePoints.find(U'\uFFFD') == std::u32string::npos) {
      EXPECT_EQ(Utf8(run.CodePoints), c.Text);
    }
  }
}

// A character no face has, as 水, is set as the replacement mark U+FFFD with
// that mark's own glyph, never as the missing glyph, which a PDF reader would
// extract as whatever character used it first.
TEST(SheetFont, ACharacterTheFacesLackIsSetAsTheReplacementMark) {
  for (TFace face : kFaces) {
    SCOPED_TRACE(FaceName(face));
    const TGlyphRun run = SetText("a水b漢\n", face, 10);
    EXPECT_EQ(run.CodePoints, U"a\uFFFDb\uFFFD\n");
    EXPECT_NE(run.Glyphs[1], 0);
    EXPECT_EQ(run.Glyphs[1], SetText("\uFFFD", face, 10).Glyphs[0]);
    EXPECT_EQ(run.Glyphs[1], run.Glyphs[3]);
  }
  const std::pair<const char *, bool> shown[] = {{"Rozvod vody, objekt B ζ Σ „“ …", true},
                                                 {"řádek\nřádek", true},
                                                 {"\uFFFD", true},
                                                 {"Vodárna 水道", false},
                                                 {"a\xFFz", false}};
  for (const auto &[text, isShown] : shown)
    EXPECT_EQ(ShowsAll(text, TFace::Condensed), isShown) << text;
}

} // namespace

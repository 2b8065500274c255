#pragma once

// The sheet's fonts: DejaVu Sans faces compiled into the program, measured
// from their TrueType tables, so that every system breaks the same lines at
// the same places.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The plain text, its bold, italics of formulas, and the condensed faces
// that hold the tables' columns.
enum class TFace { Sans, SansBold, SansOblique, Condensed, CondensedBold };
inline constexpr TFace kFaces[] = {TFace::Sans, TFace::SansBold, TFace::SansOblique,
                                   TFace::Condensed, TFace::CondensedBold};

// The face's TrueType file as compiled in.
std::span<const unsigned char> FaceFile(TFace face);
// Its PostScript name: "DejaVuSans-Bold".
std::string_view FaceName(TFace face);

// A face's metrics in its own units (UnitsPerEm to the em).
class TFontMetrics {
public:
  static const TFontMetrics &Of(TFace face);

  int UnitsPerEm() const { return Em; }
  int Ascent() const { return Ascender; }
  int Descent() const { return Descender; } // below the baseline, negative
  int GlyphCount() const { return Glyphs; }
  // The glyph of a code point; 0 (the missing glyph) when the face has none.
  std::uint16_t Glyph(char32_t codePoint) const;
  int Advance(std::uint16_t glyph) const { return Advances[glyph]; }

private:
  explicit TFontMetrics(TFace face);

  std::span<const unsigned char> File;
  int Em = 0, Ascender = 0, Descender = 0, Glyphs = 0;
  std::vector<int> Advances;
  std::vector<std::uint16_t> BasicGlyphs; // of U+0000 to U+04FF, looked up once
};

// A line of text in one face and size, glyph by glyph: what it reads, the
// glyph that shows each code point and how far each advances, in page units.
// The layout places it; a canvas draws each glyph where it was put.
struct TGlyphRun {
  TFace Face = TFace::Sans;
  double Size = 0; // the em in page units
  std::u32string CodePoints;
  std::vector<std::uint16_t> Glyphs;
  std::vector<double> Advances;

  double Width() const;
};

// The mark of a character that cannot be shown: U+FFFD, which every face
// draws as a visible sign and a reader of the file extracts as itself.
inline constexpr char32_t kReplacement = 0xFFFD;

// A text (UTF-8; a byte that is not is read as U+FFFD) set in a face. A
// character the face has no glyph for is set as U+FFFD, never as the face's
// missing glyph, which would read back as whichever character used it first;
// a line break stays, for the layout to break at.
TGlyphRun SetText(std::string_view text, TFace face, double size);
// Whether the face shows every character of a text (a line break aside).
bool ShowsAll(std::string_view text, TFace face);
// The line's height of a face at a size: ascent and descent.
double LineHeight(TFace face, double size);
double AscentOf(TFace face, double size);

// The code points of a UTF-8 text; U+FFFD for a byte that starts no valid
// sequence.
std::u32string CodePointsOf(std::string_view text);
// The UTF-8 text of code points.
std::string Utf8(std::u32string_view codePoints);

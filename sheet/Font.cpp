#include "Font.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <array>
#include <stdexcept>

extern const unsigned char kDejaVuSans[];
extern const std::size_t kDejaVuSansSize;
extern const unsigned char kDejaVuSansBold[];
extern const std::size_t kDejaVuSansBoldSize;
extern const unsigned char kDejaVuSansOblique[];
extern const std::size_t kDejaVuSansObliqueSize;
extern const unsigned char kDejaVuSansCondensed[];
extern const std::size_t kDejaVuSansCondensedSize;
extern const unsigned char kDejaVuSansCondensedBold[];
extern const std::size_t kDejaVuSansCondensedBoldSize;

namespace {

constexpr char32_t kBasicEnd = 0x500;

stbtt_fontinfo Open(std::span<const unsigned char> file) {
  stbtt_fontinfo info;
  if (stbtt_InitFont(&info, file.data(), 0) == 0)
    throw std::logic_error("a compiled-in font cannot be read");
  return info;
}

// One code point from UTF-8, advancing at; U+FFFD for a byte that starts no
// valid sequence.
char32_t NextCodePoint(std::string_view text, std::size_t &at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  const int length = lead < 0x80         ? 1
                     : (lead >> 5) == 6  ? 2
                     : (lead >> 4) == 14 ? 3
                     : (lead >> 3) == 30 ? 4
                                         : 0;
  constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
  if (length == 0 || at + length > text.size()) {
    ++at;
    return 0xFFFD;
  }
  char32_t code = length == 1 ? lead : lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    if ((byte(at + i) >> 6) != 2) {
      ++at;
      return 0xFFFD;
    }
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  at += length;
  const bool isValid =
      code >= kMinimum[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
  return isValid ? code : 0xFFFD;
}

} // namespace

std::span<const unsigned char> FaceFile(TFace face) {
  switch (face) {
  case TFace::SansBold:
    return {kDejaVuSansBold, kDejaVuSansBoldSize};
  case TFace::SansOblique:
    return {kDejaVuSansOblique, kDejaVuSansObliqueSize};
  case TFace::Condensed:
    return {kDejaVuSansCondensed, kDejaVuSansCondensedSize};
  case TFace::CondensedBold:
    return {kDejaVuSansCondensedBold, kDejaVuSansCondensedBoldSize};
  case TFace::Sans:
    break;
  }
  return {kDejaVuSans, kDejaVuSansSize};
}

std::string_view FaceName(TFace face) {
  constexpr std::string_view kNames[] = {"DejaVuSans", "DejaVuSans-Bold", "DejaVuSans-Oblique",
                                         "DejaVuSansCondensed", "DejaVuSansCondensed-Bold"};
  return kNames[static_cast<std::size_t>(face)];
}

TFontMetrics::TFontMetrics(TFace face) : File(FaceFile(face)) {
  const stbtt_fontinfo info = Open(File);
  Em = ttUSHORT(info.data + info.head + 18);
  int lineGap = 0;
  stbtt_GetFontVMetrics(&info, &Ascender, &Descender, &lineGap);
  Glyphs = info.numGlyphs;
  Advances.resize(static_cast<std::size_t>(Glyphs));
  for (int glyph = 0; glyph < Glyphs; ++glyph)
    stbtt_GetGlyphHMetrics(&info, glyph, &Advances[static_cast<std::size_t>(glyph)], nullptr);
  BasicGlyphs.resize(kBasicEnd);
  for (char32_t code = 0; code < kBasicEnd; ++code)
    BasicGlyphs[code] =
        static_cast<std::uint16_t>(stbtt_FindGlyphIndex(&info, static_cast<int>(code)));
}

const TFontMetrics &TFontMetrics::Of(TFace face) {
  static const std::array<TFontMetrics, std::size(kFaces)> metrics = {
      TFontMetrics(TFace::Sans), TFontMetrics(TFace::SansBold), TFontMetrics(TFace::SansOblique),
      TFontMetrics(TFace::Condensed), TFontMetrics(TFace::CondensedBold)};
  return metrics[static_cast<std::size_t>(face)];
}

std::uint16_t TFontMetrics::Glyph(char32_t codePoint) const {
  if (codePoint < kBasicEnd)
    return BasicGlyphs[codePoint];
  const stbtt_fontinfo info = Open(File);
  return static_cast<std::uint16_t>(stbtt_FindGlyphIndex(&info, static_cast<int>(codePoint)));
}

double TGlyphRun::Width() const {
  double width = 0;
  for (double advance : Advances)
    width += advance;
  return width;
}

TGlyphRun SetText(std::string_view text, TFace face, double size) {
  const TFontMetrics &metrics = TFontMetrics::Of(face);
  const double scale = size / metrics.UnitsPerEm();
  TGlyphRun run{face, size, {}, {}, {}};
  for (std::size_t at = 0; at < text.size();) {
    char32_t code = NextCodePoint(text, at);
    std::uint16_t glyph = metrics.Glyph(code);
    if (glyph == 0 && code != U'\n') {
      code = kReplacement;
      glyph = metrics.Glyph(code);
    }
    run.CodePoints.push_back(code);
    run.Glyphs.push_back(glyph);
    run.Advances.push_back(metrics.Advance(glyph) * scale);
  }
  return run;
}

bool ShowsAll(std::string_view text, TFace face) {
  const TFontMetrics &metrics = TFontMetrics::Of(face);
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = at;
    const char32_t code = NextCodePoint(text, at);
    const bool isBroken = code == kReplacement && text.substr(start, at - start) != "\uFFFD";
    if (isBroken || (code != U'\n' && metrics.Glyph(code) == 0))
      return false;
  }
  return true;
}

double AscentOf(TFace face, double size) {
  const TFontMetrics &metrics = TFontMetrics::Of(face);
  return size * metrics.Ascent() / metrics.UnitsPerEm();
}

double LineHeight(TFace face, double size) {
  const TFontMetrics &metrics = TFontMetrics::Of(face);
  return size * (metrics.Ascent() - metrics.Descent()) / metrics.UnitsPerEm();
}

std::u32string CodePointsOf(std::string_view text) {
  std::u32string codePoints;
  for (std::size_t at = 0; at < text.size();)
    codePoints += NextCodePoint(text, at);
  return codePoints;
}

std::string Utf8(std::u32string_view codePoints) {
  std::string text;
  for (char32_t code : codePoints) {
    if (code < 0x80) {
      text += static_cast<char>(code);
      continue;
    }
    const int length = code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
    constexpr unsigned char kLead[] = {0, 0, 0xC0, 0xE0, 0xF0};
    text += static_cast<char>(kLead[length] | (code >> (6 * (length - 1))));
    for (int i = length - 2; i >= 0; --i)
      text += static_cast<char>(0x80 | ((code >> (6 * i)) & 0x3F));
  }
  return text;
}

#pragma once

// A TrueType file cut down to the glyphs a document shows, for embedding:
// glyph ids stay as they are (a CID font maps them one to one), every other
// glyph is left empty.

#include <cstdint>
#include <set>
#include <span>
#include <string>

struct TFontBox {
  int Left = 0, Bottom = 0, Right = 0, Top = 0; // in the font's units
};

// The subset of the glyphs used and of the glyphs their composites are made
// of, and the missing glyph, with only the tables a PDF reader draws from.
std::string SubsetFont(std::span<const unsigned char> file, const std::set<std::uint16_t> &used);

// The box all the face's glyphs lie in, from its head table.
TFontBox FontBox(std::span<const unsigned char> file);

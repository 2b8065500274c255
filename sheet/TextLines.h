#pragma once

// Text broken into lines to fit a width, measured from the font files: plain
// text in one style, or rich text with italics and sub- and superscripts.

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "Canvas.h"
#include "TextBox.h"

// One character as set: its glyph, face, size and how far its baseline is
// moved down (a subscript) or up (negative, a superscript).
struct TSetCharacter {
  char32_t Code;
  std::uint16_t Glyph;
  double Advance;
  TFace Face;
  double Size;
  double Shift;
};

using TSetLine = std::vector<TSetCharacter>;

// A long text that does not fit its lines loses its middle, where a table
// cell keeps what tells labels apart at both ends, or its end.
enum class TCut { Middle, End };

class TTextLines {
public:
  // Plain text; "\n" breaks a line.
  TTextLines(std::string_view text, TTextStyle style, double width,
             std::size_t maxLines = std::numeric_limits<std::size_t>::max(),
             TCut cut = TCut::Middle);
  // The text whole on one line, set smaller where it must be to fit the
  // width, on the baseline and in the line height of the style: a number
  // that is neither broken nor cut reads as the number it is.
  static TTextLines Whole(std::string_view text, TTextStyle style, double width);
  // Rich text: <i>, <sub>, <sup> and &nbsp; in a text of the style.
  static TTextLines Rich(std::string_view html, TTextStyle style, double width);

  double LineSpacing() const { return Spacing; }
  double Height() const { return static_cast<double>(Lines.size()) * Spacing; }
  std::size_t Count() const { return Lines.size(); }
  // What a line reads, in UTF-8.
  std::string Text(std::size_t line) const;
  // Draws the lines from the top of the box, each aligned in it.
  void Draw(ICanvas &canvas, const TRect &box, TColour colour, TAlign align) const;
  // Draws one line with its top at top.
  void DrawLine(ICanvas &canvas, std::size_t index, TPoint topLeft, double width, TColour colour,
                TAlign align) const;

private:
  TTextLines(double spacing, double ascent) : Spacing(spacing), Ascent(ascent) {}
  void Break(const std::vector<TSetCharacter> &text, double width, std::size_t maxLines, TCut cut);

  double Spacing, Ascent;
  std::vector<TSetLine> Lines;
};

// A list's items in lines of a width, "1 a;  2 b": an item follows the one
// before on its line where it fits there, else starts a line; one too long
// for a line breaks over lines of its own, cut where it would take more than
// maxLines. The lines hold the first Count items; they stop before an item
// that would make them more than maxLines, but hold at least one.
struct TPackedItems {
  std::vector<std::string> Lines;
  std::size_t Count = 0;
};
TPackedItems PackItems(const std::vector<std::string> &items, TTextStyle style, double width,
                       std::size_t maxLines);

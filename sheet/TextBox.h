#pragma once

// A line of text set in a box, as the layout places its captions.

#include <string_view>

#include "Canvas.h"

struct TTextStyle {
  TFace Face = TFace::Sans;
  double Size = 11;
};

enum class TAlign { Left, Centre, Right };

// The text on one line, centred upright in the box and aligned across it; a
// text wider than the box overhangs it as the alignment says.
void TextIn(ICanvas &canvas, const TRect &box, std::string_view text, TTextStyle style,
            TColour colour, TAlign align);

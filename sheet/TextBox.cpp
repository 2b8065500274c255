#include "TextBox.h"

void TextIn(ICanvas &canvas, const TRect &box, std::string_view text, TTextStyle style,
            TColour colour, TAlign align) {
  const TGlyphRun run = SetText(text, style.Face, style.Size);
  const double slack = box.Width - run.Width();
  const double left = box.Left + (align == TAlign::Left    ? 0
                                  : align == TAlign::Right ? slack
                                                           : slack / 2);
  const double top = box.Top + (box.Height - LineHeight(style.Face, style.Size)) / 2;
  canvas.Text(run, {left, top + AscentOf(style.Face, style.Size)}, colour);
}

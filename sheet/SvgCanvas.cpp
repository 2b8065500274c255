#include "SvgCanvas.h"

#include <cmath>

#include "Hundredths.h"

namespace {

std::string Colour(TColour colour) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text = "#";
  for (std::uint8_t value : {colour.Red, colour.Green, colour.Blue}) {
    text += kDigits[value >> 4];
    text += kDigits[value & 0xF];
  }
  return text;
}

std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    case '&':
      out += "&amp;";
      break;
    case '"':
      out += "&quot;";
      break;
    default:
      out += c;
    }
  }
  return out;
}

std::string Stroke(const TPen &pen) {
  return " fill=\"none\" stroke=\"" + Colour(pen.Colour) + "\" stroke-width=\"" +
         Hundredths(pen.Width) + "\"" + (pen.IsDashed ? " stroke-dasharray=\"4\"" : "");
}

std::string Box(const TRect &rect) {
  return "x=\"" + Hundredths(rect.Left) + "\" y=\"" + Hundredths(rect.Top) + "\" width=\"" +
         Hundredths(rect.Width) + "\" height=\"" + Hundredths(rect.Height) + "\"";
}

} // namespace

void TSvgCanvas::NewPage(double width, double height) {
  if (++PageCount == 1) {
    Width = width;
    Height = height;
  }
}

void TSvgCanvas::Add(const std::string &element) {
  if (PageCount == 1)
    Body += element + "\n";
}

void TSvgCanvas::Text(const TGlyphRun &run, TPoint origin, TColour colour, bool upwards) {
  // Every character at its own place: the viewer's own spacing is not used.
  std::string xs;
  double x = upwards ? 0 : origin.X;
  for (std::size_t i = 0; i < run.Advances.size(); ++i) {
    xs += (i == 0 ? "" : " ") + Hundredths(x);
    x += run.Advances[i];
  }
  const std::string at = upwards ? "x=\"" + xs + "\" y=\"0\" transform=\"translate(" +
                                       Hundredths(origin.X) + " " + Hundredths(origin.Y) +
                                       ") rotate(-90)\""
                                 : "x=\"" + xs + "\" y=\"" + Hundredths(origin.Y) + "\"";
  const bool isBold = run.Face == TFace::SansBold || run.Face == TFace::CondensedBold;
  const bool isCondensed = run.Face == TFace::Condensed || run.Face == TFace::CondensedBold;
  Add("<text " + at + " font-family=\"DejaVu Sans\"" + (isBold ? " font-weight=\"bold\"" : "") +
      (isCondensed ? " font-stretch=\"condensed\"" : "") +
      (run.Face == TFace::SansOblique ? " font-style=\"oblique\"" : "") + " font-size=\"" +
      Hundredths(run.Size) + "\" fill=\"" + Colour(colour) + "\" xml:space=\"preserve\">" +
      Escaped(Utf8(run.CodePoints)) + "</text>");
}

void TSvgCanvas::Line(TPoint from, TPoint to, const TPen &pen) { Polyline({from, to}, pen); }

void TSvgCanvas::Polyline(const std::vector<TPoint> &points, const TPen &pen) {
  std::string list;
  for (const TPoint &point : points)
    list += (list.empty() ? "" : " ") + Hundredths(point.X) + "," + Hundredths(point.Y);
  Add("<polyline points=\"" + list + "\"" + Stroke(pen) + "/>");
}

void TSvgCanvas::Frame(const TRect &rect, const TPen &pen) {
  Add("<rect " + Box(rect) + Stroke(pen) + "/>");
}

void TSvgCanvas::Fill(const TRect &rect, TColour colour) {
  Add("<rect " + Box(rect) + " fill=\"" + Colour(colour) + "\"/>");
}

void TSvgCanvas::FillCircle(TPoint centre, double radius, TColour colour) {
  Add("<circle cx=\"" + Hundredths(centre.X) + "\" cy=\"" + Hundredths(centre.Y) + "\" r=\"" +
      Hundredths(radius) + "\" fill=\"" + Colour(colour) + "\"/>");
}

void TSvgCanvas::Clip(const TRect &rect) {
  const std::string id = "clip" + std::to_string(++ClipCount);
  Add("<clipPath id=\"" + id + "\"><rect " + Box(rect) + "/></clipPath><g clip-path=\"url(#" + id +
      ")\">");
}

void TSvgCanvas::EndClip() { Add("</g>"); }

std::string TSvgCanvas::Document(const std::string &title) const {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
         Hundredths(Width) + "\" height=\"" + Hundredths(Height) + "\" viewBox=\"0 0 " +
         Hundredths(Width) + " " + Hundredths(Height) + "\">\n<title>" + Escaped(title) +
         "</title>\n" + Body + "</svg>\n";
}

#include "PainterCanvas.h"

#include <QGlyphRun>
#include <QPainter>

namespace {

QColor ColourOf(TColour colour) { return {colour.Red, colour.Green, colour.Blue}; }

QPointF PointOf(TPoint point) { return {point.X, point.Y}; }

QRectF RectOf(const TRect &rect) { return {rect.Left, rect.Top, rect.Width, rect.Height}; }

} // namespace

TPainterCanvas::TPainterCanvas(QPainter &painter, std::function<void(double, double)> newPage)
    : Painter(painter), StartPage(std::move(newPage)) {
  for (TFace face : kFaces) {
    const std::span<const unsigned char> file = FaceFile(face);
    Fonts[static_cast<std::size_t>(face)] =
        QRawFont(QByteArray::fromRawData(reinterpret_cast<const char *>(file.data()),
                                         static_cast<qsizetype>(file.size())),
                 12, QFont::PreferNoHinting);
  }
}

void TPainterCanvas::Text(const TGlyphRun &run, TPoint origin, TColour colour, bool upwards) {
  if (run.Glyphs.empty())
    return;
  QRawFont font = Fonts[static_cast<std::size_t>(run.Face)];
  font.setPixelSize(run.Size);
  QVector<quint32> glyphs;
  QVector<QPointF> positions;
  double x = 0;
  for (std::size_t i = 0; i < run.Glyphs.size(); ++i) {
    glyphs.push_back(run.Glyphs[i]);
    positions.push_back({x, 0});
    x += run.Advances[i];
  }
  QGlyphRun glyphRun;
  glyphRun.setRawFont(font);
  glyphRun.setGlyphIndexes(glyphs);
  glyphRun.setPositions(positions);
  Painter.save();
  Painter.setPen(ColourOf(colour));
  Painter.translate(PointOf(origin));
  if (upwards)
    Painter.rotate(-90);
  Painter.drawGlyphRun(QPointF(0, 0), glyphRun);
  Painter.restore();
}

void TPainterCanvas::SetPen(const TPen &pen) {
  QPen qpen(ColourOf(pen.Colour), pen.Width);
  if (pen.IsDashed)
    qpen.setDashPattern({4 / pen.Width, 4 / pen.Width}); // 4 page units on, 4 off
  Painter.setPen(qpen);
  Painter.setBrush(Qt::NoBrush);
}

void TPainterCanvas::Line(TPoint from, TPoint to, const TPen &pen) {
  SetPen(pen);
  Painter.drawLine(PointOf(from), PointOf(to));
}

void TPainterCanvas::Polyline(const std::vector<TPoint> &points, const TPen &pen) {
  SetPen(pen);
  QPolygonF polygon;
  for (const TPoint &point : points)
    polygon << PointOf(point);
  Painter.drawPolyline(polygon);
}

void TPainterCanvas::Frame(const TRect &rect, const TPen &pen) {
  SetPen(pen);
  Painter.drawRect(RectOf(rect));
}

void TPainterCanvas::Fill(const TRect &rect, TColour colour) {
  Painter.fillRect(RectOf(rect), ColourOf(colour));
}

void TPainterCanvas::FillCircle(TPoint centre, double radius, TColour colour) {
  Painter.setPen(Qt::NoPen);
  Painter.setBrush(ColourOf(colour));
  Painter.drawEllipse(PointOf(centre), radius, radius);
}

void TPainterCanvas::Clip(const TRect &rect) {
  Painter.save();
  Painter.setClipRect(RectOf(rect));
}

void TPainterCanvas::EndClip() { Painter.restore(); }

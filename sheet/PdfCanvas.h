#pragma once

// A canvas that writes a PDF file: A4 or any page size, the fonts embedded
// as subsets (CID TrueType, Identity-H, with a ToUnicode map, so every text
// can be extracted), streams compressed with zlib at a fixed level and
// coordinates at a hundredth of a point. Nothing in it comes from the clock
// but the creation date it is given, and its /ID comes from its content: the
// same drawing makes the same bytes on every system.

#include <array>
#include <map>
#include <optional>
#include <string>

#include "Canvas.h"

struct TDocumentInfo {
  std::string Title, Author, Subject;
  // The text's language as BCP 47 writes it, in ASCII ("cs"); none when
  // empty.
  std::string Language;
  // Seconds since 1970 UTC; no creation date without it.
  std::optional<long long> Created;
};

class TPdfCanvas final : public ICanvas {
public:
  void NewPage(double width, double height) override;
  void Text(const TGlyphRun &run, TPoint origin, TColour colour, bool upwards) override;
  void Line(TPoint from, TPoint to, const TPen &pen) override;
  void Polyline(const std::vector<TPoint> &points, const TPen &pen) override;
  void Frame(const TRect &rect, const TPen &pen) override;
  void Fill(const TRect &rect, TColour colour) override;
  void FillCircle(TPoint centre, double radius, TColour colour) override;
  void Clip(const TRect &rect) override;
  void EndClip() override;

  // The file's bytes, of the pages drawn so far.
  std::string Document(const TDocumentInfo &info) const;

private:
  struct TPage {
    double Width = 0, Height = 0; // in points
    std::string Content;
  };

  std::string X(double x) const;
  std::string Y(double y) const;
  std::string Point(TPoint point) const;
  void Stroke(const TPen &pen);
  void FillColour(TColour colour);
  void Forget();

  std::vector<TPage> Pages;
  // Of each face, the glyphs shown and the code point each reads as.
  std::array<std::map<std::uint16_t, char32_t>, std::size(kFaces)> Used;
  // The graphics state the page's content last set.
  std::optional<TPen> Pen;
  std::optional<TColour> Filling;
};

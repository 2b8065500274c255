#include "SheetPages.h"

#include <utility>

namespace {

// Notes each page's size and draws nothing.
class TPageCounter final : public ICanvas {
public:
  std::vector<TPageSize> Sizes;

  void NewPage(double width, double height) override { Sizes.push_back({width, height}); }
  void Text(const TGlyphRun &, TPoint, TColour, bool) override {}
  void Line(TPoint, TPoint, const TPen &) override {}
  void Polyline(const std::vector<TPoint> &, const TPen &) override {}
  void Frame(const TRect &, const TPen &) override {}
  void Fill(const TRect &, TColour) override {}
  void FillCircle(TPoint, double, TColour) override {}
  void Clip(const TRect &) override {}
  void EndClip() override {}
};

// Passes on to its target only what is drawn on one page.
class TOnePage final : public ICanvas {
public:
  TOnePage(ICanvas &target, int page) : Target(target), Page(page) {}

  void NewPage(double width, double height) override {
    ++Current;
    if (IsShown())
      Target.NewPage(width, height);
  }
  void Text(const TGlyphRun &run, TPoint origin, TColour colour, bool upwards) override {
    if (IsShown())
      Target.Text(run, origin, colour, upwards);
  }
  void Line(TPoint from, TPoint to, const TPen &pen) override {
    if (IsShown())
      Target.Line(from, to, pen);
  }
  void Polyline(const std::vector<TPoint> &points, const TPen &pen) override {
    if (IsShown())
      Target.Polyline(points, pen);
  }
  void Frame(const TRect &rect, const TPen &pen) override {
    if (IsShown())
      Target.Frame(rect, pen);
  }
  void Fill(const TRect &rect, TColour colour) override {
    if (IsShown())
      Target.Fill(rect, colour);
  }
  void FillCircle(TPoint centre, double radius, TColour colour) override {
    if (IsShown())
      Target.FillCircle(centre, radius, colour);
  }
  void Clip(const TRect &rect) override {
    if (IsShown())
      Target.Clip(rect);
  }
  void EndClip() override {
    if (IsShown())
      Target.EndClip();
  }

private:
  bool IsShown() const { return Current == Page; }

  ICanvas &Target;
  int Page;
  int Current = -1;
};

} // namespace

TSheetPages::TSheetPages(const TRun &run, const TRunResult &result, TSheetStamp stamp)
    : Run(run), Result(result), Stamp(std::move(stamp)) {
  TPageCounter counter;
  LayOutSheet(counter, Run, Result, Stamp);
  Sizes = std::move(counter.Sizes);
}

void TSheetPages::Draw(ICanvas &canvas, int page) const {
  TOnePage onePage(canvas, page);
  LayOutSheet(onePage, Run, Result, Stamp);
}

void TSheetPages::DrawAll(ICanvas &canvas) const { LayOutSheet(canvas, Run, Result, Stamp); }

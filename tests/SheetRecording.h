#pragma once

// A canvas that records where the sheet's layout puts everything, and the
// runs whose sheets test it.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Canvas.h"
#include "PipeRun.h"

struct TPlacedText {
  std::string Text;
  TRect Box;
  double Size = 0;
  TPoint Origin; // the baseline's start
};

// Records each page's texts and everything else drawn, as boxes.
class TRecordingCanvas final : public ICanvas {
public:
  struct TPage {
    double Width = 0, Height = 0;
    std::vector<TPlacedText> Texts;
    std::vector<TRect> Drawn; // texts, lines, frames and fills
  };

  void NewPage(double width, double height) override { Pages.push_back({width, height, {}, {}}); }
  void Text(const TGlyphRun &run, TPoint origin, TColour, bool upwards) override {
    const double ascent = AscentOf(run.Face, run.Size);
    const TRect box =
        upwards ? TRect{origin.X - ascent, origin.Y - run.Width(), ascent, run.Width()}
                : TRect{origin.X, origin.Y - ascent, run.Width(), LineHeight(run.Face, run.Size)};
    Pages.back().Texts.push_back({Utf8(run.CodePoints), box, run.Size, origin});
    Pages.back().Drawn.push_back(box);
  }
  void Line(TPoint from, TPoint to, const TPen &) override {
    Pages.back().Drawn.push_back({std::min(from.X, to.X), std::min(from.Y, to.Y),
                                  std::abs(to.X - from.X), std::abs(to.Y - from.Y)});
  }
  void Polyline(const std::vector<TPoint> &, const TPen &) override {}
  void Frame(const TRect &rect, const TPen &) override { Pages.back().Drawn.push_back(rect); }
  void Fill(const TRect &rect, TColour) override { Pages.back().Drawn.push_back(rect); }
  void FillCircle(TPoint, double, TColour) override {}
  void Clip(const TRect &) override {}
  void EndClip() override {}

  std::vector<TPage> Pages;
};

namespace sheetruns {

inline TRunSection Section(const std::string &label, double length) {
  TRunSection section;
  section.Label = label;
  section.IsAutoSize = true;
  section.Length = length;
  return section;
}

// A chain of sections, each feeding a basin at its end: every section is an
// end, and the flows are found from the outlets.
inline TRun ChainWithOutlets(int sections) {
  TRun run;
  run.Name = "Řetěz s výtoky";
  run.Supply = 6000;
  run.Residual = 50;
  run.MaxVelocity = 2.5;
  run.FlowMethod = TFlowMethod::Din1988300;
  run.Building = TBuilding::Residential;
  for (int i = 0; i < sections; ++i) {
    TRunSection section = Section("úsek " + std::to_string(i + 1), 3);
    section.Outlets = {{"basin", 1}};
    run.Sections.push_back(section);
  }
  return run;
}

// A house on one riser: the service pipe, the riser and the flats that start
// from it, each with a basin, a shower and a WC.
inline TRun HouseOnOneRiser(int flats) {
  TRun run;
  run.Name = "Bytový dům na jedné stoupačce";
  run.Supply = 600;
  run.Residual = 50;
  run.MaxVelocity = 2;
  run.FlowMethod = TFlowMethod::Din1988300;
  run.Building = TBuilding::Residential;
  run.Sections = {Section("přípojka", 10), Section("stoupačka", 30)};
  run.Sections[1].Rise = 30;
  for (int i = 0; i < flats; ++i) {
    TRunSection flat = Section("byt " + std::to_string(i + 1), 4 + i % 5);
    flat.From = "stoupačka";
    flat.Outlets = {{"basin", 2}, {"shower", 1}, {"wc_cistern", 1}};
    run.Sections.push_back(flat);
  }
  return run;
}

} // namespace sheetruns

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ChartLayout.h"
#include "ChartPoints.h"

class TDesignDocument;

// The friction chart tab as a page a skin draws: the series it shows, under
// the run's law with the run's water, the points of the run's sections of
// that series as the shared chart layout places them, the sections of other
// series named, and what lies under the pointer. The pointer is a position
// in the page's units with the skin's pixels per unit, so that it reaches
// the same few pixels at every scale.
class TChartPage {
public:
  explicit TChartPage(const TDesignDocument &document);

  // Follows the run: a run of another series brings its own chart; a series
  // chosen for this run stays while the run has it.
  void Follow();
  // A name of Names(); another leaves the page as it is.
  void Choose(const std::string &series);
  const std::string &Series() const { return Shown; }
  // Every series the run may name, as the box above the chart lists them.
  const std::vector<std::string> &Names() const { return SeriesList; }

  // Draws the chart with its marks onto the canvas's current page.
  void LayOut(ICanvas &canvas) const;

  // The points to draw, in the order of Sections.
  const std::vector<TOperatingPoint> &Marks() const { return Drawn; }
  // The section of each mark.
  const std::vector<std::size_t> &Sections() const { return MarkedSections; }
  // Why the series cannot carry the run's water, else the sections of other
  // series: "úseky z CPVC jsou v grafu CPVC: 2 „stoupačka“"; empty when none.
  const std::string &OtherMaterial() const { return Note; }
  // Where a mark's point lies on the page.
  TPoint MarkPosition(std::size_t mark) const;

  // The marks within a few pixels of the pointer.
  std::vector<std::size_t> MarksAt(TPoint page, double pixelsPerUnit) const;
  // The line under the chart: the sections there, else what the calculator
  // or the series' law finds for the Q and R there, else the hint.
  std::string PointerWords(TPoint page, double pixelsPerUnit) const;
  // The line while the pointer is not on the plot.
  std::string Hint() const;

private:
  TChartPointer PointerAt(TPoint page, double pixelsPerUnit) const;
  void ShowPoints();

  const TDesignDocument &Document;
  std::vector<std::string> SeriesList;
  std::string Shown;
  std::optional<std::string> RunSeries; // the run's when the page last followed it
  std::optional<TSeriesChart> Chart;    // none: the calculator's chart of Shown
  TChartPoints Points;
  std::string Note;
  std::vector<TOperatingPoint> Drawn;
  std::vector<std::size_t> MarkedSections;
  TChartDecades Decades;
};

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ChartLayout.h"
#include "ChartPoints.h"

class TDesignDocument;

// The friction chart tab as a page a skin draws: the material it shows, the
// points of the run's sections of that material as the shared chart layout
// places them (LayOutChart draws the page), the sections of the other
// material named, and what lies under the pointer. The pointer is a
// position in the page's units with the skin's pixels per unit, so that it
// reaches the same few pixels at every scale.
class TChartPage {
public:
  explicit TChartPage(const TDesignDocument &document);

  // Follows the run: a run of another material brings its own chart; a
  // material chosen for this run stays.
  void Follow();
  void Choose(TPipeType type);
  TPipeType Type() const { return Shown; }

  // The points to draw, in the order of Sections.
  const std::vector<TOperatingPoint> &Marks() const { return Drawn; }
  // The section of each mark.
  const std::vector<std::size_t> &Sections() const { return MarkedSections; }
  // "úseky z CPVC jsou v grafu CPVC: 2 „stoupačka“"; empty when none.
  const std::string &OtherMaterial() const { return Points.OtherMaterial; }
  // Where a mark's point lies on the page.
  TPoint MarkPosition(std::size_t mark) const;

  // The marks within a few pixels of the pointer.
  std::vector<std::size_t> MarksAt(TPoint page, double pixelsPerUnit) const;
  // The line under the chart: the sections there, else what the calculator
  // finds for the Q and R there, else the hint.
  std::string PointerWords(TPoint page, double pixelsPerUnit) const;
  // The line while the pointer is not on the plot.
  std::string Hint() const;

private:
  TChartPointer PointerAt(TPoint page, double pixelsPerUnit) const;
  void ShowPoints();

  const TDesignDocument &Document;
  TPipeType Shown = TPipeType::PVC;
  std::optional<TPipeType> RunType; // the run's when the page last followed it
  TChartPoints Points;
  std::vector<TOperatingPoint> Drawn;
  std::vector<std::size_t> MarkedSections;
  TChartDecades Decades;
};

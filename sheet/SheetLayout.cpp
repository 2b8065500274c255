#include "SheetLayout.h"

#include <algorithm>
#include <functional>

#include "ChartLayout.h"
#include "CivilDate.h"
#include "Language.h"
#include "PdfCanvas.h"
#include "PlacedCanvas.h"
#include "RunWords.h"
#include "SheetContent.h"
#include "Texts.h"

// The sheet's parts, named apart from the Qt drawer's own.
using namespace sheet;

namespace {

constexpr double kMillimetre = 96 / 25.4;
// Margins of every page, the wider one at the binding.
constexpr double kLeft = 20 * kMillimetre, kMargin = 12 * kMillimetre;
constexpr double kHeaderHeight = 26; // the band above the flow, from page 2
constexpr double kFooterHeight = 24; // the band below it
constexpr TTextStyle kBandStyle{TFace::Sans, 10};
// The numbered points' list where it goes on after its chart's page.
constexpr TTextStyle kListStyle{TFace::Sans, 11};
constexpr TTextStyle kListTitleStyle{TFace::SansBold, 13};
constexpr double kListTitleHeight = 30;

struct TArea {
  double Width, Height;
};

TArea AreaOf(double pageWidth, double pageHeight) {
  return {pageWidth - kLeft - kMargin, pageHeight - 2 * kMargin};
}

void BandText(ICanvas &canvas, const std::string &text, TRect box, TAlign align) {
  const TTextLines line(text, kBandStyle, box.Width, 1, TCut::Middle);
  line.DrawLine(canvas, 0, {box.Left, box.Top + (box.Height - line.LineSpacing()) / 2}, box.Width,
                kSheetGrey, align);
}

void DrawFooter(ICanvas &canvas, TArea area, const TSheetStamp &stamp, const TTexts &texts,
                std::size_t page, std::size_t pages) {
  const double top = area.Height - kFooterHeight + 8;
  canvas.Line({0, top}, {area.Width, top}, {kSheetGrey, 0.6});
  const TRect band{0, top + 3, area.Width, kFooterHeight - 11};
  const std::string right =
      "pipecalc " + stamp.Version + "   " +
      FormatText(texts.Tr("strana {0} / {1}"), {std::to_string(page), std::to_string(pages)});
  const double rightWidth = SetText(right, kBandStyle.Face, kBandStyle.Size).Width();
  BandText(canvas, right, band, TAlign::Right);
  BandText(canvas, std::string(texts.Tr(kSheetTitle)) + ", " + stamp.Date + "   " + stamp.RunFile,
           {0, band.Top, area.Width - rightWidth - 12, band.Height}, TAlign::Left);
}

void DrawHeader(ICanvas &canvas, TArea area, const TRun &run, const TTexts &texts) {
  const TRect band{0, 0, area.Width, kHeaderHeight - 10};
  BandText(canvas, run.Name.empty() ? std::string(texts.Tr(kSheetTitle)) : run.Name,
           {0, 0, area.Width * 0.6, band.Height}, TAlign::Left);
  BandText(canvas, run.Project, {area.Width * 0.65, 0, area.Width * 0.35, band.Height},
           TAlign::Right);
  canvas.Line({0, kHeaderHeight - 8}, {area.Width, kHeaderHeight - 8}, {kSheetGrey, 0.6});
}

// The materials of the run's sections, PVC first; the run's own when it has
// none.
std::vector<TPipeType> ChartTypes(const TRun &run, const TRunResult &result) {
  std::vector<TPipeType> types;
  for (TPipeType type : {TPipeType::PVC, TPipeType::CPVC})
    if (std::any_of(result.Sections.begin(), result.Sections.end(),
                    [type](const TSectionResult &r) { return r.Type == type; }))
      types.push_back(type);
  if (types.empty())
    types.push_back(run.Type);
  return types;
}

// The sections' operating points on the chart of a material, each captioned
// with the section's number and label; sections at the same point share one
// point that names them all.
std::vector<TOperatingPoint> OperatingPoints(const TRun &run, const TRunResult &result,
                                             TPipeType type, const TTexts &texts) {
  std::vector<TOperatingPoint> points;
  std::vector<std::vector<std::size_t>> sections; // of each point
  for (std::size_t i = 0; i < result.Sections.size(); ++i) {
    const TSectionResult &r = result.Sections[i];
    if (r.Type != type)
      continue;
    const double q = r.FlowRate;
    const auto same = std::find_if(points.begin(), points.end(), [&](const TOperatingPoint &p) {
      return p.FlowRate == q && p.PressureDrop == r.PressureDrop;
    });
    if (same != points.end()) {
      sections[static_cast<std::size_t>(same - points.begin())].push_back(i);
      continue;
    }
    points.push_back(OperatingPoint(type == TPipeType::CPVC, q, r.PressureDrop, texts));
    sections.push_back({i});
  }
  for (std::size_t m = 0; m < points.size(); ++m) {
    const std::vector<std::size_t> &at = sections[m];
    std::string names = std::to_string(at[0] + 1) + " " +
                        TTextLines(SectionLabel(run.Sections[at[0]], at[0]), {TFace::SansBold, 14},
                                   200, 1, TCut::Middle)
                            .Text(0);
    if (at.size() > 1) {
      std::string numbers = std::to_string(at[0] + 1);
      for (std::size_t k = 1; k < std::min<std::size_t>(at.size(), 4); ++k)
        numbers += ", " + std::to_string(at[k] + 1);
      numbers += at.size() > 4 ? ", …" : "";
      names = FormatText(texts.Tr("úseky {0}"), {numbers});
    }
    points[m].Caption = names + ": " + points[m].Caption;
  }
  return points;
}

// A material's chart and the pages its list of numbered points goes on to,
// each page's lines.
struct TChart {
  TPipeType Type;
  std::vector<TOperatingPoint> Points;
  std::vector<std::vector<std::string>> ListPages;
};

double ListSpacing() { return LineHeight(kListStyle.Face, kListStyle.Size) + 3; }

std::vector<std::vector<std::string>> ListPages(std::vector<std::string> captions, TArea area) {
  const double height = area.Height - kHeaderHeight - kFooterHeight - kListTitleHeight;
  const auto perPage = std::max<std::size_t>(1, static_cast<std::size_t>(height / ListSpacing()));
  std::vector<std::vector<std::string>> pages;
  while (!captions.empty()) {
    const TPackedItems page = PackItems(captions, kListStyle, area.Width, perPage);
    pages.push_back(page.Lines);
    captions.erase(captions.begin(), captions.begin() + static_cast<std::ptrdiff_t>(page.Count));
  }
  return pages;
}

std::vector<TChart> Charts(const TRun &run, const TRunResult &result, TArea landscape,
                           const TTexts &texts) {
  std::vector<TChart> charts;
  for (TPipeType type : ChartTypes(run, result)) {
    std::vector<TOperatingPoint> points = OperatingPoints(run, result, type, texts);
    std::vector<std::vector<std::string>> pages = ListPages(ChartListRest(points), landscape);
    charts.push_back({type, std::move(points), std::move(pages)});
  }
  return charts;
}

// The chart scaled into the area above the footer, centred.
void DrawChartPage(ICanvas &canvas, TArea area, const TChart &chart, const TTexts &texts) {
  const double height = area.Height - kFooterHeight;
  const double scale = std::min(area.Width / kChartWidth, height / kChartHeight);
  TPlacedCanvas placed(
      canvas, {(area.Width - kChartWidth * scale) / 2, (height - kChartHeight * scale) / 2}, scale);
  LayOutChartPage(placed, chart.Type == TPipeType::CPVC, chart.Points, texts);
}

// A page of the chart's numbered points that its own page had no room for.
void DrawListPage(ICanvas &canvas, TArea area, TPipeType type,
                  const std::vector<std::string> &lines, const TTexts &texts) {
  const TTextLines title(
      FormatText(texts.Tr("Očíslované body grafu {0} (pokračování)"), {PipeTypeWords(type)}),
      kListTitleStyle, area.Width, 1, TCut::End);
  title.DrawLine(canvas, 0, {0, 0}, area.Width, kSheetNavy, TAlign::Left);
  for (std::size_t i = 0; i < lines.size(); ++i)
    TTextLines(lines[i], kListStyle, area.Width, 1, TCut::End)
        .DrawLine(canvas, 0, {0, kListTitleHeight + static_cast<double>(i) * ListSpacing()},
                  area.Width, kBlack, TAlign::Left);
}

// Whether the sheet's faces show every character of the run's own texts and
// of the run file's name.
bool ShowsAllTexts(const TRun &run, const TSheetStamp &stamp) {
  std::vector<std::string_view> texts = {run.Name, run.Project, run.Author, run.Note,
                                         stamp.RunFile};
  for (const TRunSection &section : run.Sections) {
    texts.insert(texts.end(), {section.Label, section.From});
    for (const TOutletCount &outlet : section.Outlets)
      texts.push_back(outlet.Kind);
  }
  for (const auto &[name, kind] : run.OutletKinds)
    texts.push_back(name);
  return std::all_of(texts.begin(), texts.end(), [](std::string_view text) {
    return std::all_of(std::begin(kFaces), std::end(kFaces), [text](TFace face) {
      return face == TFace::SansOblique || ShowsAll(text, face);
    });
  });
}

TSheetFlow Flow(const TRun &run, const TRunResult &result, const TSheetStamp &stamp,
                const TTexts &texts, double width) {
  TSheetFlow flow(width, texts);
  AddTitleBlock(flow, run, stamp.Date);
  if (!ShowsAllTexts(run, stamp)) {
    flow.Space(4);
    flow.Paragraph(
        std::string(texts.Tr("Některé znaky textů trasy nelze na listu zobrazit; místo nich "
                             "stojí značka „\uFFFD“.")),
        {TFace::Sans, 10}, kSheetGrey);
  }
  AddInputs(flow, run);
  AddMethod(flow, run);
  AddResults(flow, run, result);
  AddSummary(flow, run, result);
  return flow;
}

} // namespace

void LayOutSheet(ICanvas &canvas, const TRun &run, const TRunResult &result,
                 const TSheetStamp &stamp) {
  LayOutSheet(canvas, run, result, stamp, TTexts(stamp.Language));
}

void LayOutSheet(ICanvas &canvas, const TRun &run, const TRunResult &result,
                 const TSheetStamp &stamp, const TTexts &texts) {
  const TArea area = AreaOf(kA4Short, kA4Long);
  const TSheetFlow flow = Flow(run, result, stamp, texts, area.Width);
  // Page 1 has the title block where later pages have their header.
  const std::vector<TSheetFlow::TPage> pages =
      flow.Pages(area.Height - kHeaderHeight - kFooterHeight);
  const TArea landscape = AreaOf(kA4Long, kA4Short);
  const std::vector<TChart> charts = Charts(run, result, landscape, texts);
  std::size_t count = pages.size();
  for (const TChart &chart : charts)
    count += 1 + chart.ListPages.size();
  for (std::size_t p = 0; p < pages.size(); ++p) {
    canvas.NewPage(kA4Short, kA4Long);
    TPlacedCanvas page(canvas, {kLeft, kMargin});
    if (p > 0)
      DrawHeader(page, area, run, texts);
    for (const auto &[block, top] : pages[p]) {
      TPlacedCanvas placed(canvas, {kLeft, kMargin + top + (p > 0 ? kHeaderHeight : 0)});
      flow.Block(block).Draw(placed);
    }
    DrawFooter(page, area, stamp, texts, p + 1, count);
  }
  std::size_t number = pages.size();
  // A landscape page under the header and above the footer.
  const auto landscapePage = [&](const std::function<void(ICanvas &, TArea)> &draw) {
    canvas.NewPage(kA4Long, kA4Short);
    TPlacedCanvas page(canvas, {kLeft, kMargin});
    DrawHeader(page, landscape, run, texts);
    TPlacedCanvas below(canvas, {kLeft, kMargin + kHeaderHeight});
    draw(below, {landscape.Width, landscape.Height - kHeaderHeight});
    DrawFooter(page, landscape, stamp, texts, ++number, count);
  };
  for (const TChart &chart : charts) {
    landscapePage([&](ICanvas &below, TArea room) { DrawChartPage(below, room, chart, texts); });
    for (const std::vector<std::string> &lines : chart.ListPages)
      landscapePage(
          [&](ICanvas &below, TArea room) { DrawListPage(below, room, chart.Type, lines, texts); });
  }
}

std::string SheetPdf(const TRun &run, const TRunResult &result, const TSheetStamp &stamp,
                     std::optional<long long> created) {
  TPdfCanvas canvas;
  LayOutSheet(canvas, run, result, stamp);
  const std::string title(TTexts(stamp.Language).Tr(kSheetTitle));
  return canvas.Document({run.Name.empty() ? title : run.Name, run.Author,
                          run.Project.empty() ? title : run.Project,
                          std::string(LanguageCode(stamp.Language)), created});
}

std::string CzechDate(int year, int month, int day) {
  return std::to_string(day) + ". " + std::to_string(month) + ". " + std::to_string(year);
}

std::string CzechDateOf(long long seconds) {
  const TCivilTime t = CivilTime(seconds);
  return CzechDate(static_cast<int>(t.Year), static_cast<int>(t.Month), static_cast<int>(t.Day));
}

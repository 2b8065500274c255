#include "Sheet.h"

#include <QBuffer>
#include <QDateTime>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "Chart.h"
#include "Drawing.h"
#include "SheetContent.h"

namespace {

// Margins of every page in millimetres, the wider one at the binding.
const QMarginsF kMargins(20, 12, 12, 12);
constexpr double kHeaderHeight = 26; // the band above the flow, from page 2
constexpr double kFooterHeight = 24; // the band below it

// Page units, 1/96 inch, onto the device's own.
double UnitScale(const QPagedPaintDevice &device) { return device.logicalDpiX() / 96.0; }

// The area inside the margins, in page units.
QSizeF PaintArea(const QPagedPaintDevice &device) {
  const double scale = UnitScale(device);
  return {device.width() / scale, device.height() / scale};
}

void BeginPage(QPainter &painter, const QPagedPaintDevice &device) {
  painter.resetTransform();
  painter.scale(UnitScale(device), UnitScale(device));
}

void DrawFooter(QPainter &painter, QSizeF area, const QDate &date, int page, int pages) {
  const double top = area.height() - kFooterHeight + 8;
  painter.setPen(QPen(SheetGrey, 0.6));
  painter.drawLine(QPointF(0, top), QPointF(area.width(), top));
  painter.setFont(SheetFont(10));
  const QRectF band(0, top + 3, area.width(), kFooterHeight - 11);
  painter.drawText(band, Qt::AlignLeft | Qt::AlignVCenter,
                   Words(kSheetTitle) + QStringLiteral(", ") + CzechDate(date));
  painter.drawText(band, Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("strana %1 / %2").arg(page).arg(pages));
}

void DrawHeader(QPainter &painter, QSizeF area, const TRun &run) {
  painter.setPen(SheetGrey);
  painter.setFont(SheetFont(10));
  const QRectF band(0, 0, area.width(), kHeaderHeight - 10);
  const QString name = run.Name.empty() ? Words(kSheetTitle) : Words(run.Name);
  painter.drawText(
      band, Qt::AlignLeft | Qt::AlignVCenter,
      QFontMetricsF(painter.font()).elidedText(name, Qt::ElideRight, area.width() * 0.6));
  painter.drawText(band, Qt::AlignRight | Qt::AlignVCenter,
                   QFontMetricsF(painter.font())
                       .elidedText(Words(run.Project), Qt::ElideRight, area.width() * 0.35));
  painter.setPen(QPen(SheetGrey, 0.6));
  painter.drawLine(QPointF(0, kHeaderHeight - 8), QPointF(area.width(), kHeaderHeight - 8));
}

// The materials of the run's sections, PVC first; the run's own when it has
// none.
std::vector<TPipeType> ChartTypes(const TRun &run, const TRunResult &result) {
  std::vector<TPipeType> types;
  for (TPipeType type : {TPipeType::PVC, TPipeType::CPVC})
    for (const TSectionResult &r : result.Sections)
      if (r.Type == type) {
        types.push_back(type);
        break;
      }
  if (types.empty())
    types.push_back(run.Type);
  return types;
}

// A label cut to fit a chart's caption.
std::string ShortLabel(const std::string &label) {
  const QString text = Words(label);
  return (text.size() > 24 ? text.left(23) + QStringLiteral("…") : text).toStdString();
}

// The sections' operating points on the chart of a material, each captioned
// with the section's number and label; sections at the same point share one
// mark that names them all.
std::vector<TChartMark> OperatingPoints(const TRun &run, const TRunResult &result, TPipeType type) {
  std::vector<TChartMark> marks;
  std::vector<std::vector<std::size_t>> sections; // of each mark
  for (std::size_t i = 0; i < result.Sections.size(); ++i) {
    const TSectionResult &r = result.Sections[i];
    if (r.Type != type)
      continue;
    const double q = r.FlowRate;
    const auto same = std::find_if(marks.begin(), marks.end(), [&](const TChartMark &mark) {
      return mark.FlowRate == q && mark.PressureDrop == r.PressureDrop;
    });
    if (same != marks.end()) {
      sections[static_cast<std::size_t>(same - marks.begin())].push_back(i);
      continue;
    }
    marks.push_back(MarkOf(type == TPipeType::CPVC, q, r.PressureDrop));
    sections.push_back({i});
  }
  for (std::size_t m = 0; m < marks.size(); ++m) {
    const std::vector<std::size_t> &at = sections[m];
    std::string names =
        std::to_string(at[0] + 1) + " " + ShortLabel(SectionLabel(run.Sections[at[0]], at[0]));
    if (at.size() > 1) {
      names = "úseky " + std::to_string(at[0] + 1);
      for (std::size_t k = 1; k < std::min<std::size_t>(at.size(), 4); ++k)
        names += ", " + std::to_string(at[k] + 1);
      names += at.size() > 4 ? ", …" : "";
    }
    marks[m].Caption = names + ": " + marks[m].Caption;
  }
  return marks;
}

// The chart scaled into the area above the footer, centred.
void DrawChartPage(QPainter &painter, QSizeF area, const TRun &run, const TRunResult &result,
                   TPipeType type) {
  const double height = area.height() - kFooterHeight;
  const double scale = std::min(area.width() / kChartPage.width(), height / kChartPage.height());
  painter.save();
  painter.translate((area.width() - kChartPage.width() * scale) / 2,
                    (height - kChartPage.height() * scale) / 2);
  painter.scale(scale, scale);
  DrawChart(painter, type == TPipeType::CPVC, OperatingPoints(run, result, type));
  painter.restore();
}

TSheetFlow Flow(const TRun &run, const TRunResult &result, const QDate &date, double width) {
  TSheetFlow flow(width);
  AddTitleBlock(flow, run, date);
  AddInputs(flow, run);
  AddMethod(flow, run);
  AddResults(flow, run, result);
  AddSummary(flow, run, result);
  return flow;
}

bool DrawPages(QPagedPaintDevice &device, const TRun &run, const TRunResult &result,
               const QDate &date) {
  QPainter painter;
  if (!painter.begin(&device))
    return false;
  const QSizeF area = PaintArea(device);
  const TSheetFlow flow = Flow(run, result, date, area.width());
  // Page 1 has the title block where later pages have their header.
  const std::vector<TSheetFlow::TPage> pages =
      flow.Pages(area.height() - kHeaderHeight - kFooterHeight);
  const std::vector<TPipeType> charts = ChartTypes(run, result);
  const int count = static_cast<int>(pages.size() + charts.size());
  for (std::size_t p = 0; p < pages.size(); ++p) {
    if (p > 0)
      device.newPage();
    BeginPage(painter, device);
    if (p > 0)
      DrawHeader(painter, area, run);
    for (const auto &[block, top] : pages[p]) {
      painter.save();
      painter.translate(0, top + (p > 0 ? kHeaderHeight : 0));
      flow.Block(block).Draw(painter);
      painter.restore();
    }
    DrawFooter(painter, area, date, static_cast<int>(p) + 1, count);
  }
  for (std::size_t c = 0; c < charts.size(); ++c) {
    device.setPageOrientation(QPageLayout::Landscape);
    device.newPage();
    BeginPage(painter, device);
    const QSizeF landscape = PaintArea(device);
    DrawHeader(painter, landscape, run);
    painter.translate(0, kHeaderHeight);
    DrawChartPage(painter, landscape - QSizeF(0, kHeaderHeight), run, result, charts[c]);
    painter.translate(0, -kHeaderHeight);
    DrawFooter(painter, landscape, date, static_cast<int>(pages.size() + c) + 1, count);
  }
  return painter.end();
}

} // namespace

bool DrawSheet(QPagedPaintDevice &device, const TRun &run, const TRunResult &result,
               const QDate &date) {
  const QPageLayout given = device.pageLayout();
  device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, kMargins,
                                   QPageLayout::Millimeter));
  const bool isDrawn = DrawPages(device, run, result, date);
  device.setPageLayout(given);
  return isDrawn;
}

std::string SaveSheet(const std::string &path, const TRun &run, const TRunResult &result,
                      const QDate &date) {
  return SaveWhole(path, [&] {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
      QPdfWriter writer(&buffer);
      writer.setTitle(run.Name.empty() ? Words(kSheetTitle) : Words(run.Name));
      writer.setCreator(QStringLiteral("ARVEQ pipecalc"));
      if (!DrawSheet(writer, run, result, date))
        return QByteArray();
    }
    return buffer.data();
  });
}

bool SheetDate(QDate &date) {
  const char *epoch = std::getenv("SOURCE_DATE_EPOCH");
  if (epoch == nullptr) {
    date = QDate::currentDate();
    return true;
  }
  const std::string_view text(epoch);
  long long seconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || seconds < 0)
    return false;
  date = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).date();
  return date.isValid();
}

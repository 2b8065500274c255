#include "ChartHover.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "Calculate.h"
#include "CzechTexts.h"
#include "DesignFormat.h"
#include "FlowState.h"
#include "RunCells.h"
#include "RunWords.h"

namespace {

// A value as a person would type it into the calculator: three significant
// digits, as far as the pointer can tell a point on the chart.
QString TypedText(double value) {
  const int decade = static_cast<int>(std::floor(std::log10(value)));
  const double step = std::pow(10.0, decade - 2);
  QString text = QString::number(std::round(value / step) * step, 'f', std::max(0, 2 - decade));
  if (text.contains('.')) {
    while (text.endsWith('0'))
      text.chop(1);
    if (text.endsWith('.'))
      text.chop(1);
  }
  return text;
}

QString Text(const std::string &label) { return QString::fromStdString(label); }

// A catalogue size beside the diameter, when the calculator shows one.
void AddSize(QStringList &parts, const QString &which, const std::string &nominal,
             const std::string &diameter) {
  if (nominal != " ")
    parts << QStringLiteral("nejbližší ") + which + QStringLiteral(" rozměr ") + Text(nominal) +
                 QStringLiteral(" (") + Text(diameter) + ')';
}

} // namespace

QString ChartPointText(bool cpvc, double flowRate, double pressureDrop) {
  TFormTexts texts;
  texts.Edit1 = TypedText(pressureDrop).toStdString();
  texts.Edit2 = TypedText(flowRate).toStdString();
  texts.ComboBox2 = cpvc ? "CPVC" : "PVC";
  const TFormTexts typed = texts;
  // The run and the chart find the module's state as they left it.
  const TFlowState kept = FlowState;
  RunCalculation(texts);
  FlowState = kept;
  // The calculator would move a value outside its range to the bound.
  if (texts.Edit1 != typed.Edit1 || texts.Edit2 != typed.Edit2)
    return QStringLiteral("Q %1  l/s, R %2  Pa/mb: mimo rozsah kalkulátoru")
        .arg(Text(typed.Edit2), Text(typed.Edit1));
  QStringList parts;
  parts << QStringLiteral("Q ") + Text(texts.Label18) + QStringLiteral(", R ") +
               Text(texts.Label17) + QStringLiteral(": d ") + Text(texts.Label16) +
               QStringLiteral(", v ") + Text(texts.Label19);
  AddSize(parts, QStringLiteral("menší"), texts.Label12, texts.Label11);
  AddSize(parts, QStringLiteral("větší"), texts.Label22, texts.Label21);
  QString text = parts.join(QStringLiteral("; "));
  if (!texts.Label24.empty())
    text += QStringLiteral("  ") + Text(texts.Label24);
  return text;
}

QString SectionPointText(const TRun &run, const TRunResult &result, std::size_t index) {
  const TRunSection &section = run.Sections[index];
  const TSectionResult &computed = result.Sections[index];
  QString text = QStringLiteral("úsek %1").arg(index + 1);
  if (!section.Label.empty())
    text += ' ' + Quoted(QString::fromStdString(section.Label));
  text += QStringLiteral(": ") + CellText({run, section, computed, TRunColumn::Size}) +
          QStringLiteral(", Q ") + QuantityText(computed.FlowRate, QStringLiteral("l/s")) +
          QStringLiteral(", R ") + QuantityText(computed.PressureDrop, QStringLiteral("Pa/mb")) +
          QStringLiteral(", v ") + QuantityText(computed.Velocity, QStringLiteral("m/s"));
  if (computed.IsOverVelocity)
    text += QStringLiteral("  ") + Utf8Text(VelocityMarkWords);
  if (computed.IsOverPressureDrop)
    text += QStringLiteral("  ") + Utf8Text(PressureDropMarkWords);
  return text;
}

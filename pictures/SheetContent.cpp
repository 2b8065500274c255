#include "SheetContent.h"

#include <QPainter>
#include <array>
#include <charconv>

#include "Calculate.h"
#include "FlowState.h"
#include "FormatQuantity.h"
#include "RunNumber.h"
#include "RunWords.h"
#include "SolveFlow.h"

namespace {

// An extended constant in the shortest digits that tell it from every other,
// "1637.05966698816", with a typeset minus sign.
QString Extended(long double value) {
  char text[64];
  const auto [end, error] = std::to_chars(std::begin(text), std::end(text), value);
  return QString::fromLatin1(text, static_cast<qsizetype>(end - text)).replace('-', QChar(0x2212));
}

QString OrNotGiven(const std::optional<double> &value, const QString &unit, const QString &none) {
  return value ? Given(*value) + QStringLiteral("  ") + unit : none;
}

QString FittingsText(const TRunSection &section) {
  QStringList lines;
  for (const TFittingKindInfo &info : FittingKinds)
    if (const int count = section.Fittings[FittingIndex(info.Kind)]; count > 0)
      lines << QStringLiteral("%1× %2").arg(count).arg(Words(FittingKindWords(info.Kind)));
  return lines.isEmpty() ? QStringLiteral("–") : lines.join('\n');
}

TTableRow SectionInputRow(const TRun &run, std::size_t index) {
  const TRunSection &s = run.Sections[index];
  const TTableCell type = s.Type ? TTableCell{Words(PipeTypeWords(*s.Type))}
                                 : TTableCell{Words(PipeTypeWords(run.Type)), SheetGrey};
  return {{QString::number(index + 1)},
          {Words(SectionLabel(s, index))},
          type,
          {s.IsAutoSize ? QStringLiteral("auto") : Nominal(s.NominalSize)},
          {Given(s.FlowRate)},
          {Given(s.Length)},
          {Given(s.Rise)},
          {Given(s.Zeta)},
          {s.Kv ? Given(*s.Kv) : QStringLiteral("–")},
          {Given(s.Extra)},
          {FittingsText(s)}};
}

QString ReplacedK(const TRun &run) {
  QStringList replaced;
  for (const TFittingKindInfo &info : FittingKinds)
    if (const std::optional<double> &k = run.FittingK[FittingIndex(info.Kind)])
      replaced << QStringLiteral("%1: K = %2").arg(Words(FittingKindWords(info.Kind)), Given(*k));
  return replaced.isEmpty() ? QStringLiteral("žádné") : replaced.join(QStringLiteral("; "));
}

void AddTurbulentFactors(TSheetFlow &flow) {
  flow.RichParagraph(QStringLiteral("Součinitel tření <i>f</i><sub>T</sub> podle jmenovitého "
                                    "rozměru:"),
                     true);
  std::vector<TTableColumn> columns;
  TTableRow row;
  const double width = flow.PageWidth() / static_cast<double>(PVCSizes.size());
  for (std::size_t i = 0; i < PVCSizes.size(); ++i) {
    columns.push_back({Nominal(PVCSizes[i].Nominal), width});
    row.push_back({Given(TurbulentFrictionFactors[i])});
  }
  flow.Table(columns, {row}, {.KeepTogether = true});
}

void AddLengthRatios(TSheetFlow &flow, const TRun &run) {
  flow.RichParagraph(QStringLiteral("Ekvivalentní délka <i>L</i>/<i>D</i> podle druhu tvarovky a "
                                    "součinitel <i>K</i> v této trase:"),
                     true);
  const std::vector<TTableColumn> columns = {{QStringLiteral("tvarovka"), 200, false},
                                             {QStringLiteral("v souboru trasy"), 130, false},
                                             {QStringLiteral("L/D"), 50},
                                             {QStringLiteral("K"), 160, false}};
  std::vector<TTableRow> rows;
  for (const TFittingKindInfo &info : FittingKinds) {
    const std::optional<double> &k = run.FittingK[FittingIndex(info.Kind)];
    rows.push_back({{Words(FittingKindWords(info.Kind))},
                    {Words(info.Name)},
                    {Given(info.LengthRatio)},
                    k ? TTableCell{QStringLiteral("%1 (náhradní)").arg(Given(*k)), Qt::black, true}
                      : TTableCell{QStringLiteral("podle rozměru"), SheetGrey}});
  }
  flow.Table(columns, rows, {.KeepTogether = true});
}

} // namespace

QString Words(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Quantity(double value) { return QString::fromStdString(FormatQuantity(value)); }

QString Given(double value) { return QString::fromStdString(RunNumberText(value)); }

QString Nominal(double nominal) {
  return QString::fromStdString(NominalCaption(nominal)) + QStringLiteral(" \"");
}

QString CzechDate(const QDate &date) {
  return QStringLiteral("%1. %2. %3").arg(date.day()).arg(date.month()).arg(date.year());
}

void AddLabelledValues(TSheetFlow &flow, const std::vector<std::pair<QString, QString>> &values,
                       double labelWidth) {
  const double valueWidth = flow.PageWidth() - labelWidth;
  for (const auto &[label, value] : values) {
    const auto caption = std::make_shared<TWrappedText>(label, SheetFont(11), labelWidth - 8, 2);
    const auto text = std::make_shared<TWrappedText>(value, SheetFont(11), valueWidth, 6);
    const double height = std::max(caption->Height(), text->Height()) + 2;
    flow.Add(
        {height, [caption, text, labelWidth, valueWidth](QPainter &painter) {
           painter.setPen(SheetGrey);
           caption->Draw(painter, QRectF(0, 0, labelWidth - 8, caption->Height()), Qt::AlignLeft);
           painter.setPen(Qt::black);
           text->Draw(painter, QRectF(labelWidth, 0, valueWidth, text->Height()), Qt::AlignLeft);
         }});
  }
}

void AddTitleBlock(TSheetFlow &flow, const TRun &run, const QDate &date) {
  flow.Paragraph(Words(kSheetTitle), SheetFont(20, true), SheetNavy);
  flow.Space(6);
  const std::pair<const char *, QString> rows[] = {{"název", Words(run.Name)},
                                                   {"projekt", Words(run.Project)},
                                                   {"zpracoval", Words(run.Author)},
                                                   {"datum", CzechDate(date)},
                                                   {"poznámka", Words(run.Note)}};
  constexpr double kLabelWidth = 100, kPadding = 5;
  const double width = flow.PageWidth();
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const auto label = std::make_shared<TWrappedText>(Words(rows[i].first), SheetFont(11),
                                                      kLabelWidth - 2 * kPadding, 1);
    const bool isName = i == 0;
    const auto value = std::make_shared<TWrappedText>(
        rows[i].second, SheetFont(isName ? 13 : 11, isName), width - kLabelWidth - 2 * kPadding,
        i + 1 == std::size(rows) ? 6 : 3);
    const double height = std::max(label->Height(), value->Height()) + 2 * kPadding;
    const bool isLast = i + 1 == std::size(rows);
    TBlock block{height, [=](QPainter &painter) {
                   painter.setPen(QPen(SheetNavy, 1.2));
                   painter.drawLine(QPointF(0, 0), QPointF(width, 0));
                   painter.drawLine(QPointF(0, 0), QPointF(0, height));
                   painter.drawLine(QPointF(width, 0), QPointF(width, height));
                   painter.drawLine(QPointF(kLabelWidth, 0), QPointF(kLabelWidth, height));
                   if (isLast)
                     painter.drawLine(QPointF(0, height), QPointF(width, height));
                   painter.setPen(SheetGrey);
                   label->Draw(painter, QRectF(kPadding, kPadding, kLabelWidth, label->Height()),
                               Qt::AlignLeft);
                   painter.setPen(Qt::black);
                   value->Draw(painter,
                               QRectF(kLabelWidth + kPadding, kPadding,
                                      width - kLabelWidth - 2 * kPadding, value->Height()),
                               Qt::AlignLeft);
                 }};
    block.KeepWithNext = !isLast;
    flow.Add(std::move(block));
  }
}

void AddInputs(TSheetFlow &flow, const TRun &run) {
  flow.Heading(QStringLiteral("1  Zadání"));
  AddLabelledValues(
      flow,
      {{QStringLiteral("typ trubky trasy"), Words(PipeTypeWords(run.Type))},
       {QStringLiteral("dispoziční tlak na začátku"),
        OrNotGiven(run.Supply, QStringLiteral("kPa"), QStringLiteral("nezadán"))},
       {QStringLiteral("nejmenší tlak na konci"), Given(run.Residual) + QStringLiteral("  kPa")},
       {QStringLiteral("největší rychlost v"),
        OrNotGiven(run.MaxVelocity, QStringLiteral("m/s"),
                   QStringLiteral("nezadána; označí se rychlost nad 5 m/s, kdy varuje "
                                  "kalkulátor"))},
       {QStringLiteral("největší pokles tlaku R"),
        OrNotGiven(run.MaxPressureDrop, QStringLiteral("Pa/mb"), QStringLiteral("nezadán"))},
       {QStringLiteral("náhradní součinitele K"), ReplacedK(run)}},
      190);
  flow.Space(8);
  const std::vector<TTableColumn> columns = {
      {QStringLiteral("č."), 22},
      {QStringLiteral("úsek"), 92, false},
      {QStringLiteral("typ"), 34, false},
      {QStringLiteral("rozměr"), 44, false},
      {QStringLiteral("Q\n[l/s]"), 44},
      {QStringLiteral("délka\n[m]"), 44},
      {QStringLiteral("převýšení\n[m]"), 54},
      {QStringLiteral("ζ"), 32},
      {QStringLiteral("kv\n[m³/h]"), 44},
      {QStringLiteral("další\nztráta\n[kPa]"), 50},
      {QStringLiteral("tvarovky"), flow.PageWidth() - 460, false, 10}};
  std::vector<TTableRow> rows;
  for (std::size_t i = 0; i < run.Sections.size(); ++i)
    rows.push_back(SectionInputRow(run, i));
  flow.Table(columns, rows);
  flow.Paragraph(QStringLiteral("Šedě typ trasy u úseků bez vlastního typu. Převýšení je výška "
                                "konce úseku nad jeho začátkem, spád záporně."),
                 SheetFont(10), SheetGrey);
}

void AddMethod(TSheetFlow &flow, const TRun &run) {
  flow.Heading(QStringLiteral("2  Postup výpočtu"));
  const QString rho = Extended(WaterDensity), g = Extended(GravityAcceleration);
  const QString paragraphs[] = {
      QStringLiteral("Voda 20 °C: hustota ρ = %1 kg/m³, tíhové zrychlení g = %2 m/s².").arg(rho, g),
      QStringLiteral(
          "Vnitřní průměr <i>d</i> [mm] je katalogový vnitřní rozměr trubky daného materiálu a "
          "jmenovitého rozměru. Rozměr „auto“ je nejmenší rozměr, který kalkulátor pro materiál "
          "nabízí a při kterém rychlost ani pokles tlaku nepřekročí zadané meze trasy; "
          "nevyhoví-li žádný, použije se největší."),
      QStringLiteral("Rychlost z rovnice kontinuity: <i>v</i> = 4000 · <i>Q</i> / (π · "
                     "<i>d</i><sup>2</sup>) &nbsp; [<i>v</i> m/s, <i>Q</i> l/s, <i>d</i> mm]."),
      QStringLiteral("Pokles tlaku třením: <i>R</i> = <i>C</i> · <i>Q</i><sup>%1</sup> · "
                     "(<i>d</i> / 25)<sup>%2</sup>, <i>C</i> = %3 &nbsp; [<i>R</i> Pa/m, <i>Q</i> "
                     "l/s, <i>d</i> mm]; ztráta třením Δ<i>p</i><sub>t</sub> = <i>R</i> · "
                     "<i>L</i> / 1000 [kPa], <i>L</i> délka úseku [m].")
          .arg(Extended(FrictionFlowExponent), Extended(FrictionDiameterExponent),
               Extended(FrictionCoefficient)),
      QStringLiteral(
          "Místní ztráty: Δ<i>p</i><sub>m</sub> = (Σ<i>K</i> + ζ) · ρ · <i>v</i><sup>2</sup> / 2 "
          "/ 1000 [kPa]. Σ<i>K</i> = Σ <i>n</i> · <i>K</i> přes tvarovky úseku, <i>K</i> = "
          "<i>f</i><sub>T</sub> · <i>L</i>/<i>D</i> (Craneova metoda): <i>f</i><sub>T</sub> "
          "součinitel tření při plně turbulentním proudění podle jmenovitého rozměru, "
          "<i>L</i>/<i>D</i> ekvivalentní délka tvarovky v průměrech trubky (tabulky níže). "
          "Náhradní součinitel trasy platí při každém rozměru. ζ je součet dalších "
          "součinitelů místních ztrát úseku."),
      QStringLiteral("Zařízení: Δ<i>p</i><sub>z</sub> = 100 · (3.6 · <i>Q</i> / "
                     "<i>k</i><sub>v</sub>)<sup>2</sup> + Δ<i>p</i><sub>další</sub> [kPa]; "
                     "<i>k</i><sub>v</sub> [m³/h] je průtok zařízením při tlakové ztrátě 1 bar "
                     "(100 kPa), 3.6 · <i>Q</i> je průtok v m³/h."),
      QStringLiteral("Převýšení: Δ<i>p</i><sub>h</sub> = ρ · <i>g</i> · Δ<i>h</i> / 1000 [kPa]; "
                     "Δ<i>h</i> [m] převýšení konce úseku nad začátkem, spád záporně."),
      QStringLiteral(
          "Ztráta úseku Δ<i>p</i> = Δ<i>p</i><sub>t</sub> + Δ<i>p</i><sub>m</sub> + "
          "Δ<i>p</i><sub>z</sub> + Δ<i>p</i><sub>h</sub>; tlak za úsekem <i>i</i> je dispoziční "
          "tlak bez ztrát úseků 1 až <i>i</i>; potřebný tlak na začátku = nejmenší tlak na konci "
          "+ Σ Δ<i>p</i>."),
      QStringLiteral(
          "Meze: rychlost nad největší rychlostí <i>v</i> (bez ní nad 5 m/s, kdy varuje "
          "kalkulátor) označuje „Rychlost!“, pokles tlaku nad největším poklesem <i>R</i> "
          "„Tření!“. Trasa vyhovuje, když žádný úsek mez nepřekračuje a tlak na konci není menší "
          "než nejmenší tlak na konci."),
      QStringLiteral("Každá hodnota se počítá v rozšířené přesnosti a ukládá jako číslo double, "
                     "stejně jako v kalkulátoru; výsledky jsou uvedeny na 4 platné číslice.")};
  for (const QString &paragraph : paragraphs)
    flow.RichParagraph(paragraph);
  flow.Space(6);
  AddTurbulentFactors(flow);
  flow.Space(8);
  AddLengthRatios(flow, run);
}

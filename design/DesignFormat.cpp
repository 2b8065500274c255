#include "DesignFormat.h"

#include "Calculate.h"
#include "FormatQuantity.h"
#include "RunWords.h"

QString Utf8Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString QuantityText(double value) { return QString::fromStdString(FormatQuantity(value)); }

QString QuantityText(double value, const QString &unit) {
  return QuantityText(value) + QStringLiteral("  ") + unit;
}

QString NominalText(double nominal) {
  return QString::fromStdString(NominalCaption(nominal)) + QStringLiteral(" \"");
}

QString PipeTypeText(TPipeType type) { return Utf8Text(PipeTypeWords(type)); }

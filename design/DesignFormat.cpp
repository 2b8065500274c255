#include "DesignFormat.h"

#include "Calculate.h"
#include "FormatQuantity.h"

QString QuantityText(double value) { return QString::fromStdString(FormatQuantity(value)); }

QString QuantityText(double value, const QString &unit) {
  return QuantityText(value) + QStringLiteral("  ") + unit;
}

QString NominalText(double nominal) {
  return QString::fromStdString(NominalCaption(nominal)) + QStringLiteral(" \"");
}

QString PipeTypeText(TPipeType type) {
  return type == TPipeType::CPVC ? QStringLiteral("CPVC") : QStringLiteral("PVC");
}

#include "DesignFormat.h"

#include "DesignWords.h"
#include "RunWords.h"

QString Utf8Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString QuantityText(double value) { return Utf8Text(NumberWords(value)); }

QString QuantityText(double value, const QString &unit) {
  return QuantityText(value) + QStringLiteral("  ") + unit;
}

QString NominalText(double nominal) { return Utf8Text(NominalWords(nominal)); }

QString PipeTypeText(TPipeType type) { return Utf8Text(PipeTypeWords(type)); }

QColor ToneColor(TCellTone tone) {
  switch (tone) {
  case TCellTone::Input:
    return Qt::black;
  case TCellTone::Result:
    return NavyColor;
  case TCellTone::FromRun:
    return GreyColor;
  case TCellTone::OverVelocity:
    return TealColor;
  case TCellTone::OverLimit:
    return PurpleColor;
  case TCellTone::Found:
    return FoundColor;
  }
  return Qt::black;
}

Qt::Alignment AlignmentOf(TCellAlign align) {
  return (align == TCellAlign::Right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

#pragma once

#include <QColor>
#include <QString>
#include <string_view>

#include "PipeRun.h"
#include "RunCells.h"

// Numbers and marks as the calculator shows them.

// The core's UTF-8 words as the window's text.
QString Utf8Text(std::string_view text);

// FormatQuantity's text: "341.6", "-44.05", "0".
QString QuantityText(double value);

// A quantity with its unit, two blanks between as in the calculator's
// labels: "341.6  kPa".
QString QuantityText(double value, const QString &unit);

// A nominal size as the calculator's result label shows it: "1 1/2 \"".
QString NominalText(double nominal);

QString PipeTypeText(TPipeType type);

// A core cell's tone and alignment as the window draws them.
QColor ToneColor(TCellTone tone);
Qt::Alignment AlignmentOf(TCellAlign align);

// The calculator's colours.
inline const QColor NavyColor(0, 0, 128);     // captions and results
inline const QColor TealColor(0, 128, 128);   // the velocity warning
inline const QColor PurpleColor(128, 0, 128); // the message line
inline const QColor GreenColor(0, 128, 0);    // the button
inline const QColor GreyColor(128, 128, 128); // a value taken from the run
inline const QColor FoundColor(0, 110, 60);   // a flow found from the outlets
// Behind the sections from the supply to the critical end.
inline const QColor CriticalPathColor(255, 236, 214);

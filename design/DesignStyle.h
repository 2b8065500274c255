#pragma once

#include <QColor>
#include <QFont>

class QDialog;
class QDialogButtonBox;
class QLabel;
class QString;
class QWidget;

// The calculator's look: Tahoma, bold, in pixel sizes and its colours.

QFont TahomaFont(int pixelSize, bool bold = true);

// Sets a widget's font and the colour of its text.
void SetLook(QWidget *widget, int pixelSize, const QColor &color, bool bold = true);

// Captions, navy as the calculator's; inputs black; messages purple.
void SetCaptionLook(QWidget *widget);
void SetInputLook(QWidget *widget);
void SetMessageLook(QWidget *widget);

// The dialogs' parts: a label in a colour, OK and "Zrušit", the line that
// says why OK was refused.
QLabel *DialogLabel(const QString &text, QWidget *parent, const QColor &color);
QDialogButtonBox *DialogButtons(QDialog *dialog);
QLabel *DialogMessageLine(QWidget *parent);

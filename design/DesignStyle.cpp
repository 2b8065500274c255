#include "DesignStyle.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

#include "DesignFormat.h"

QFont TahomaFont(int pixelSize, bool bold) {
  QFont font(QStringLiteral("Tahoma"));
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

void SetLook(QWidget *widget, int pixelSize, const QColor &color, bool bold) {
  widget->setFont(TahomaFont(pixelSize, bold));
  QPalette palette = widget->palette();
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    palette.setColor(role, color);
  widget->setPalette(palette);
}

void SetCaptionLook(QWidget *widget) { SetLook(widget, 13, NavyColor); }

void SetInputLook(QWidget *widget) { SetLook(widget, 12, Qt::black); }

void SetMessageLook(QWidget *widget) { SetLook(widget, 13, PurpleColor); }

QLabel *DialogLabel(const QString &text, QWidget *parent, const QColor &color) {
  auto *label = new QLabel(text, parent);
  SetLook(label, 13, color);
  return label;
}

QDialogButtonBox *DialogButtons(QDialog *dialog) {
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Zrušit"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

QLabel *DialogMessageLine(QWidget *parent) {
  auto *label = new QLabel(parent);
  label->setWordWrap(true);
  SetMessageLook(label);
  return label;
}

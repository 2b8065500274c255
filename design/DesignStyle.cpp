#include "DesignStyle.h"

#include <QPalette>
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

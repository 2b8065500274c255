#include "ScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// Fits each window as it shows, and again once its frame is known.
class TScreenFit : public QObject {
public:
  using QObject::QObject;

  bool eventFilter(QObject *watched, QEvent *event) override {
    auto *widget = qobject_cast<QWidget *>(watched);
    if (event->type() == QEvent::Show && widget && widget->isWindow() &&
        widget->windowType() != Qt::Popup && widget->windowType() != Qt::ToolTip) {
      FitToScreen(widget);
      QTimer::singleShot(0, widget, [window = QPointer<QWidget>(widget)] {
        if (window && window->isVisible())
          FitToScreen(window);
      });
    }
    return false;
  }
};

} // namespace

void KeepWindowsOnScreen() {
  static QPointer<TScreenFit> fit;
  if (!fit) {
    fit = new TScreenFit(qApp);
    qApp->installEventFilter(fit);
  }
}

void FitToScreen(QWidget *window) {
  const QScreen *screen = window->screen();
  if (!screen)
    return;
  const QRect area = screen->availableGeometry();
  const QMargins frame =
      window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
  const QSize room = area.size().shrunkBy(frame);
  if (window->width() > room.width() || window->height() > room.height())
    window->resize(window->size().boundedTo(room).expandedTo(window->minimumSize()));
  const QRect placed = window->frameGeometry();
  const int x = std::max(area.left(), std::min(placed.x(), area.right() + 1 - placed.width()));
  const int y = std::max(area.top(), std::min(placed.y(), area.bottom() + 1 - placed.height()));
  if (x != placed.x() || y != placed.y())
    window->move(x, y);
}

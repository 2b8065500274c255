// From an edit to the repaint that shows its results, in the Qt design
// window with a 2,000-section run: the time from handing a typed length to
// the model until the window has painted everything the edit changed.
//   bench_design_window_edit [EDITS]

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "DesignWindow.h"
#include "LongRun.h"
#include "RunColumns.h"
#include "RunTableModel.h"

namespace {

// Paints the window at its update request and notes when the paint is done.
class TPaintDone : public QObject {
public:
  bool eventFilter(QObject *object, QEvent *event) override {
    if (event->type() != QEvent::UpdateRequest || Passing)
      return false;
    Passing = true;
    QCoreApplication::sendEvent(object, event);
    Passing = false;
    Painted = true;
    return true;
  }
  bool Painted = false;

private:
  bool Passing = false;
};

} // namespace

int main(int argc, char **argv) {
  QApplication application(argc, argv);
  const int edits = argc > 1 ? std::atoi(argv[1]) : 21;
  TDesignWindow window;
  window.show();
  TRunTableModel &model = window.Model();
  window.App().Document().ResetRun(LongRun(2000));
  for (int i = 0; i < 20; ++i)
    QApplication::processEvents();

  TPaintDone done;
  window.installEventFilter(&done);
  std::vector<double> times;
  for (int i = 0; i < edits; ++i) {
    done.Painted = false;
    QElapsedTimer clock;
    clock.start();
    // A section near the top, on screen; its change reaches every later row.
    model.setData(model.index(3, static_cast<int>(TRunColumn::Length)), i % 2 ? "20" : "21");
    while (!done.Painted)
      QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    times.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
  }
  std::sort(times.begin(), times.end());
  std::printf("edit to repaint, 2000 sections, %d edits: median %.2f ms, max %.2f ms\n", edits,
              times[times.size() / 2], times.back());
  return 0;
}

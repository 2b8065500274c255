// A design window with an unsaved edit that waits to be killed: opens the
// run file given, types 50 into the first section's length and runs until
// the test that started it ends it with SIGKILL.

#include <QApplication>

#include "DesignWindow.h"
#include "RunColumns.h"

int main(int argc, char **argv) {
  QApplication application(argc, argv);
  if (argc != 2)
    return 2;
  TDesignWindow window;
  window.show();
  if (!window.OpenFile(QString::fromLocal8Bit(argv[1])))
    return 1;
  if (!window.App().TypeInto({{TRunMember::Length, 0}, "50"}))
    return 1;
  return QApplication::exec();
}

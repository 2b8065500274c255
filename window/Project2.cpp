// The calculator program: one window, open until it is closed.

#include <QApplication>

#include "Fonts.h"
#include "Unit2.h"

int main(int argc, char **argv) {
  QApplication application(argc, argv);
  InstallWindowFonts();
  TForm1 Form1;
  Form1.show();
  return application.exec();
}

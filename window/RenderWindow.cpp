// Renders the calculator window after a sample calculation to a PNG file:
//   QT_QPA_PLATFORM=offscreen RenderWindow docs/window.png

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>

#include "Fonts.h"
#include "Unit2.h"

int main(int argc, char **argv) {
  QApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: RenderWindow FILE.png\n");
    return 2;
  }
  InstallWindowFonts();
  TForm1 form;
  form.show();
  form.findChild<QLineEdit *>("Edit1")->setText("500");
  form.findChild<QLineEdit *>("Edit2")->setText("1");
  form.findChild<QPushButton *>("Button1")->click();
  if (!form.grab().save(argv[1])) {
    std::fprintf(stderr, "RenderWindow: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}

// The design window and each of its dialogs at 200 %: on a screen of
// 1920 × 1080 pixels, 960 × 540 in the window's units, every one opens
// within the screen and no smaller than its fields need.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "DesignWindow.h"
#include "Fonts.h"
#include "RunColumns.h"
#include "RunEditor.h"
#include "RunTableView.h"

namespace {

// Where a modal window showed, and whether it held its fields, once it
// shows; then it is closed.
class TDialogLook {
public:
  TDialogLook() {
    auto *timer = new QTimer(&Owner);
    QObject::connect(timer, &QTimer::timeout, [this, timer] {
      auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
      if (!dialog || !dialog->isVisible())
        return;
      timer->stop();
      Frame = dialog->frameGeometry();
      Size = dialog->size();
      Least = dialog->minimumSizeHint();
      Title = dialog->windowTitle();
      QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
    });
    timer->start(20);
  }
  QRect Frame;
  QSize Size, Least;
  QString Title;

private:
  QObject Owner;
};

class DesignScaleTest : public testing::Test {
protected:
  void SetUp() override {
    Window = std::make_unique<TDesignWindow>();
    Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
  }

  QAction *Action(const char *text) {
    for (QAction *action : Window->findChildren<QAction *>())
      if (action->text() == QString::fromUtf8(text))
        return action;
    ADD_FAILURE() << "no action " << text;
    return nullptr;
  }

  std::unique_ptr<TDesignWindow> Window;
};

TEST_F(DesignScaleTest, TheWindowAndEveryDialogOpenWithinTheScreen) {
  const QRect screen = Window->screen()->availableGeometry();
  ASSERT_EQ(Window->screen()->devicePixelRatio(), 2);
  ASSERT_EQ(screen.size(), QSize(960, 540));
  EXPECT_TRUE(screen.contains(Window->frameGeometry()))
      << Window->frameGeometry().width() << "×" << Window->frameGeometry().height();
  EXPECT_GE(Window->width(), Window->minimumSizeHint().width());
  EXPECT_GE(Window->height(), Window->minimumSizeHint().height());

  TRunTableView *table = Window->Editor()->Table();
  table->setCurrentIndex(table->model()->index(0, static_cast<int>(TRunColumn::Length)));
  struct TCase {
    const char *What;
    std::function<void()> Open;
  };
  const TCase cases[] = {
      {"tvarovky", [&] { Action("&Tvarovky úseku…")->trigger(); }},
      {"součinitele", [&] { Action("&Součinitele tvarovek…")->trigger(); }},
      {"o programu", [&] { Action("&O programu")->trigger(); }},
      {"otevřít", [&] { Action("&Otevřít…")->trigger(); }},
      {"import", [&] { Action("&Importovat úseky z CSV…")->trigger(); }},
      {"uložit jako", [&] { Action("Uložit &jako…")->trigger(); }},
      {"export", [&] { Action("&Exportovat PDF…")->trigger(); }},
      {"šablona", [&] { Action("Uložit šablonu &CSV…")->trigger(); }},
      {"tisk", [&] { Action("&Tisk…")->trigger(); }},
      {"náhled", [&] { Action("Ná&hled tisku…")->trigger(); }},
      {"chyba", [&] { Window->OpenFile(QStringLiteral("/nowhere/run.json")); }},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.What);
    TDialogLook look;
    c.Open();
    ASSERT_TRUE(look.Frame.isValid()) << "no dialog";
    EXPECT_TRUE(screen.contains(look.Frame))
        << look.Title.toStdString() << ": " << look.Frame.x() << "," << look.Frame.y() << " "
        << look.Frame.width() << "×" << look.Frame.height();
    EXPECT_GE(look.Size.width(), look.Least.width()) << look.Title.toStdString();
    EXPECT_GE(look.Size.height(), look.Least.height()) << look.Title.toStdString();
  }
}

} // namespace

int main(int argc, char **argv) {
  // 200 % on an offscreen screen of 1920 × 1080, set before Qt starts.
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" SCREEN_CONFIG);
  qputenv("QT_SCALE_FACTOR", "2");
  QTemporaryDir settings;
  qputenv("XDG_CONFIG_HOME", settings.path().toUtf8());
  QApplication application(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("ARVEQ"));
  QApplication::setApplicationName(QStringLiteral("arveq-pipe-design-test"));
  InstallWindowFonts();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

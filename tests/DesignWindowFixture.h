#pragma once

// The design window shown offscreen with the worked run written to a
// folder of the test's own, and a hand for its message boxes.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string_view>

#include "DesignWindow.h"
#include "RunColumns.h"
#include "RunEditor.h"
#include "RunTableModel.h"
#include "RunTableView.h"
#include "WorkedRun.h"

// Answers the next message box with the button of that text, once it shows;
// keeps the box's text.
class TBoxAnswer {
public:
  explicit TBoxAnswer(const QString &button) {
    auto *timer = new QTimer(&Owner);
    QObject::connect(timer, &QTimer::timeout, [this, timer, button] {
      auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
      if (!box)
        return;
      timer->stop();
      Text = box->text();
      for (QAbstractButton *b : box->buttons())
        if (b->text().remove('&') == button) {
          b->click();
          return;
        }
      ADD_FAILURE() << "no button " << button.toStdString();
      box->done(QMessageBox::Cancel);
    });
    timer->start(10);
  }
  QString Text;

private:
  QObject Owner;
};

class DesignWindowTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(Folder.isValid());
    Worked = Write("worked.json", worked::kJson);
    Window = std::make_unique<TDesignWindow>();
    Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
  }

  QString Write(const char *name, std::string_view bytes) {
    const QString path = Folder.filePath(QString::fromUtf8(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path;
  }

  TRunTableModel &Model() { return Window->Model(); }
  TRunTableView *Table() { return Window->Editor()->Table(); }
  QModelIndex Cell(int row, TRunColumn column) {
    return Model().index(row, static_cast<int>(column));
  }
  QString TotalText(TRunColumn column) {
    const QTableView *totals = nullptr;
    for (const QTableView *view : Window->Editor()->findChildren<QTableView *>())
      if (view != Table() && view != static_cast<const QTableView *>(Window->Editor()->Ends()))
        totals = view;
    return totals->model()->index(0, static_cast<int>(column)).data().toString();
  }

  // Types a text into a cell of the sections' table and presses Enter.
  void TypeIntoCell(int row, TRunColumn column, const QString &text) {
    Window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    Table()->setFocus();
    Table()->setCurrentIndex(Cell(row, column));
    QTest::keyClick(Table(), Qt::Key_F2);
    QWidget *editor = QApplication::focusWidget();
    ASSERT_NE(editor, Table());
    auto *line = qobject_cast<QLineEdit *>(editor);
    ASSERT_NE(line, nullptr);
    line->selectAll();
    QTest::keyClicks(line, text);
    QTest::keyClick(line, Qt::Key_Return);
    // The editor hands its text over in a queued call.
    QApplication::processEvents();
  }

  QTemporaryDir Folder;
  QString Worked;
  std::unique_ptr<TDesignWindow> Window;
};

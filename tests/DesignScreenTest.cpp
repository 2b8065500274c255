// The design window as a person meets it: Save's checks against the disk
// through its dialogs, the names its dialogs offer, the table's columns, the
// menus after a sheet is made, and the help.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileDialog>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QToolTip>
#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>

#include "DesignCommands.h"
#include "DesignFormat.h"
#include "DesignWindowFixture.h"
#include "Outlets.h"
#include "PrintSheet.h"
#include "QtPrinting.h"
#include "RunCheck.h"
#include "RunDelegate.h"
#include "RunFile.h"
#include "RunFiles.h"
#include "RunMembers.h"

namespace {

// Does the next steps with the modal windows that show, one after another;
// a step says whether the window was its to handle. What a step does that
// opens another window waits for a queued call, so that the hand can reach
// that one too.
class TModalHand {
public:
  using TStep = std::function<bool(QWidget *)>;
  explicit TModalHand(std::vector<TStep> steps) : Steps(std::move(steps)) {
    auto *timer = new QTimer(&Owner);
    QObject::connect(timer, &QTimer::timeout, [this, timer] {
      QWidget *modal = QApplication::activeModalWidget();
      if (modal && modal != Handled.data() && Next < Steps.size() && Steps[Next](modal)) {
        Handled = modal;
        ++Next;
      }
      if (Next == Steps.size())
        timer->stop();
    });
    timer->start(10);
  }
  bool IsDone() const { return Next == Steps.size(); }

private:
  std::vector<TStep> Steps;
  std::size_t Next = 0;
  QPointer<QWidget> Handled;
  QObject Owner;
};

// A message box answered with the button of that text; its text kept.
TModalHand::TStep Box(const QString &button, QString *text = nullptr) {
  return [button, text](QWidget *modal) {
    auto *box = qobject_cast<QMessageBox *>(modal);
    if (!box)
      return false;
    if (text)
      *text = box->text();
    for (QAbstractButton *b : box->buttons())
      if (b->text().remove('&') == button) {
        QMetaObject::invokeMethod(b, &QAbstractButton::click, Qt::QueuedConnection);
        return true;
      }
    ADD_FAILURE() << "no button " << button.toStdString() << " in " << box->text().toStdString();
    QMetaObject::invokeMethod(box, &QDialog::reject, Qt::QueuedConnection);
    return true;
  };
}

// A file dialog given a name, or cancelled when the name is empty; what it
// offered first and its filters kept.
TModalHand::TStep FileDialog(const QString &name, QString *offered = nullptr,
                             QStringList *filters = nullptr) {
  return [name, offered, filters](QWidget *modal) {
    auto *dialog = qobject_cast<QFileDialog *>(modal);
    if (!dialog)
      return false;
    if (offered)
      *offered = dialog->selectedFiles().value(0);
    if (filters)
      *filters = dialog->nameFilters();
    if (name.isEmpty()) {
      QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
    } else {
      // Typed too, as a person types it: selectFile passes over a name the
      // dialog's list does not show, such as a FIFO's, once it has read
      // the folder.
      dialog->selectFile(name);
      if (auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        edit->setText(name);
      QMetaObject::invokeMethod(dialog, &QDialog::accept, Qt::QueuedConnection);
    }
    return true;
  };
}

QByteArray Bytes(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct stat Status(const QString &path) {
  struct stat status {};
  EXPECT_EQ(stat(path.toLocal8Bit().constData(), &status), 0);
  return status;
}

// Gives a file the time of change of another status, to the nanosecond.
void SetModified(const QString &path, const struct stat &like, long seconds = 0) {
  timespec times[2] = {like.st_atim, like.st_mtim};
  times[1].tv_sec += seconds;
  ASSERT_EQ(utimensat(AT_FDCWD, path.toLocal8Bit().constData(), times, 0), 0);
}

class DesignScreenTest : public DesignWindowTest {
protected:
  QAction *Action(const char *text) {
    for (QAction *action : Window->findChildren<QAction *>())
      if (action->text() == QString::fromUtf8(text))
        return action;
    ADD_FAILURE() << "no action " << text;
    return nullptr;
  }

  // Every cell's text, with its mark, within its column; a label within the
  // labels' limit.
  void ExpectEveryCellFits() {
    const QFontMetrics metrics = Table()->fontMetrics();
    const int padding = CellPadding(Table());
    for (int row = 0; row < Model().rowCount(); ++row)
      for (int column = 0; column < RunColumnCount; ++column) {
        const QModelIndex index = Model().index(row, column);
        const QString text = index.data().toString();
        const QString mark = index.data(TRunTableModel::MarkRole).toString();
        int width = padding + metrics.horizontalAdvance(text);
        if (!mark.isEmpty())
          width += metrics.horizontalAdvance(QStringLiteral("  ") + mark);
        if (column == static_cast<int>(TRunColumn::Label))
          width = std::min(width, Table()->LabelLimit());
        EXPECT_GE(Table()->columnWidth(column), width)
            << "row " << row << ", column " << column << ": " << text.toStdString();
      }
  }
};

// Another program changed the run's file since it was opened or saved, in
// one of the ways Save tells: the size, the time, or the file itself.
TEST_F(DesignScreenTest, SaveAsksBeforeOverwritingAFileChangedOnDisk) {
  ASSERT_TRUE(Window->OpenFile(Worked));
  struct TCase {
    const char *What;
    std::function<void()> Change;
  };
  const TCase cases[] = {
      {"size",
       [&] {
         QFile file(Worked);
         ASSERT_TRUE(file.open(QIODevice::Append));
         file.write("\n");
       }},
      {"time", [&] { SetModified(Worked, Status(Worked), 10); }},
      {"identity",
       [&] {
         const QString copy = Write("copy.json", Bytes(Worked).toStdString());
         SetModified(copy, Status(Worked));
         ASSERT_EQ(rename(copy.toLocal8Bit().constData(), Worked.toLocal8Bit().constData()), 0);
       }},
  };
  int length = 50;
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.What);
    TypeIntoCell(0, TRunColumn::Length, QString::number(++length));
    c.Change();
    const QByteArray theirs = Bytes(Worked);
    QString question;
    {
      TModalHand hand({Box(QStringLiteral("Neukládat"), &question)});
      EXPECT_FALSE(Window->Save());
      EXPECT_TRUE(hand.IsDone());
    }
    EXPECT_TRUE(question.contains(QStringLiteral("worked.json změnil jiný program")))
        << question.toStdString();
    EXPECT_EQ(Bytes(Worked), theirs);
    EXPECT_TRUE(Window->App().Document().IsModified());
    {
      TModalHand hand({Box(QStringLiteral("Přepsat"))});
      EXPECT_TRUE(Window->Save());
    }
    EXPECT_EQ(Bytes(Worked).toStdString(), WriteJsonRun(Model().Run()));
    EXPECT_FALSE(Window->App().Document().IsModified());
  }

  // A file as Save left it is saved without a question.
  {
    TModalHand hand({Box(QStringLiteral("Přepsat"))});
    EXPECT_TRUE(Window->Save());
    EXPECT_FALSE(hand.IsDone());
  }

  // The run's file turned into a link to a FIFO is refused, the FIFO left.
  const QString fifo = Folder.filePath("fifo");
  ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  ASSERT_TRUE(QFile::remove(Worked));
  ASSERT_TRUE(QFile::link(fifo, Worked));
  QString error;
  {
    TModalHand hand({Box(QStringLiteral("OK"), &error)});
    EXPECT_FALSE(Window->Save());
  }
  EXPECT_EQ(error, QString::fromUtf8("soubor „worked.json“ nelze uložit: není to obyčejný soubor"));
  EXPECT_TRUE(QFileInfo(Worked).isSymLink());
}

// Save As adds ".json" in its dialog, so the dialog asks about the file that
// is written; a FIFO chosen there is refused.
TEST_F(DesignScreenTest, SaveAsAsksAboutTheFileItWritesAndRefusesAFifo) {
  ASSERT_TRUE(Window->OpenFile(Worked));
  const QString other = Write("other.json", "theirs");
  QString question;
  {
    TModalHand hand({FileDialog(QStringLiteral("other")), Box(QStringLiteral("Yes"), &question)});
    EXPECT_TRUE(Window->SaveAs());
    EXPECT_TRUE(hand.IsDone());
  }
  EXPECT_TRUE(question.contains(QStringLiteral("other.json"))) << question.toStdString();
  EXPECT_EQ(QString::fromStdString(Window->App().Document().FilePath()), other);
  EXPECT_EQ(Bytes(other).toStdString(), WriteJsonRun(Model().Run()));

  const QString fifo = Folder.filePath("pipe.json");
  ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  QString error;
  {
    TModalHand hand({FileDialog(QStringLiteral("pipe.json")), Box(QStringLiteral("Yes")),
                     Box(QStringLiteral("OK"), &error)});
    EXPECT_FALSE(Window->SaveAs());
    EXPECT_TRUE(hand.IsDone());
  }
  EXPECT_EQ(error, QString::fromUtf8("soubor „pipe.json“ nelze uložit: není to obyčejný soubor"));
  EXPECT_EQ(QString::fromStdString(Window->App().Document().FilePath()), other);
}

// Open offers CSV files too; Save As and Export PDF offer a name made of the
// run's, and printing to a file starts beside the run's file.
TEST_F(DesignScreenTest, DialogsOfferTheRunsFilesAndNames) {
  QStringList filters;
  {
    TModalHand hand({FileDialog({}, nullptr, &filters)});
    Action("&Otevřít…")->trigger();
  }
  ASSERT_FALSE(filters.isEmpty());
  EXPECT_TRUE(filters[0].contains(QStringLiteral("*.json")) &&
              filters[0].contains(QStringLiteral("*.csv")))
      << filters[0].toStdString();

  ASSERT_TRUE(Model().Core().SetRunMemberText(TRunMember::Name, "Rozvod vody, objekt B/2"));
  for (const char *action : {"Uložit &jako…", "&Exportovat PDF…"}) {
    SCOPED_TRACE(action);
    QString offered;
    TModalHand hand({FileDialog({}, &offered)});
    Action(action)->trigger();
    EXPECT_EQ(QFileInfo(offered).completeBaseName(), QStringLiteral("Rozvod vody, objekt B_2"));
  }

  {
    TModalHand hand({Box(QStringLiteral("Neukládat"))});
    ASSERT_TRUE(Window->OpenFile(Worked));
  }
  QString printFile;
  {
    TModalHand hand({[&](QWidget *modal) {
      auto *dialog = qobject_cast<QPrintDialog *>(modal);
      if (!dialog)
        return false;
      if (auto *file = dialog->findChild<QLineEdit *>(QStringLiteral("filename")))
        printFile = file->text();
      QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
      return true;
    }});
    Action("&Tisk…")->trigger();
  }
  EXPECT_EQ(printFile, Folder.filePath("worked.pdf"));
}

// After an edit no number is cut short ("0.00…"), a mark never covers its
// number and a long label stops at its limit, whole in its tool tip.
TEST_F(DesignScreenTest, ColumnsFollowTheirCellsAfterEveryEdit) {
  ASSERT_TRUE(Window->OpenFile(Worked));
  ExpectEveryCellFits();
  TypeIntoCell(0, TRunColumn::Length, "0.001");
  EXPECT_TRUE(Cell(0, TRunColumn::FrictionLoss).data().toString().startsWith("0.000"));
  ExpectEveryCellFits();
  ASSERT_TRUE(Model().Core().SetRunMemberText(TRunMember::MaxVelocity, "0.2"));
  EXPECT_EQ(Cell(1, TRunColumn::Velocity).data(TRunTableModel::MarkRole), "Rychlost!");
  ExpectEveryCellFits();

  const QString label = QStringLiteral("pripojka od vodomerne sachty po patu stoupacky B");
  TypeIntoCell(1, TRunColumn::Label, label);
  ExpectEveryCellFits();
  EXPECT_LE(Table()->columnWidth(static_cast<int>(TRunColumn::Label)), Table()->LabelLimit());
  const QRect cell = Table()->visualRect(Cell(1, TRunColumn::Label));
  QHelpEvent help(QEvent::ToolTip, cell.center(), Table()->viewport()->mapToGlobal(cell.center()));
  QApplication::sendEvent(Table()->viewport(), &help);
  EXPECT_EQ(QToolTip::text(), label);
  QToolTip::hideText();

  // Undone, the short label shows whole: no tool tip for it.
  Model().Core().Undo();
  ExpectEveryCellFits();
  EXPECT_LT(Table()->columnWidth(static_cast<int>(TRunColumn::Label)), Table()->LabelLimit());
  for (int wait = 0; wait < 100 && QToolTip::isVisible(); ++wait)
    QTest::qWait(10);
  const QRect shortCell = Table()->visualRect(Cell(1, TRunColumn::Label));
  QHelpEvent shortHelp(QEvent::ToolTip, shortCell.center(),
                       Table()->viewport()->mapToGlobal(shortCell.center()));
  QApplication::sendEvent(Table()->viewport(), &shortHelp);
  EXPECT_FALSE(QToolTip::isVisible()) << QToolTip::text().toStdString();
}

TEST_F(DesignScreenTest, TheSizeListIsAsWideAsItsLongestItem) {
  Window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
  Table()->setFocus();
  Table()->setCurrentIndex(Cell(0, TRunColumn::Size));
  QTest::keyClick(Table(), Qt::Key_F2);
  auto *combo = qobject_cast<QComboBox *>(QApplication::focusWidget());
  if (!combo)
    combo = qobject_cast<QComboBox *>(QApplication::focusWidget()->parentWidget());
  ASSERT_NE(combo, nullptr);
  combo->showPopup();
  int widest = 0;
  for (int item = 0; item < combo->count(); ++item)
    widest =
        std::max(widest, combo->view()->fontMetrics().horizontalAdvance(combo->itemText(item)));
  EXPECT_GE(combo->view()->viewport()->width(), widest + CellPadding(combo->view()));
  combo->hidePopup();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
}

// The sheet is drawn with fonts of its own: exporting it, printing it
// through Qt's PDF engine, as printers on Linux are driven, or previewing
// it leaves the window's letters as they were.
TEST_F(DesignScreenTest, MenusLookTheSameAfterTheSheetIsMade) {
  ASSERT_TRUE(Window->OpenFile(Worked));
  const auto grabMenus = [&] {
    QList<QImage> images{Window->menuBar()->grab().toImage()};
    for (QAction *action : Window->menuBar()->actions()) {
      QMenu *menu = action->menu();
      menu->popup(Window->mapToGlobal(QPoint(20, 20)));
      EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
      images.append(menu->grab().toImage());
      menu->hide();
    }
    return images;
  };
  const QList<QImage> before = grabMenus();
  ASSERT_EQ(before.size(), static_cast<int>(DesignMenus().size()) + 1);

  ASSERT_TRUE(Window->ExportPdfTo(Folder.filePath("sheet.pdf")));
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(Folder.filePath("printed.pdf"));
  ASSERT_TRUE(PrintSheet(printer, Model().Run(), Model().Result(),
                         {"1. 1. 2026", "1", "x", TLanguage::Czech}));
  {
    TModalHand hand({[](QWidget *modal) {
      auto *dialog = qobject_cast<QPrintPreviewDialog *>(modal);
      if (dialog)
        QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
      return dialog != nullptr;
    }});
    Action("Ná&hled tisku…")->trigger();
    EXPECT_TRUE(hand.IsDone());
  }

  const QList<QImage> after = grabMenus();
  ASSERT_EQ(after.size(), before.size());
  for (int i = 0; i < before.size(); ++i)
    EXPECT_TRUE(after[i] == before[i]) << "menu " << i;
}

TEST_F(DesignScreenTest, F1OpensTheManualInTheBrowser) {
  QUrl opened;
  Window->SetUrlOpener([&opened](const QUrl &url) {
    opened = url;
    return true;
  });
  Window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
  QTest::keyClick(Window.get(), Qt::Key_F1);
  ASSERT_TRUE(opened.isLocalFile()) << opened.toString().toStdString();
  EXPECT_EQ(QFileInfo(opened.toLocalFile()).canonicalFilePath(),
            QFileInfo(QStringLiteral(HELP_DIR "/navod.html")).canonicalFilePath());

  // A desktop with no browser says so.
  Window->SetUrlOpener([](const QUrl &) { return false; });
  QString error;
  {
    TModalHand hand({Box(QStringLiteral("OK"), &error)});
    Window->ShowManual();
  }
  EXPECT_TRUE(error.startsWith(QString::fromUtf8("Návod nelze otevřít v prohlížeči")))
      << error.toStdString();
}

// The template the help menu saves opens as a run of one section, its
// header naming every section member and the kinds of every outlet table.
TEST_F(DesignScreenTest, TheSavedCsvTemplateIsARunFile) {
  const QString path = Folder.filePath("useky.csv");
  ASSERT_TRUE(Window->SaveCsvTemplateTo(path));
  TRun run;
  bool isJson = true;
  std::string error;
  ASSERT_TRUE(ReadRunFile(path.toStdString(), run, isJson, error)) << error;
  EXPECT_FALSE(isJson);
  TRunProblem problem;
  EXPECT_TRUE(CheckRun(run, problem)) << ProblemText(problem);
  ASSERT_EQ(run.Sections.size(), 1);
  EXPECT_EQ(run.Sections[0].Label, "přívod");
  EXPECT_EQ(run.Sections[0].FlowRate, 1.2);
  EXPECT_EQ(run.Sections[0].Fittings[FittingIndex(TFittingKind::Elbow90)], 3);
  const std::string bytes = Bytes(path).toStdString();
  const std::string header = ";" + bytes.substr(0, bytes.find_first_of("\r\n")) + ";";
  std::vector<std::string_view> names(SectionMembers.size());
  std::transform(SectionMembers.begin(), SectionMembers.end(), names.begin(), MemberName);
  for (const TOutletTable table :
       {TOutletTable::Din1988300, TOutletTable::Csn755455, TOutletTable::Pn92B01706})
    for (const TOutletKind &kind : OutletTableKinds(table))
      names.push_back(kind.Name);
  for (const std::string_view name : names)
    EXPECT_NE(header.find(";" + std::string(name) + ";"), std::string::npos) << name;
}

// The manual in each language is well formed and names every member a run
// file may hold, every fitting kind, each outlet table and its kinds, every
// flow method and building.
class DesignManual : public testing::TestWithParam<const char *> {};

TEST_P(DesignManual, NamesEveryMemberTheRunFilesKnow) {
  const QString manual = QStringLiteral(HELP_DIR "/") + QString::fromUtf8(GetParam());
  QProcess xmllint;
  xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), manual});
  ASSERT_TRUE(xmllint.waitForFinished()) << "xmllint from libxml2-utils";
  EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAllStandardError().toStdString();

  const QString text = QString::fromUtf8(Bytes(manual));
  std::vector<std::string_view> names;
  for (int member = static_cast<int>(TRunMember::Version);
       member <= static_cast<int>(TRunMember::Continuous); ++member)
    names.push_back(MemberName(static_cast<TRunMember>(member)));
  for (const TFittingKindInfo &info : FittingKinds)
    names.push_back(info.Name);
  for (const TOutletTable table :
       {TOutletTable::Din1988300, TOutletTable::Csn755455, TOutletTable::Pn92B01706}) {
    names.push_back(OutletTableName(table));
    for (const TOutletKind &kind : OutletTableKinds(table))
      names.push_back(kind.Name);
  }
  for (const TFlowMethod method :
       {TFlowMethod::Sum, TFlowMethod::Din1988300, TFlowMethod::SqrtSumSquares,
        TFlowMethod::Simultaneity, TFlowMethod::Pn92B01706})
    names.push_back(FlowMethodName(method));
  for (const TBuilding building :
       {TBuilding::Residential, TBuilding::HospitalWard, TBuilding::Hotel, TBuilding::School,
        TBuilding::Office, TBuilding::NursingHome, TBuilding::SeniorHousing,
        TBuilding::DepartmentStore})
    names.push_back(BuildingName(building));
  for (const std::string_view name : names)
    EXPECT_TRUE(text.contains(QStringLiteral("<code>%1</code>").arg(Utf8Text(name))) ||
                text.contains(QStringLiteral("<code>\"%1\"</code>").arg(Utf8Text(name))))
        << name;
}

INSTANTIATE_TEST_SUITE_P(Languages, DesignManual,
                         testing::Values("navod.html", "navod.pl.html", "navod.en.html"));

} // namespace

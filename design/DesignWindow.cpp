#include "DesignWindow.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QSettings>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

#include "ChartTab.h"
#include "DesignFormat.h"
#include "DesignPlatform.h"
#include "DesignStyle.h"
#include "RunColumns.h"
#include "RunEditor.h"
#include "RunSummary.h"
#include "RunTableView.h"
#include "RunWords.h"
#include "ScreenFit.h"
#include "SizeTableTab.h"

namespace {

// A printer with a sheet going in and one coming out, for desktops whose
// theme has none: the styles have no printer of their own.
QIcon PrinterIcon() {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(60, 60, 60), 1.5));
  painter.setBrush(Qt::white);
  painter.drawRect(QRectF(9.5, 3.5, 13, 10));
  painter.setBrush(QColor(120, 130, 140));
  painter.drawRoundedRect(QRectF(3.5, 11.5, 25, 12), 2, 2);
  painter.setBrush(Qt::white);
  painter.drawRect(QRectF(8.5, 19.5, 15, 9));
  painter.setPen(QPen(QColor(0, 0, 128), 1));
  for (const double y : {22.5, 25.5})
    painter.drawLine(QPointF(11, y), QPointF(21, y));
  painter.end();
  return QIcon(pixmap);
}

// Theme icons where the desktop has them, the style's own elsewhere.
QIcon Icon(const QString &name) {
  if (QIcon::hasThemeIcon(name))
    return QIcon::fromTheme(name);
  if (name == QLatin1String("document-print"))
    return PrinterIcon();
  static const std::pair<const char *, QStyle::StandardPixmap> kIcons[] = {
      {"document-new", QStyle::SP_FileIcon},
      {"document-open", QStyle::SP_DialogOpenButton},
      {"document-save", QStyle::SP_DialogSaveButton},
      {"edit-undo", QStyle::SP_ArrowBack},
      {"edit-redo", QStyle::SP_ArrowForward},
      {"list-add", QStyle::SP_FileDialogNewFolder},
      {"list-remove", QStyle::SP_TrashIcon},
      {"go-up", QStyle::SP_ArrowUp},
      {"go-down", QStyle::SP_ArrowDown}};
  for (const auto &[icon, pixmap] : kIcons)
    if (name == QLatin1String(icon))
      return QApplication::style()->standardIcon(pixmap);
  return {};
}

} // namespace

TDesignWindow::TDesignWindow(QWidget *parent) : QMainWindow(parent) {
  KeepWindowsOnScreen();
  setFont(TahomaFont(12, false));
  Pages = new QTabWidget(this);
  RunTab = new TRunEditor(Run.Model(), Pages);
  SizeTab = new TSizeTableTab(Run.Model(), Pages);
  Pages->addTab(RunTab, QStringLiteral("Trasa"));
  ChartTab = new TChartTab(Run.Model(), Pages);
  Pages->addTab(SizeTab, QStringLiteral("Tabulka rozměrů"));
  Pages->addTab(ChartTab, QStringLiteral("Graf tření"));
  setCentralWidget(Pages);

  Verdict = new QLabel(this);
  statusBar()->addPermanentWidget(Verdict);
  CreateActions();
  CreateMenus();

  TRunTableModel &model = Run.Model();
  connect(&Run, &TRunDocument::StateChanged, this, &TDesignWindow::ShowTitle);
  connect(&model, &TRunTableModel::RunChanged, this, &TDesignWindow::ShowVerdict);
  connect(&model, &TRunTableModel::RunChanged, this, &TDesignWindow::EnableSectionActions);
  connect(RunTab->Table()->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &TDesignWindow::EnableSectionActions);

  const std::filesystem::path recoveryFolder = RecoveryFolder();
  if (!recoveryFolder.empty()) {
    Keeper = std::make_unique<TRecoveryKeeper>(Run.Core(), recoveryFolder);
    auto *recoveryTimer = new QTimer(this);
    connect(recoveryTimer, &QTimer::timeout, this, [this] { Keeper->Tick(); });
    recoveryTimer->start(TRecoveryKeeper::TickMilliseconds);
  }

  resize(1280, 760);
  restoreGeometry(QSettings().value(QStringLiteral("geometry")).toByteArray());
  ShowTitle();
  ShowVerdict();
  EnableSectionActions();
}

TDesignWindow::~TDesignWindow() = default;

QString TDesignWindow::StatusVerdict() const { return Verdict->text(); }

void TDesignWindow::Restore(TRecoveryOffer offer) {
  RestoreRecoveryCopy(offer.Content, Run.Core());
  if (Keeper)
    Keeper->TakeOver(std::move(offer));
  else
    DiscardRecoveryCopy(offer);
}

QAction *TDesignWindow::AddAction(const QString &text, const QKeySequence &keys,
                                  const QString &icon) {
  auto *action = new QAction(text, this);
  action->setShortcut(keys);
  if (!icon.isEmpty())
    action->setIcon(Icon(icon));
  return action;
}

void TDesignWindow::CreateActions() {
  TActions &a = Actions;
  a.New =
      AddAction(QStringLiteral("&Nová trasa"), QKeySequence::New, QStringLiteral("document-new"));
  a.Open =
      AddAction(QStringLiteral("&Otevřít…"), QKeySequence::Open, QStringLiteral("document-open"));
  a.Import = AddAction(QStringLiteral("&Importovat úseky z CSV…"), {}, {});
  a.Save =
      AddAction(QStringLiteral("&Uložit"), QKeySequence::Save, QStringLiteral("document-save"));
  a.SaveAs = AddAction(QStringLiteral("Uložit &jako…"), QKeySequence::SaveAs, {});
  a.Print =
      AddAction(QStringLiteral("&Tisk…"), QKeySequence::Print, QStringLiteral("document-print"));
  a.Preview =
      AddAction(QStringLiteral("&Náhled tisku…"), {}, QStringLiteral("document-print-preview"));
  a.ExportPdf = AddAction(QStringLiteral("&Exportovat PDF…"), {}, {});
  a.Quit = AddAction(QStringLiteral("&Konec"), QKeySequence::Quit, {});
  a.Undo = AddAction(QStringLiteral("&Zpět"), QKeySequence::Undo, QStringLiteral("edit-undo"));
  a.Redo = AddAction(QStringLiteral("Z&novu"), {}, QStringLiteral("edit-redo"));
  // Ctrl+Y beside the desktop's own redo keys, once: a key twice is ambiguous.
  QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
  redoKeys.removeAll(QKeySequence(Qt::CTRL | Qt::Key_Y));
  redoKeys.prepend(QKeySequence(Qt::CTRL | Qt::Key_Y));
  a.Redo->setShortcuts(redoKeys);
  a.Insert = AddAction(QStringLiteral("&Vložit úsek"), QKeySequence(Qt::CTRL | Qt::Key_Insert),
                       QStringLiteral("list-add"));
  a.Remove = AddAction(QStringLiteral("&Odstranit úsek"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
                       QStringLiteral("list-remove"));
  // Keys no editor uses: Alt+Down and Alt+Up open the lists.
  a.MoveUp = AddAction(QStringLiteral("Posunout úsek &nahoru"),
                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Up), QStringLiteral("go-up"));
  a.MoveDown =
      AddAction(QStringLiteral("Posunout úsek &dolů"),
                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Down), QStringLiteral("go-down"));
  a.Fittings =
      AddAction(QStringLiteral("&Tvarovky úseku…"), QKeySequence(Qt::CTRL | Qt::Key_T), {});
  a.FittingK = AddAction(QStringLiteral("&Součinitele tvarovek…"), {}, {});
  a.Manual = AddAction(QStringLiteral("&Návod"), QKeySequence::HelpContents,
                       QStringLiteral("help-contents"));
  a.CsvTemplate = AddAction(QStringLiteral("Uložit šablonu &CSV…"), {}, {});
  a.About = AddAction(QStringLiteral("&O programu"), {}, {});

  TDesignDocument &core = Run.Core();
  connect(a.Undo, &QAction::triggered, this, [&core] { core.Undo(); });
  connect(a.Redo, &QAction::triggered, this, [&core] { core.Redo(); });

  connect(a.New, &QAction::triggered, this, &TDesignWindow::NewRun);
  connect(a.Open, &QAction::triggered, this, &TDesignWindow::OpenWithDialog);
  connect(a.Import, &QAction::triggered, this, &TDesignWindow::ImportWithDialog);
  connect(a.Save, &QAction::triggered, this, &TDesignWindow::Save);
  connect(a.SaveAs, &QAction::triggered, this, &TDesignWindow::SaveAs);
  connect(a.Print, &QAction::triggered, this, &TDesignWindow::PrintWithDialog);
  connect(a.Preview, &QAction::triggered, this, &TDesignWindow::PreviewWithDialog);
  connect(a.ExportPdf, &QAction::triggered, this, &TDesignWindow::ExportPdfWithDialog);
  connect(a.Quit, &QAction::triggered, this, &QWidget::close);
  connect(a.Insert, &QAction::triggered, this, &TDesignWindow::InsertSection);
  connect(a.Remove, &QAction::triggered, this, &TDesignWindow::RemoveSection);
  connect(a.MoveUp, &QAction::triggered, this, [this] { MoveSection(-1); });
  connect(a.MoveDown, &QAction::triggered, this, [this] { MoveSection(1); });
  connect(a.Fittings, &QAction::triggered, this, &TDesignWindow::EditFittings);
  connect(a.FittingK, &QAction::triggered, RunTab, &TRunEditor::EditFittingK);
  connect(a.Manual, &QAction::triggered, this, &TDesignWindow::ShowManual);
  connect(a.CsvTemplate, &QAction::triggered, this, &TDesignWindow::SaveCsvTemplateWithDialog);
  // The tabs change wherever the focus is, and no key reaches a cell.
  const std::pair<QKeySequence, int> tabKeys[] = {
      {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
      {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
      {QKeySequence(Qt::CTRL | Qt::Key_Backtab), -1},
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
      {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1}};
  for (const auto &[keys, step] : tabKeys) {
    auto *shortcut = new QShortcut(keys, this);
    connect(shortcut, &QShortcut::activated, this, [this, step = step] {
      Pages->setCurrentIndex((Pages->currentIndex() + step + Pages->count()) % Pages->count());
    });
  }
  connect(a.About, &QAction::triggered, this, [this] {
    QMessageBox::about(
        this, QStringLiteral("O programu"),
        QStringLiteral("<b>Návrh potrubí ARVEQ</b> %1<br><br>Tlakové ztráty potrubní "
                       "trasy z PVC a CPVC: úseky, tvarovky, armatury, převýšení "
                       "a potřebný tlak; tabulka rozměrů.<br><br>ARVEQ sp. z o. o.")
            .arg(QStringLiteral(ARVEQ_VERSION)));
  });
}

void TDesignWindow::CreateMenus() {
  const TActions &a = Actions;
  QMenu *file = menuBar()->addMenu(QStringLiteral("&Soubor"));
  file->addActions({a.New, a.Open});
  RecentMenu = file->addMenu(QStringLiteral("Naposledy &otevřené"));
  connect(RecentMenu, &QMenu::aboutToShow, this, &TDesignWindow::ShowRecentFiles);
  file->addAction(a.Import);
  file->addSeparator();
  file->addActions({a.Save, a.SaveAs});
  file->addSeparator();
  file->addActions({a.Print, a.Preview, a.ExportPdf});
  file->addSeparator();
  file->addAction(a.Quit);

  QMenu *edit = menuBar()->addMenu(QStringLiteral("Úp&ravy"));
  edit->addActions({a.Undo, a.Redo});
  edit->addSeparator();
  edit->addActions({a.Insert, a.Remove, a.MoveUp, a.MoveDown});
  edit->addSeparator();
  edit->addActions({a.Fittings, a.FittingK});

  QMenu *help = menuBar()->addMenu(QStringLiteral("&Nápověda"));
  help->addActions({a.Manual, a.CsvTemplate});
  help->addSeparator();
  help->addAction(a.About);

  QToolBar *tools = addToolBar(QStringLiteral("Nástroje"));
  tools->setObjectName(QStringLiteral("tools"));
  tools->addActions({a.New, a.Open, a.Save, a.Print});
  tools->addSeparator();
  tools->addActions({a.Undo, a.Redo});
  tools->addSeparator();
  tools->addActions({a.Insert, a.Remove, a.MoveUp, a.MoveDown});
}

void TDesignWindow::ShowTitle() {
  setWindowTitle(DocumentName() + QStringLiteral("[*] – Návrh potrubí ARVEQ"));
  setWindowModified(Run.IsModified());
  ShowUndoSteps();
}

// The undo and redo actions name the step they take back or again.
void TDesignWindow::ShowUndoSteps() {
  const TEditHistory &history = Run.Core().History();
  const QString undo = Utf8Text(history.UndoText()), redo = Utf8Text(history.RedoText());
  Actions.Undo->setEnabled(history.CanUndo());
  Actions.Redo->setEnabled(history.CanRedo());
  Actions.Undo->setText(undo.isEmpty() ? QStringLiteral("&Zpět")
                                       : QStringLiteral("&Zpět: ") + undo);
  Actions.Redo->setText(redo.isEmpty() ? QStringLiteral("Z&novu")
                                       : QStringLiteral("Z&novu: ") + redo);
}

QString TDesignWindow::DocumentName() const {
  const QString path = Run.FilePath();
  return path.isEmpty() ? QStringLiteral("bez názvu") : QFileInfo(path).fileName();
}

void TDesignWindow::ShowVerdict() {
  const TRun &run = Run.Model().Run();
  const TRunResult &result = Run.Model().Result();
  Verdict->setText(ShortVerdictText(run, result));
  SetLook(Verdict, 12, IsRunPassed(run, result) ? GreenColor : PurpleColor);
}

void TDesignWindow::EnableSectionActions() {
  const int row = RunTab->CurrentRow();
  const int rows = Run.Model().rowCount();
  Actions.Remove->setEnabled(row >= 0);
  Actions.Fittings->setEnabled(row >= 0);
  Actions.MoveUp->setEnabled(row > 0);
  Actions.MoveDown->setEnabled(row >= 0 && row + 1 < rows);
}

void TDesignWindow::InsertSection() {
  const int row = RunTab->CurrentRow() + 1;
  const int at = row > 0 ? row : Run.Model().rowCount();
  if (Run.Model().InsertSection(at))
    RunTab->Table()->setCurrentIndex(Run.Model().index(at, static_cast<int>(TRunColumn::Length)));
}

void TDesignWindow::RemoveSection() {
  const QModelIndex current = RunTab->Table()->currentIndex();
  if (!current.isValid() || !Run.Model().RemoveSection(current.row()))
    return;
  const int rows = Run.Model().rowCount();
  if (rows > 0)
    RunTab->Table()->setCurrentIndex(
        Run.Model().index(std::min(current.row(), rows - 1), current.column()));
}

void TDesignWindow::MoveSection(int step) {
  // A cell being edited keeps its place.
  if (RunTab->Table()->IsEditing())
    return;
  const QModelIndex current = RunTab->Table()->currentIndex();
  const int to = current.row() + step;
  if (!current.isValid() || to < 0 || to >= Run.Model().rowCount())
    return;
  if (Run.Model().MoveSection(current.row(), to))
    RunTab->Table()->setCurrentIndex(Run.Model().index(to, current.column()));
}

void TDesignWindow::EditFittings() {
  const int row = RunTab->CurrentRow();
  if (row >= 0)
    RunTab->EditFittings(row);
}

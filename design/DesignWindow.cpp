#include "DesignWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

#include "ChartTab.h"
#include "DesignFormat.h"
#include "DesignPlatform.h"
#include "DesignStyle.h"
#include "Recovery.h"
#include "RunEditor.h"
#include "RunTableModel.h"
#include "RunTableView.h"
#include "ScreenFit.h"
#include "SizeTableTab.h"
#include "Texts.h"

namespace {

// A printer with a sheet going in and one coming out, for desktops whose
// theme has none: the styles have no printer of their own. Drawn for the
// screen's scale too.
QPixmap PrinterPixmap(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(size / 32.0, size / 32.0);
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
  return pixmap;
}

// Theme icons where the desktop has them, the style's own elsewhere.
QIcon Icon(std::string_view name) {
  const QString theme = Utf8Text(name);
  if (name.empty())
    return {};
  if (QIcon::hasThemeIcon(theme))
    return QIcon::fromTheme(theme);
  if (name == "document-print") {
    QIcon printer;
    for (const int size : {16, 32, 64})
      printer.addPixmap(PrinterPixmap(size));
    return printer;
  }
  static const std::pair<std::string_view, QStyle::StandardPixmap> kIcons[] = {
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
    if (name == icon)
      return QApplication::style()->standardIcon(pixmap);
  return {};
}

int QtKey(const TShortcut &shortcut) {
  switch (shortcut.Key) {
  case TKey::Letter:
    return Qt::Key_A + (shortcut.Letter - 'A');
  case TKey::Insert:
    return Qt::Key_Insert;
  case TKey::Delete:
    return Qt::Key_Delete;
  case TKey::Up:
    return Qt::Key_Up;
  case TKey::Down:
    return Qt::Key_Down;
  case TKey::Tab:
    // Shift+Tab comes as Backtab.
    return shortcut.Shift ? Qt::Key_Backtab : Qt::Key_Tab;
  case TKey::PageUp:
    return Qt::Key_PageUp;
  case TKey::PageDown:
    return Qt::Key_PageDown;
  case TKey::F1:
    return Qt::Key_F1;
  case TKey::None:
    break;
  }
  return 0;
}

// A command's keys as Qt's: Ctrl+Shift+Tab both ways it may arrive.
QList<QKeySequence> KeysOf(const TCommandInfo &info) {
  QList<QKeySequence> keys;
  for (const TShortcut &shortcut : info.Shortcuts) {
    if (shortcut.Key == TKey::None)
      continue;
    const auto modifiers = (shortcut.Ctrl ? Qt::ControlModifier : Qt::NoModifier) |
                           (shortcut.Shift ? Qt::ShiftModifier : Qt::NoModifier);
    keys << QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(QtKey(shortcut))));
    if (shortcut.Key == TKey::Tab && shortcut.Shift)
      keys << QKeySequence(QKeyCombination(Qt::ControlModifier, Qt::Key_Backtab));
  }
  return keys;
}

} // namespace

TDesignWindow::TDesignWindow(QWidget *parent) : QMainWindow(parent) {
  KeepWindowsOnScreen();
  setFont(TahomaFont(12, false));
  IDesignShell &shell = *this;
  Application = std::make_unique<TDesignApp>(shell, StoredDesignSettings(), RecoveryFolder());
  Table = std::make_unique<TRunTableModel>(*Application);
  CreateActions();
  Pages = new QTabWidget(this);
  RunTab = new TRunEditor(
      *Table, [this](TCommand command) { return Action(command); }, Pages);
  SizeTab = new TSizeTableTab(*Table, Pages);
  ChartTab = new TChartTab(*Table, Pages);
  Pages->addTab(RunTab, QStringLiteral("Trasa"));
  Pages->addTab(SizeTab, QStringLiteral("Tabulka rozměrů"));
  Pages->addTab(ChartTab, QStringLiteral("Graf tření"));
  setCentralWidget(Pages);

  Verdict = new QLabel(this);
  statusBar()->addPermanentWidget(Verdict);
  CreateMenus();
  connect(RunTab->Table()->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &TDesignWindow::ShowState);

  auto *recoveryTimer = new QTimer(this);
  connect(recoveryTimer, &QTimer::timeout, this, [this] { Application->Tick(); });
  recoveryTimer->start(TRecoveryKeeper::TickMilliseconds);

  // In logical units, which the screen's scale makes pixels; the window
  // then fits the screen's free area (ScreenFit), a saved place too.
  resize(1280, 760);
  restoreGeometry(QSettings().value(QStringLiteral("geometry")).toByteArray());
  ShowState();
}

TDesignWindow::~TDesignWindow() {
  // The tabs' views use the table model and the application, which go
  // before QWidget deletes its children: a view whose editor is still open
  // would hand its text to a model already gone.
  delete Pages;
  Application->SetView(nullptr);
}

QString TDesignWindow::StatusVerdict() const { return Verdict->text(); }

void TDesignWindow::CreateActions() {
  for (int i = 0; i < CommandCount; ++i) {
    const auto command = static_cast<TCommand>(i);
    const TCommandInfo &info = CommandInfo(command);
    auto *action = new QAction(Utf8Text(CommandMenuText(command)), this);
    action->setShortcuts(KeysOf(info));
    action->setIcon(Icon(info.Icon));
    if (const std::string_view tool = CommandToolText(command); !tool.empty()) {
      action->setIconText(Utf8Text(tool));
      action->setToolTip(Utf8Text(tool));
    }
    connect(action, &QAction::triggered, this, [this, command] { Application->Run(command); });
    // The tabs change wherever the focus is; no menu shows them.
    if (command == TCommand::NextTab || command == TCommand::PreviousTab)
      addAction(action);
    Actions[static_cast<std::size_t>(i)] = action;
  }
}

void TDesignWindow::CreateMenus() {
  for (const TMenu &menu : DesignMenus()) {
    QMenu *bar = menuBar()->addMenu(Utf8Text(MenuTitle(menu)));
    for (const TMenuItem &item : menu.Items)
      if (item.Kind == TMenuItem::Separator) {
        bar->addSeparator();
      } else if (item.Kind == TMenuItem::RecentFiles) {
        RecentMenu = bar->addMenu(Utf8Text(RecentFilesMenuText()));
        connect(RecentMenu, &QMenu::aboutToShow, this, &TDesignWindow::ShowRecentFiles);
      } else {
        bar->addAction(Action(item.Id));
      }
  }
  QToolBar *tools = addToolBar(QStringLiteral("Nástroje"));
  tools->setObjectName(QStringLiteral("tools"));
  for (const TMenuItem &item : DesignToolBar())
    if (item.Kind == TMenuItem::Separator)
      tools->addSeparator();
    else
      tools->addAction(Action(item.Id));
  RunTab->Table()->SetContextActions([this] {
    QList<QAction *> actions;
    for (const TMenuItem &item : GridMenu())
      actions << (item.Kind == TMenuItem::Separator ? nullptr : Action(item.Id));
    return actions;
  }());
}

void TDesignWindow::ShowRecentFiles() {
  RecentMenu->clear();
  const std::vector<std::string> &files = Application->Recent().Files();
  for (std::size_t i = 0; i < files.size(); ++i) {
    QAction *action = RecentMenu->addAction(Utf8Text(RecentFileItemText(i, files[i])), this,
                                            [this, i] { Application->OpenRecent(i); });
    action->setToolTip(Utf8Text(files[i]));
  }
  if (files.empty())
    RecentMenu->addAction(Utf8Text(NoRecentFilesText()))->setEnabled(false);
}

void TDesignWindow::StateChanged() { ShowState(); }

// The title, the verdict and every command as the application has them.
void TDesignWindow::ShowState() {
  setWindowTitle(Utf8Text(Application->Title()));
  Verdict->setText(Utf8Text(Application->Verdict()));
  SetLook(Verdict, 12, Application->IsPassed() ? GreenColor : PurpleColor);
  for (int i = 0; i < CommandCount; ++i) {
    const TCommandState state = Application->State(static_cast<TCommand>(i));
    QAction *action = Actions[static_cast<std::size_t>(i)];
    action->setEnabled(state.IsEnabled);
    action->setText(Utf8Text(state.Text));
    action->setCheckable(state.IsChoice);
    action->setChecked(state.IsChosen);
  }
}

void TDesignWindow::closeEvent(QCloseEvent *event) {
  if (!Application->MayClose()) {
    event->ignore();
    return;
  }
  QSettings().setValue(QStringLiteral("geometry"), saveGeometry());
  event->accept();
}

void TDesignWindow::CloseWindow() { close(); }

// The design window: opens the run file given on the command line, or a new
// run.

#include <QApplication>
#include <QCommandLineParser>
#include <QLibraryInfo>
#include <QTranslator>

#include "DesignPlatform.h"
#include "DesignWindow.h"
#include "Fonts.h"
#include "RecoveryOffers.h"

namespace {

QLocale QtLocale(TLanguage language) {
  switch (language) {
  case TLanguage::Polish:
    return QLocale(QLocale::Polish);
  case TLanguage::English:
    return QLocale(QLocale::English);
  case TLanguage::Czech:
    break;
  }
  return QLocale(QLocale::Czech);
}

} // namespace

int main(int argc, char **argv) {
  QApplication application(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("ARVEQ"));
  QApplication::setApplicationName(QStringLiteral("arveq-pipe-design"));
  QApplication::setApplicationVersion(QStringLiteral(ARVEQ_VERSION));
  // The windows speak the language chosen, else the user's; Qt's own
  // dialogs too, where their translations are installed.
  const TLanguage language = WindowLanguage(StoredDesignSettings());
  SetUiLanguage(language);
  QTranslator qtTexts;
  if (qtTexts.load(QtLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&qtTexts);
  InstallWindowFonts();

  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Návrh potrubí ARVEQ: tlakové ztráty potrubní trasy z PVC a CPVC."));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addPositionalArgument(QStringLiteral("soubor"),
                               QStringLiteral("trasa k otevření (JSON nebo CSV)"),
                               QStringLiteral("[soubor]"));
  parser.process(application);

  // The runs of a window that crashed come back first, each in its window.
  std::vector<std::unique_ptr<TDesignWindow>> windows = RestoreLeftoverRuns(RecoveryFolder());
  const QStringList files = parser.positionalArguments();
  if (windows.empty() || !files.isEmpty()) {
    windows.push_back(std::make_unique<TDesignWindow>());
    windows.back()->show();
  }
  // A file that cannot be read says so over the window, which then shows a
  // new run.
  if (!files.isEmpty())
    windows.back()->OpenFile(files.first());
  return QApplication::exec();
}

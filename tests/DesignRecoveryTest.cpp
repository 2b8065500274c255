// A run with unsaved changes comes back after its window is killed.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <csignal>
#include <filesystem>

#include "DesignWindowFixture.h"
#include "Recovery.h"
#include "RecoveryOffers.h"

namespace {

using DesignRecoveryTest = DesignWindowTest;

std::vector<std::filesystem::path> Files(const std::filesystem::path &folder) {
  std::vector<std::filesystem::path> files;
  std::error_code code;
  for (const auto &entry : std::filesystem::directory_iterator(folder, code))
    files.push_back(entry.path());
  return files;
}

bool HasCopy(const std::filesystem::path &folder) {
  for (const std::filesystem::path &file : Files(folder))
    if (file.extension() == ".run")
      return true;
  return false;
}

TEST_F(DesignRecoveryTest, AKilledWindowsRunIsOfferedAndRestored) {
  const QString state = Folder.filePath(QStringLiteral("state"));
  const std::filesystem::path recovery =
      std::filesystem::path(state.toStdString()) / "ARVEQ" / "recovery";
  QProcess killed;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("XDG_STATE_HOME"), state);
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  killed.setProcessEnvironment(environment);
  killed.start(QStringLiteral(KILLED_DESIGN_WINDOW), {Worked});
  ASSERT_TRUE(killed.waitForStarted());

  // The copy is there within two seconds of the edit, which the window makes
  // as it starts.
  QElapsedTimer clock;
  clock.start();
  while (!HasCopy(recovery) && clock.elapsed() < 10000 && killed.state() == QProcess::Running)
    QTest::qWait(20);
  ASSERT_TRUE(HasCopy(recovery)) << killed.readAllStandardError().toStdString();
  EXPECT_LT(clock.elapsed(), 5000) << "from the start, the window's start and its first tick";
  // While the window lives, nothing is offered.
  EXPECT_TRUE(FindRecoveryOffers(recovery).empty());
  kill(static_cast<pid_t>(killed.processId()), SIGKILL);
  ASSERT_TRUE(killed.waitForFinished());
  EXPECT_EQ(killed.exitStatus(), QProcess::CrashExit);

  TBoxAnswer answer(QStringLiteral("Obnovit"));
  const std::vector<std::unique_ptr<TDesignWindow>> restored = RestoreLeftoverRuns(recovery);
  EXPECT_TRUE(answer.Text.contains(QStringLiteral("„worked.json“"))) << answer.Text.toStdString();
  EXPECT_TRUE(answer.Text.contains(QString::fromUtf8("úsek 1: délka „42.5“ → „50“")))
      << answer.Text.toStdString();
  ASSERT_EQ(restored.size(), 1u);
  TRun expected = worked::Run();
  expected.Sections[0].Length = 50;
  const TDesignDocument &document = restored[0]->App().Document();
  EXPECT_EQ(document.Run(), expected);
  EXPECT_EQ(QString::fromStdString(document.FilePath()), Worked);
  EXPECT_TRUE(document.IsModified());
  EXPECT_TRUE(restored[0]->windowTitle().contains('*'));
  // The killed window's copy and lock are gone; the restoring window keeps
  // its own copy elsewhere.
  EXPECT_TRUE(Files(recovery).empty());
  ASSERT_TRUE(restored[0]->App().Recovery());
  EXPECT_TRUE(std::filesystem::exists(restored[0]->App().Recovery()->CopyPath()));
}

TEST_F(DesignRecoveryTest, ADiscardedCopyIsGoneAndNotOfferedAgain) {
  const std::filesystem::path folder = std::filesystem::path(Folder.path().toStdString()) / "r";
  std::filesystem::create_directories(folder);
  TRecoveryCopy copy{worked::Run(), "", "", 1715000000, std::nullopt};
  QFile file(QString::fromStdString((folder / "9-1-1.run").string()));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray::fromStdString(RecoveryCopyText(copy)));
  file.close();

  TBoxAnswer answer(QStringLiteral("Zahodit"));
  EXPECT_TRUE(RestoreLeftoverRuns(folder).empty());
  EXPECT_TRUE(answer.Text.contains(QString::fromUtf8("„bez názvu“")));
  EXPECT_TRUE(Files(folder).empty());
}

} // namespace

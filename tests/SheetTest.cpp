// The calculation sheet drawn onto a paged device, as the design window
// prints it.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPdfWriter>
#include <memory>

#include "Sheet.h"
#include "WorkedRun.h"

namespace {

class SheetTest : public testing::Test {
protected:
  static void SetUpTestSuite() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "sheet_tests";
    static char *argv[] = {name, nullptr};
    Application = std::make_unique<QGuiApplication>(argc, argv);
  }
  static void TearDownTestSuite() { Application.reset(); }
  static inline std::unique_ptr<QGuiApplication> Application;
};

TEST_F(SheetTest, DrawsOntoAPagedDeviceAndLeavesItsPageLayout) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  const QPageLayout letter(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF());
  writer.setPageLayout(letter);
  const TRun run = worked::Run();
  EXPECT_TRUE(DrawSheet(writer, run, ComputeRun(run), QDate(2024, 5, 6)));
  EXPECT_TRUE(writer.pageLayout().isEquivalentTo(letter));
  EXPECT_TRUE(buffer.data().startsWith("%PDF-"));
}

} // namespace

// The design core's run files on a POSIX file system: the worked example,
// and a save that keeps what another program or a link made of the file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "DesignDocument.h"
#include "RunFile.h"
#include "WorkedRun.h"

namespace {

std::string Contents(const std::filesystem::path &path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(DesignDocumentFiles, TheExampleRunFileIsTheWorkedRun) {
  TDesignDocument document;
  EXPECT_EQ(document.RowCount(), 1u);
  EXPECT_FALSE(document.IsModified());
  std::string error;
  ASSERT_TRUE(document.Open(WORKED_RUN_FILE, error)) << error;
  EXPECT_EQ(document.Run(), worked::Run());
  EXPECT_EQ(document.FilePath(), WORKED_RUN_FILE);
}

// Save writes the run's own file only as long as no other program changed
// it, unless told to; and never replaces a FIFO or a device node that the
// file has become a link to.
TEST(DesignDocumentFiles, SaveKeepsAFileChangedOnDiskAndAnyNodeThatIsNoFile) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("design-files-" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "run.json").string();
  std::filesystem::copy_file(WORKED_RUN_FILE, path);
  TDesignDocument document;
  std::string error;
  ASSERT_TRUE(document.Open(path, error)) << error;
  ASSERT_EQ(document.Save(path, false, error), TSaved::Saved) << error;

  std::ofstream(path, std::ios::app) << "\n";
  EXPECT_EQ(document.Save(path, false, error), TSaved::Changed);
  EXPECT_TRUE(Contents(path).ends_with("}\n\n"));
  ASSERT_EQ(document.Save(path, true, error), TSaved::Saved);
  EXPECT_EQ(Contents(path), WriteJsonRun(document.Run()));

  const std::string fifo = (folder / "fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::vector<std::string> nodes = {fifo};
  const std::string device = (folder / "null").string();
  if (mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0)
    nodes.push_back(device);
  for (const std::string &node : nodes) {
    SCOPED_TRACE(node);
    ASSERT_TRUE(std::filesystem::remove(path));
    std::filesystem::create_symlink(node, path);
    EXPECT_EQ(document.Save(path, true, error), TSaved::Failed);
    EXPECT_NE(error.find("není to obyčejný soubor"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::is_regular_file(node));
    EXPECT_TRUE(std::filesystem::is_symlink(path));
  }
  std::filesystem::remove_all(folder);
}

} // namespace

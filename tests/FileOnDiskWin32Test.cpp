// Run files on disk on Windows: a read-only file is refused, a file with
// further hard links keeps them, a link to no file stays a link.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <windows.h>

#include "FileOnDisk.h"

namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path &path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class FileOnDiskWin32 : public testing::Test {
protected:
  void SetUp() override {
    Dir = fs::temp_directory_path() / ("file_on_disk_" + std::to_string(GetCurrentProcessId()));
    fs::create_directories(Dir);
  }
  void TearDown() override {
    for (const fs::directory_entry &entry : fs::directory_iterator(Dir))
      SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    fs::remove_all(Dir);
  }

  std::string Put(const std::string &name, const std::string &bytes) const {
    std::ofstream(Dir / name, std::ios::binary) << bytes;
    return (Dir / name).string();
  }
  TFileWrite Write(const std::string &path, const std::string &bytes) {
    return WriteFileWhole(path, bytes, std::nullopt, Written, Reason);
  }
  std::size_t FilesInDir() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(Dir), {}));
  }

  fs::path Dir;
  TFileStamp Written;
  std::string Reason;
};

// The read-only attribute refuses the write, as the replace itself would.
TEST_F(FileOnDiskWin32, RefusesAReadOnlyFile) {
  const std::string file = Put("run.json", "old");
  ASSERT_TRUE(SetFileAttributesW((Dir / "run.json").c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(Write(file, "new"), TFileWrite::ReadOnly);
  EXPECT_EQ(Contents(file), "old");
  EXPECT_EQ(FilesInDir(), 1u);
}

// A file with another hard link is written in place: both names show the
// new bytes, and no copy stays.
TEST_F(FileOnDiskWin32, KeepsAFilesOtherHardLinks) {
  const std::string file = Put("run.json", std::string(5000, 'o'));
  ASSERT_TRUE(CreateHardLinkW((Dir / "link.json").c_str(), (Dir / "run.json").c_str(), nullptr));
  ASSERT_EQ(Write(file, "new"), TFileWrite::Written) << Reason;
  EXPECT_EQ(Contents(Dir / "link.json"), "new");
  EXPECT_EQ(FilesInDir(), 2u);
}

// A symbolic link to no file is refused and stays.
TEST_F(FileOnDiskWin32, RefusesALinkToNoFile) {
  const fs::path link = Dir / "sheet.pdf";
  // Wine 8 says it made the link and makes none.
  if (!CreateSymbolicLinkW(link.c_str(), (Dir / "gone.pdf").c_str(),
                           SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) ||
      GetFileAttributesW(link.c_str()) == INVALID_FILE_ATTRIBUTES)
    GTEST_SKIP() << "this system makes no symbolic links for this user";
  EXPECT_EQ(Write(link.string(), "new"), TFileWrite::BrokenLink);
  EXPECT_FALSE(fs::exists(Dir / "gone.pdf"));
  EXPECT_EQ(FilesInDir(), 1u);
}

} // namespace

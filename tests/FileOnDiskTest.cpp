// Run files on disk: read and written whole, only as regular files, and
// never over a file that changed since it was read.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "FileOnDisk.h"

namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path &path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class FileOnDisk : public testing::Test {
protected:
  void SetUp() override {
    Dir = fs::temp_directory_path() / ("file_on_disk_" + std::to_string(getpid()));
    fs::create_directories(Dir);
  }
  void TearDown() override { fs::remove_all(Dir); }

  std::string Put(const std::string &name, const std::string &bytes) const {
    std::ofstream(Dir / name, std::ios::binary) << bytes;
    return (Dir / name).string();
  }
  TFileWrite Write(const std::string &path, const std::string &bytes,
                   const std::optional<TFileStamp> &expected = std::nullopt) {
    return WriteFileWhole(path, bytes, expected, Written, Reason);
  }

  fs::path Dir;
  TFileStamp Written;
  std::string Reason;
};

// Through a link the file it names is replaced and the link stays; what is
// read back is what was written, with the same stamp, and no temporary file
// is left.
TEST_F(FileOnDisk, WritesWholeThroughLinksAndReadsBack) {
  const std::string file = Put("run.json", "old");
  const std::string link = (Dir / "link.json").string();
  fs::create_symlink(file, link);
  const std::string bytes(100000, 'x');
  ASSERT_EQ(Write(link, bytes), TFileWrite::Written) << Reason;
  EXPECT_TRUE(fs::is_symlink(link));
  std::string read;
  TFileStamp stamp;
  ASSERT_EQ(ReadFileWhole(link, 1 << 20, read, stamp, Reason), TFileRead::Read);
  EXPECT_EQ(read, bytes);
  EXPECT_EQ(stamp, Written);
  EXPECT_EQ(StampOf(file), Written);
  EXPECT_EQ(std::distance(fs::directory_iterator(Dir), {}), 2);

  EXPECT_EQ(ReadFileWhole(link, bytes.size() - 1, read, stamp, Reason), TFileRead::TooLarge);
  EXPECT_EQ(ReadFileWhole((Dir / "none").string(), 10, read, stamp, Reason), TFileRead::Failed);
  EXPECT_EQ(Reason, "No such file or directory");
}

// A FIFO, a device or a folder, named or through a link, is neither read nor
// written: the reader does not wait for a writer, and the node stays.
TEST_F(FileOnDisk, RefusesWhatIsNotARegularFile) {
  const std::string fifo = (Dir / "fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::vector<std::string> nodes = {fifo, Dir.string()};
  const std::string device = (Dir / "null").string();
  if (mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0)
    nodes.push_back(device);
  for (const std::string &node : nodes) {
    const std::string link = node + "-link";
    fs::create_symlink(node, link);
    for (const std::string &path : {node, link}) {
      SCOPED_TRACE(path);
      // A reader that waits ends the test here.
      alarm(10);
      std::string read;
      TFileStamp stamp;
      EXPECT_EQ(ReadFileWhole(path, 100, read, stamp, Reason), TFileRead::NotRegular);
      alarm(0);
      const fs::file_type before = fs::status(node).type();
      EXPECT_EQ(Write(path, "{}"), TFileWrite::NotRegular);
      EXPECT_EQ(fs::status(node).type(), before);
      EXPECT_TRUE(fs::is_symlink(link));
    }
  }
}

// A file replaced, grown or touched by another program since its stamp was
// taken is left as it is.
TEST_F(FileOnDisk, LeavesAFileThatChangedSinceItsStamp) {
  const std::string file = Put("run.json", "first");
  ASSERT_EQ(Write(file, "saved"), TFileWrite::Written);
  const TFileStamp saved = Written;
  EXPECT_EQ(Write(file, "again", saved), TFileWrite::Written) << "an unchanged file";

  struct TChange {
    const char *Name;
    std::function<void()> Make;
  };
  const TChange changes[] = {
      {"longer", [&] { std::ofstream(file, std::ios::app) << "more"; }},
      {"replaced by another file of the same size and time",
       [&] {
         const std::string other = Put("other", "again");
         fs::last_write_time(other, fs::last_write_time(file));
         fs::rename(other, file);
       }},
      {"touched",
       [&] { fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(5)); }},
  };
  for (const TChange &change : changes) {
    SCOPED_TRACE(change.Name);
    ASSERT_EQ(Write(file, "again"), TFileWrite::Written);
    const TFileStamp before = Written;
    change.Make();
    const std::string changed = Contents(file);
    EXPECT_EQ(Write(file, "mine", before), TFileWrite::Changed);
    EXPECT_EQ(Contents(file), changed);
  }
}

// A write that fails halfway (here past the file size limit) leaves the old
// file and no temporary one.
TEST_F(FileOnDisk, AFailedWriteLeavesTheOldFile) {
  const std::string file = Put("run.json", "old");
  rlimit limit;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
  const rlimit small = {1000, limit.rlim_max};
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const TFileWrite write = Write(file, std::string(100000, 'x'));
  setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(write, TFileWrite::Failed);
  EXPECT_EQ(Reason, "File too large");
  EXPECT_EQ(Contents(file), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(Dir), {}), 1);
}

} // namespace

// Run files on disk: read and written whole, only as regular files, and
// never over a file that changed since it was read.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FileOnDisk.h"

namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path &path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Users that are not root, for what root may do and others may not.
constexpr uid_t kUser = 65534, kColleague = 65533;
constexpr gid_t kTeam = 65533;

// What a write returns when this process runs as another user: root steps
// down to it in a child of its own.
TFileWrite WriteAs(uid_t user, gid_t group, const std::string &path, const std::string &bytes) {
  const pid_t child = fork();
  if (child == 0) {
    TFileStamp stamp;
    std::string reason;
    const gid_t groups[] = {group};
    const bool isUser = setgroups(1, groups) == 0 && setresgid(group, group, group) == 0 &&
                        setresuid(user, user, user) == 0;
    _exit(isUser ? static_cast<int>(WriteFileWhole(path, bytes, std::nullopt, stamp, reason))
                 : 100);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return static_cast<TFileWrite>(WEXITSTATUS(status));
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

namespace {

std::size_t FilesIn(const fs::path &dir) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), {}));
}

// A link to no file, or a loop of links, is refused and stays a link: a
// rename would put a file in its place.
TEST_F(FileOnDisk, RefusesALinkToNoFile) {
  const std::string dangling = (Dir / "dangling.pdf").string();
  fs::create_symlink(Dir / "gone.pdf", dangling);
  const std::string loop = (Dir / "loop.pdf").string();
  fs::create_symlink(Dir / "loop2.pdf", loop);
  fs::create_symlink(loop, Dir / "loop2.pdf");
  for (const std::string &link : {dangling, loop}) {
    SCOPED_TRACE(link);
    EXPECT_EQ(Write(link, "new"), TFileWrite::BrokenLink);
    EXPECT_TRUE(fs::is_symlink(link));
  }
  EXPECT_FALSE(fs::exists(Dir / "gone.pdf"));
  EXPECT_EQ(FilesIn(Dir), 3u);
}

// A file with further hard links is written over in place, so that every
// name still shows the same file; no copy or temporary file stays.
TEST_F(FileOnDisk, KeepsAFilesOtherHardLinks) {
  const std::string file = Put("run.json", std::string(5000, 'o'));
  const fs::path shared = Dir / "shared";
  fs::create_directory(shared);
  fs::create_hard_link(file, shared / "run.json");
  const auto before = StampOf(file);
  ASSERT_EQ(Write(file, "new"), TFileWrite::Written) << Reason;
  EXPECT_EQ(Contents(shared / "run.json"), "new");
  EXPECT_TRUE(Written.IsSameFile(*before));
  EXPECT_EQ(fs::hard_link_count(file), 2u);
  EXPECT_EQ(FilesIn(Dir), 2u);
}

// In place too, a write that fails halfway puts the old bytes back and
// leaves no copy.
TEST_F(FileOnDisk, AFailedWriteInPlaceLeavesTheOldFile) {
  const std::string old(800, 'o');
  const std::string file = Put("run.json", old);
  fs::create_hard_link(file, Dir / "link.json");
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
  EXPECT_EQ(Contents(Dir / "link.json"), old);
  EXPECT_EQ(FilesIn(Dir), 2u);
}

// A file its user may not write is refused though a rename would replace
// it; one of a colleague that the team may write keeps its owner, written
// in place; root's rename keeps a file's owner and group.
TEST_F(FileOnDisk, NeitherReplacesAReadOnlyFileNorTakesAColleaguesFile) {
  if (geteuid() != 0)
    GTEST_SKIP() << "needs root, to be two other users";
  fs::permissions(Dir, fs::perms::all);
  const std::string readOnly = Put("read-only.json", "old");
  ASSERT_EQ(chown(readOnly.c_str(), kUser, kUser), 0);
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read);
  EXPECT_EQ(WriteAs(kUser, kUser, readOnly, "new"), TFileWrite::ReadOnly);
  EXPECT_EQ(Contents(readOnly), "old");

  const std::string shared = Put("shared.json", "old");
  ASSERT_EQ(chown(shared.c_str(), kColleague, kTeam), 0);
  fs::permissions(shared, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_write);
  const auto before = StampOf(shared);
  EXPECT_EQ(WriteAs(kUser, kTeam, shared, "mine"), TFileWrite::Written);
  struct stat status;
  ASSERT_EQ(stat(shared.c_str(), &status), 0);
  EXPECT_EQ(Contents(shared), "mine");
  EXPECT_EQ(status.st_uid, kColleague);
  EXPECT_EQ(status.st_gid, kTeam);
  EXPECT_TRUE(StampOf(shared)->IsSameFile(*before));

  ASSERT_EQ(Write(shared, "root's"), TFileWrite::Written) << Reason;
  ASSERT_EQ(stat(shared.c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, kColleague);
  EXPECT_EQ(status.st_gid, kTeam);
  EXPECT_EQ(status.st_mode & 0777, 0760u);
  EXPECT_EQ(FilesIn(Dir), 2u);
}

} // namespace

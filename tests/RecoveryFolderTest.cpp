// The recovery folder against what the system and other users can do to it:
// processes that die or live on as zombies, other starts, loose folders,
// other users' folders and entries that are no copies; on Windows its
// access list and the known folder it lies in.

#include <gtest/gtest.h>

#include <filesystem>

#include "DesignDocument.h"
#include "DesignPlatform.h"
#include "PrivateFolder.h"
#include "Recovery.h"
#include "RecoveryFolderFixture.h"
#include "RecoveryStart.h"
#include "RunFile.h"
#include "WorkedRun.h"

#ifdef _WIN32
#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "LocalAppData.h"
#else
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

#ifndef _WIN32

constexpr uid_t kNobody = 65534;

mode_t ModeOf(const fs::path &path) {
  struct stat entry {};
  lstat(path.c_str(), &entry);
  return entry.st_mode & 07777;
}

// A process of its own running body, which reports one byte through a pipe
// when it is ready; the test ends it.
class TChild {
public:
  explicit TChild(const std::function<char()> &body) {
    int ends[2];
    EXPECT_EQ(pipe(ends), 0);
    Pid = fork();
    if (Pid == 0) {
      close(ends[0]);
      const char said = body();
      if (write(ends[1], &said, 1) != 1)
        _exit(1);
      pause();
      _exit(0);
    }
    close(ends[1]);
    if (read(ends[0], &Said, 1) != 1)
      ADD_FAILURE() << "the child said nothing";
    close(ends[0]);
  }
  ~TChild() { Reap(); }
  TChild(const TChild &) = delete;
  TChild &operator=(const TChild &) = delete;

  // Killed, and dead but not yet reaped: a zombie whose id still stands.
  void KillLeavingAZombie() {
    kill(Pid, SIGKILL);
    siginfo_t info{};
    EXPECT_EQ(waitid(P_PID, static_cast<id_t>(Pid), &info, WEXITED | WNOWAIT), 0);
    EXPECT_EQ(kill(Pid, 0), 0) << "the zombie's id still names a process";
  }
  void Reap() {
    if (Pid <= 0)
      return;
    kill(Pid, SIGKILL);
    waitpid(Pid, nullptr, 0);
    Pid = 0;
  }

  char Said = 0;

private:
  pid_t Pid = 0;
};

class RecoveryFolder : public RecoveryFolderTest {
protected:
  void SetUp() override {
    Document.ResetRun(worked::Run());
    ASSERT_TRUE(Document.SetSectionMemberText(0, TRunMember::Length, "50"));
  }
  std::string CopyText(long long savedAt = 1715000000) const {
    return RecoveryCopyText({Document.Run(), "", "", savedAt, std::nullopt});
  }
  static std::vector<fs::path> Offered(const fs::path &folder) {
    std::vector<fs::path> offered;
    for (const TRecoveryOffer &offer : FindRecoveryOffers(folder))
      offered.push_back(offer.Copy);
    return offered;
  }

  TDesignDocument Document;
};

TEST_F(RecoveryFolder, AKilledWindowsCopyIsFoundAtOnceWhileItsProcessIsAZombie) {
  TChild window([this] {
    static TRecoveryKeeper keeper(Document, Copies);
    return keeper.Tick() ? 'y' : 'n';
  });
  ASSERT_EQ(window.Said, 'y');
  ASSERT_EQ(CopyFiles().size(), 1u);
  EXPECT_TRUE(Offered(Copies).empty()) << "the window lives";
  window.KillLeavingAZombie();
  EXPECT_EQ(Offered(Copies), CopyFiles());
}

TEST_F(RecoveryFolder, TwoStartsInTwoProcessesNeverOfferTheSameCopy) {
  Write(Copies / "a.run", CopyText());
  TChild other([this] {
    static TRecoveryStart start(Copies);
    return start.HasOffer() ? 'y' : 'n';
  });
  ASSERT_EQ(other.Said, 'y');
  EXPECT_FALSE(TRecoveryStart(Copies).HasOffer()) << "the other start offers it";
  other.Reap();
  EXPECT_TRUE(TRecoveryStart(Copies).HasOffer()) << "nobody holds it any more";
}

TEST_F(RecoveryFolder, AStaleLockFileIsDeletedOnlyWhileHeld) {
  TChild living([this] {
    TFolderOpening opening;
    static std::unique_ptr<TFileLock> lock =
        TPrivateFolder::Open(Copies, opening)->Lock("living.lock", true);
    return lock ? 'y' : 'n';
  });
  ASSERT_EQ(living.Said, 'y');
  Write(Copies / "stale.lock", "4242");
  Write(Copies / "stale.run.tmp", "what a write cut short left");
  EXPECT_TRUE(Offered(Copies).empty());
  EXPECT_FALSE(fs::exists(Copies / "stale.lock"));
  EXPECT_FALSE(fs::exists(Copies / "stale.run.tmp"));
  EXPECT_TRUE(fs::exists(Copies / "living.lock")) << "its holder lives";
}

// Each is passed over, unopened where opening could block or swell a start,
// and left as it is; the one copy among them is offered. SIGALRM ends a
// start that waits on a FIFO or reads a device without end.
TEST_F(RecoveryFolder, EntriesThatAreNoCopiesArePassedOverWithoutBlocking) {
  const fs::path outside = Folder / "outside.run";
  Write(outside, CopyText());
  Write(Copies / "good.run", CopyText());
  fs::create_directory(Copies / "folder.run");
  fs::create_directory_symlink(Folder, Copies / "linked-folder.run");
  fs::create_symlink(outside, Copies / "linked-copy.run");
  fs::create_symlink("/dev/zero", Copies / "zero.run");
  ASSERT_EQ(mkfifo((Copies / "fifo.run").c_str(), 0600), 0);
  Write(Copies / "large.run", CopyText());
  fs::resize_file(Copies / "large.run", kMaxRecoveryCopyBytes + 1);
  if (geteuid() == 0) {
    ASSERT_EQ(mknod((Copies / "device.run").c_str(), S_IFCHR | 0600, makedev(1, 5)), 0);
    Write(Copies / "foreign.run", CopyText());
    ASSERT_EQ(chown((Copies / "foreign.run").c_str(), kNobody, kNobody), 0);
  }
  const std::vector<fs::path> before = Entries(Copies);

  alarm(10);
  const std::vector<fs::path> offered = Offered(Copies);
  alarm(0);
  EXPECT_EQ(offered, std::vector<fs::path>{Copies / "good.run"});
  for (const fs::path &entry : before)
    EXPECT_TRUE(fs::exists(fs::symlink_status(entry))) << entry;
  EXPECT_EQ(Contents(outside), CopyText());
}

TEST_F(RecoveryFolder, FoldersAndCopiesAreMadeForTheUserAloneAndLooseFoldersTightened) {
  // A loose umask, as on a shared machine.
  const mode_t umaskWas = umask(0);
  fs::remove_all(Folder / "state");
  {
    TRecoveryKeeper keeper(Document, Copies);
    ASSERT_TRUE(keeper.Tick()) << keeper.Problem();
    for (const fs::path &made : {Folder / "state", Folder / "state" / "ARVEQ", Copies})
      EXPECT_EQ(ModeOf(made), 0700u) << made;
    EXPECT_EQ(ModeOf(keeper.CopyPath()), 0600u);
  }
  umask(umaskWas);

  // What the version before made under that umask, with a copy in it.
  Write(Copies / "left.run", CopyText());
  fs::permissions(Copies, fs::perms::all);
  fs::permissions(Copies.parent_path(), fs::perms::all);
  EXPECT_EQ(Offered(Copies), std::vector<fs::path>{Copies / "left.run"});
  EXPECT_EQ(ModeOf(Copies), 0700u);
  EXPECT_EQ(ModeOf(Copies.parent_path()), 0700u);

  // A folder such as /tmp holding it keeps others from moving it, and stays.
  const fs::path shared = Folder / "shared";
  fs::create_directory(shared);
  fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
  EXPECT_TRUE(Offered(shared / "recovery").empty());
  EXPECT_EQ(ModeOf(shared), 01777u);
  EXPECT_EQ(ModeOf(shared / "recovery"), 0700u);
}

// A folder of another user, or a link, at the recovery folder's place is not
// used, nor anything in it: the copies go to one of the user's own beside it.
TEST_F(RecoveryFolder, AFolderOfAnotherUserOrALinkIsPassedBy) {
  const fs::path elsewhere = Folder / "elsewhere";
  fs::create_directory(elsewhere);
  fs::remove_all(Copies);
  fs::create_directory_symlink(elsewhere, Copies);
  std::vector<fs::path> foreign = {Copies};
  if (geteuid() == 0) {
    const fs::path other = Folder / "other" / "recovery";
    fs::create_directories(other);
    Write(other / "planted.run", CopyText());
    ASSERT_EQ(chown((other / "planted.run").c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(chown(other.c_str(), kNobody, kNobody), 0);
    foreign.push_back(other);
  }
  for (const fs::path &folder : foreign) {
    SCOPED_TRACE(folder);
    const std::vector<fs::path> was = Entries(folder);
    const fs::path own = folder.string() + "-" + std::to_string(geteuid());
    EXPECT_TRUE(Offered(folder).empty());
    {
      TRecoveryKeeper keeper(Document, folder);
      ASSERT_TRUE(keeper.Tick()) << keeper.Problem();
      EXPECT_EQ(keeper.CopyPath().parent_path(), own);
      EXPECT_EQ(ModeOf(own), 0700u);
      EXPECT_EQ(keeper.Notice(), "Složka „" + folder.string() +
                                     "“ patří jinému uživateli; záložní kopie trasy se "
                                     "zapisují do „" +
                                     own.string() + "“.");
    }
    EXPECT_EQ(Entries(folder), was);
    // A crashed window's copy there is found where the window wrote it.
    Write(own / "left.run", CopyText());
    EXPECT_EQ(Offered(folder), std::vector<fs::path>{own / "left.run"});
  }
}

TEST_F(RecoveryFolder, AFullDiskIsSaidAndTheCopyWrittenOnceThereIsRoom) {
  TRecoveryKeeper keeper(Document, Copies);
  // A file size limit fails writes as a full disk does, with a reason.
  rlimit was{};
  getrlimit(RLIMIT_FSIZE, &was);
  const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit small = was;
  small.rlim_cur = 1000;
  setrlimit(RLIMIT_FSIZE, &small);
  const bool isWritten = keeper.Tick();
  setrlimit(RLIMIT_FSIZE, &was);
  signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(isWritten);
  EXPECT_EQ(keeper.Problem(), "Záložní kopii trasy nelze zapsat do „" + Copies.string() +
                                  "“: " + std::strerror(EFBIG));
  EXPECT_TRUE(CopyFiles().empty()) << "nothing half written";
  EXPECT_TRUE(keeper.Tick());
  EXPECT_EQ(keeper.Problem(), "");
  EXPECT_EQ(CopyFiles().size(), 1u);
}

TEST_F(RecoveryFolder, NoChildInheritsTheLockOrTheFolder) {
  TRecoveryKeeper keeper(Document, Copies);
  ASSERT_TRUE(keeper.Tick());
  // What a browser started for the manual would hold.
  FILE *child = popen("ls -l /proc/self/fd", "r");
  ASSERT_NE(child, nullptr);
  std::string listing;
  char part[256];
  while (fgets(part, sizeof part, child))
    listing += part;
  pclose(child);
  EXPECT_EQ(listing.find(Copies.string()), std::string::npos) << listing;
}

#else

std::wstring SidText(PSID sid) {
  wchar_t *text = nullptr;
  ConvertSidToStringSidW(sid, &text);
  std::wstring copy = text ? text : L"";
  LocalFree(text);
  return copy;
}

// The access list of a file or folder: its SIDs, and whether it is protected
// from what the folders above allow.
std::vector<std::wstring> AccessOf(const fs::path &path, bool &isProtected, bool &isInherited) {
  PACL acl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  std::vector<std::wstring> sids;
  if (GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                            nullptr, &acl, nullptr, &descriptor) != ERROR_SUCCESS)
    return sids;
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  GetSecurityDescriptorControl(descriptor, &control, &revision);
  isProtected = (control & SE_DACL_PROTECTED) != 0;
  isInherited = acl && acl->AceCount > 0;
  for (DWORD i = 0; acl && i < acl->AceCount; ++i) {
    ACCESS_ALLOWED_ACE *ace = nullptr;
    if (GetAce(acl, i, reinterpret_cast<void **>(&ace))) {
      sids.push_back(SidText(&ace->SidStart));
      isInherited = isInherited && (ace->Header.AceFlags & INHERITED_ACE) != 0;
    }
  }
  LocalFree(descriptor);
  return sids;
}

std::wstring UserSid() {
  HANDLE token = nullptr;
  OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token);
  BYTE buffer[256];
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &size);
  CloseHandle(token);
  return SidText(reinterpret_cast<TOKEN_USER *>(buffer)->User.Sid);
}

// Under Wine, a command run on the Unix side, for what Windows itself cannot
// do here: hand a folder to another user, link a folder. False elsewhere,
// or when it did not run.
bool UnixCommand(const std::string &command) {
  if (!GetProcAddress(GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name"))
    return false;
  std::wstring line = L"Z:\\bin\\sh -c \"" + fs::path(command).wstring() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process))
    return false;
  WaitForSingleObject(process.hProcess, 5000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

// The path on the Unix side, under Wine.
std::string UnixPath(const fs::path &path) {
  using TUnixName = char *(CDECL *)(const wchar_t *);
  const auto unixName = reinterpret_cast<TUnixName>(reinterpret_cast<void (*)()>(
      GetProcAddress(GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name")));
  char *name = unixName ? unixName(path.c_str()) : nullptr;
  const std::string text = name ? name : "";
  HeapFree(GetProcessHeap(), 0, name);
  return text;
}

std::wstring OwnerOf(const fs::path &path) {
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner,
                            nullptr, nullptr, nullptr, &descriptor) != ERROR_SUCCESS)
    return L"";
  std::wstring text = SidText(owner);
  LocalFree(descriptor);
  return text;
}

std::vector<fs::path> Offered(const fs::path &folder) {
  std::vector<fs::path> offered;
  for (const TRecoveryOffer &offer : FindRecoveryOffers(folder))
    offered.push_back(offer.Copy);
  return offered;
}

class RecoveryFolder : public RecoveryFolderTest {
protected:
  void SetUp() override { ASSERT_TRUE(Document.SetSectionMemberText(0, TRunMember::Length, "50")); }
  TDesignDocument Document;
};

TEST_F(RecoveryFolder, TheFolderAndItsCopiesAreForTheUserAndTheSystemAlone) {
  TRecoveryKeeper keeper(Document, Copies);
  ASSERT_TRUE(keeper.Tick()) << keeper.Problem();
  EXPECT_EQ(OwnerOf(Copies), UserSid());
  const std::vector<std::wstring> expected = {UserSid(), L"S-1-5-18"};
  bool isProtected = false, isInherited = false;
  const std::vector<std::wstring> folder = AccessOf(Copies, isProtected, isInherited);
  if (std::find(folder.begin(), folder.end(), L"S-1-1-0") != folder.end())
    GTEST_SKIP() << "this system keeps no access list of its own on a folder (Wine shows one made "
                    "of the Unix mode, with Everyone in it)";
  EXPECT_EQ(folder, expected);
  EXPECT_TRUE(isProtected);
  EXPECT_EQ(AccessOf(keeper.CopyPath(), isProtected, isInherited), expected);
  EXPECT_TRUE(isInherited) << "the copy has what the folder gives";
}

TEST_F(RecoveryFolder, AFolderOfAnotherUserIsPassedBy) {
  Write(Copies / "planted.run", RecoveryCopyText({worked::Run(), "", "", 1, std::nullopt}));
  if (!UnixCommand("chown -R 65534 '" + UnixPath(Copies) + "'") || OwnerOf(Copies) == UserSid())
    GTEST_SKIP() << "no other user to hand the folder to here";
  wchar_t user[257] = {};
  DWORD size = static_cast<DWORD>(std::size(user));
  ASSERT_TRUE(GetUserNameW(user, &size));
  const fs::path own = Copies.wstring() + L"-" + user;

  EXPECT_TRUE(Offered(Copies).empty());
  TRecoveryKeeper keeper(Document, Copies);
  ASSERT_TRUE(keeper.Tick()) << keeper.Problem();
  EXPECT_EQ(keeper.CopyPath().parent_path(), own);
  EXPECT_NE(keeper.Notice().find("patří jinému uživateli"), std::string::npos) << keeper.Notice();
  EXPECT_EQ(Entries(Copies), std::vector<fs::path>{Copies / "planted.run"});
}

TEST_F(RecoveryFolder, ReparsePointsAndFoldersArePassedOver) {
  Write(Folder / "outside.run", RecoveryCopyText({worked::Run(), "", "", 1, std::nullopt}));
  Write(Copies / "good.run", RecoveryCopyText({worked::Run(), "", "", 1, std::nullopt}));
  fs::create_directory(Copies / "folder.run");
  fs::create_directory(Folder / "outside");
  // Windows lets a user make links in developer mode; Wine answers yes and
  // makes none, but shows a Unix link to a folder as a reparse point.
  constexpr DWORD kUnprivileged = 2;
  CreateSymbolicLinkW((Copies / "linked.run").c_str(), (Folder / "outside.run").c_str(),
                      kUnprivileged);
  CreateSymbolicLinkW((Copies / "junction.run").c_str(), (Folder / "outside").c_str(),
                      SYMBOLIC_LINK_FLAG_DIRECTORY | kUnprivileged);
  if (!fs::exists(fs::symlink_status(Copies / "junction.run")))
    UnixCommand("ln -s '" + UnixPath(Folder / "outside") + "' '" +
                UnixPath(Copies / "junction.run") + "'");
  const bool isFileLinked = fs::exists(fs::symlink_status(Copies / "linked.run"));
  const bool isFolderLinked =
      (GetFileAttributesW((Copies / "junction.run").c_str()) & FILE_ATTRIBUTE_REPARSE_POINT) != 0;

  if (!isFileLinked && !isFolderLinked)
    GTEST_SKIP() << "this system makes no links here";
  EXPECT_EQ(Offered(Copies), std::vector<fs::path>{Copies / "good.run"});
  if (!isFileLinked || !isFolderLinked)
    std::printf("links made here: to a file %d, to a folder %d; the others are not shown\n",
                isFileLinked, isFolderLinked);
}

// The folder comes from the system's known folder, not from the environment.
TEST_F(RecoveryFolder, IsInTheKnownLocalAppDataFolder) {
  const fs::path local = Folder / "local";
  fs::create_directories(local);
  TLocalAppData moved(local);
  SetEnvironmentVariableW(L"LOCALAPPDATA", (Folder / "elsewhere").c_str());
  EXPECT_EQ(::RecoveryFolder(), local / "ARVEQ" / "Recovery");
}

#endif

} // namespace

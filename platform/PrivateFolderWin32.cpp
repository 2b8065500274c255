#include "PrivateFolder.h"

#include <windows.h>

#include <aclapi.h>

#include <iterator>
#include <vector>

namespace {

std::string SystemReason(DWORD error = GetLastError()) {
  wchar_t *text = nullptr;
  FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                     FORMAT_MESSAGE_IGNORE_INSERTS,
                 nullptr, error, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
  if (text == nullptr)
    return "system error " + std::to_string(error);
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string reason(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, reason.data(), size, nullptr, nullptr);
  LocalFree(text);
  reason.pop_back();
  while (!reason.empty() &&
         (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.'))
    reason.pop_back();
  return reason;
}

// A handle closed when it goes.
class THandle {
public:
  explicit THandle(HANDLE handle) : Handle(handle) {}
  THandle(const THandle &) = delete;
  THandle &operator=(const THandle &) = delete;
  ~THandle() {
    if (IsOpen())
      CloseHandle(Handle);
  }
  bool IsOpen() const { return Handle != INVALID_HANDLE_VALUE && Handle != nullptr; }
  HANDLE Release() {
    const HANDLE handle = Handle;
    Handle = INVALID_HANDLE_VALUE;
    return handle;
  }
  HANDLE Handle;
};

HANDLE Native(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// The user this process runs as.
class TUser {
public:
  TUser() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
      return;
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    Buffer.resize(size);
    if (!GetTokenInformation(token, TokenUser, Buffer.data(), size, &size))
      Buffer.clear();
    CloseHandle(token);
  }
  PSID Sid() const {
    return Buffer.empty() ? nullptr : reinterpret_cast<const TOKEN_USER *>(Buffer.data())->User.Sid;
  }

private:
  std::vector<BYTE> Buffer;
};

const TUser &User() {
  static const TUser user;
  return user;
}

// The folder's and its files' access: the user and SYSTEM, each in full, and
// nothing inherited from above.
class TPrivateAccess {
public:
  TPrivateAccess() {
    DWORD systemSize = sizeof System;
    CreateWellKnownSid(WinLocalSystemSid, nullptr, System, &systemSize);
    const PSID user = User().Sid();
    if (!user)
      return;
    const DWORD size =
        sizeof(ACL) + 2 * sizeof(ACCESS_ALLOWED_ACE) + GetLengthSid(user) + GetLengthSid(System);
    Acl.resize(size);
    const auto acl = reinterpret_cast<PACL>(Acl.data());
    constexpr DWORD kInherited = OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE;
    if (!InitializeAcl(acl, size, ACL_REVISION) ||
        !AddAccessAllowedAceEx(acl, ACL_REVISION, kInherited, FILE_ALL_ACCESS, user) ||
        !AddAccessAllowedAceEx(acl, ACL_REVISION, kInherited, FILE_ALL_ACCESS, System))
      Acl.clear();
    InitializeSecurityDescriptor(&Descriptor, SECURITY_DESCRIPTOR_REVISION);
    SetSecurityDescriptorDacl(&Descriptor, TRUE, Dacl(), FALSE);
    SetSecurityDescriptorControl(&Descriptor, SE_DACL_PROTECTED, SE_DACL_PROTECTED);
  }
  PACL Dacl() { return Acl.empty() ? nullptr : reinterpret_cast<PACL>(Acl.data()); }
  // For a new folder; null (the default access) when the user is unknown.
  SECURITY_ATTRIBUTES *Attributes() {
    Security = {sizeof Security, &Descriptor, FALSE};
    return Acl.empty() ? nullptr : &Security;
  }

private:
  BYTE System[SECURITY_MAX_SID_SIZE] = {};
  std::vector<BYTE> Acl;
  SECURITY_DESCRIPTOR Descriptor{};
  SECURITY_ATTRIBUTES Security{};
};

TPrivateAccess &PrivateAccess() {
  static TPrivateAccess access;
  return access;
}

// Whether the user owns the object, or Administrators do, as for what an
// elevated start of the user made.
bool IsOwnHandle(HANDLE handle) {
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetSecurityInfo(handle, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                      nullptr, &descriptor) != ERROR_SUCCESS)
    return false;
  const PSID user = User().Sid();
  const bool isOwn = owner && ((user && EqualSid(owner, user)) ||
                               IsWellKnownSid(owner, WinBuiltinAdministratorsSid));
  LocalFree(descriptor);
  return isOwn;
}

void MakeWay(const std::filesystem::path &path) {
  std::filesystem::path way;
  for (const std::filesystem::path &part : path) {
    way /= part;
    if (way.has_relative_path())
      CreateDirectoryW(way.c_str(), PrivateAccess().Attributes());
  }
}

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The folder at path, made for the user alone when missing, with the
// protected access put on it; null with ERROR_ACCESS_DENIED when it is
// another user's or a reparse point. No FILE_SHARE_DELETE: held open, it
// cannot be moved away.
HANDLE OpenOwnFolder(const std::filesystem::path &path) {
  CreateDirectoryW(path.c_str(), PrivateAccess().Attributes());
  constexpr DWORD kFlags = FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT;
  constexpr DWORD kShare = FILE_SHARE_READ | FILE_SHARE_WRITE;
  THandle folder(CreateFileW(path.c_str(), FILE_LIST_DIRECTORY | READ_CONTROL | WRITE_DAC, kShare,
                             nullptr, OPEN_EXISTING, kFlags, nullptr));
  const bool mayTighten = folder.IsOpen();
  if (!folder.IsOpen() && GetLastError() == ERROR_ACCESS_DENIED)
    folder.Handle = CreateFileW(path.c_str(), FILE_LIST_DIRECTORY | READ_CONTROL, kShare, nullptr,
                                OPEN_EXISTING, kFlags, nullptr);
  if (!folder.IsOpen())
    return nullptr;
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(folder.Handle, &info))
    return nullptr;
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0 &&
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    SetLastError(ERROR_DIRECTORY);
    return nullptr;
  }
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 || !IsOwnHandle(folder.Handle)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  if (mayTighten && PrivateAccess().Dacl())
    SetSecurityInfo(folder.Handle, SE_FILE_OBJECT,
                    DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr,
                    nullptr, PrivateAccess().Dacl(), nullptr);
  return folder.Release();
}

std::wstring UserName() {
  wchar_t name[256 + 1] = {};
  DWORD size = static_cast<DWORD>(std::size(name));
  return GetUserNameW(name, &size) ? name : L"user";
}

TEntryRead Classify(DWORD attributes, std::uint64_t size, std::size_t limit) {
  if ((attributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) != 0)
    return TEntryRead::NotFile;
  if (size > limit)
    return TEntryRead::TooLarge;
  return TEntryRead::Read;
}

std::uint64_t Joined(DWORD high, DWORD low) { return (std::uint64_t(high) << 32) | low; }

std::wstring TemporaryOf(const std::wstring &path) { return path + L".tmp"; }

// A file's name is UTF-8 text, as the design core's paths are.
std::filesystem::path In(const std::filesystem::path &folder, const std::string &name) {
  return folder / std::u8string(name.begin(), name.end());
}

} // namespace

std::shared_ptr<TPrivateFolder> TPrivateFolder::Open(const std::filesystem::path &path,
                                                     TFolderOpening &opening) {
  opening = {};
  MakeWay(path.parent_path());
  std::filesystem::path where = path;
  HANDLE folder = OpenOwnFolder(where);
  if (!folder && GetLastError() == ERROR_ACCESS_DENIED) {
    opening.PassedBy = path;
    where += L"-" + UserName();
    folder = OpenOwnFolder(where);
  }
  if (!folder) {
    opening.Reason = SystemReason();
    return nullptr;
  }
  return std::shared_ptr<TPrivateFolder>(
      new TPrivateFolder(where, reinterpret_cast<std::intptr_t>(folder)));
}

TPrivateFolder::~TPrivateFolder() { CloseHandle(Native(Handle)); }

std::vector<std::string> TPrivateFolder::Names() const {
  std::vector<std::string> names;
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileExW((Where / L"*").c_str(), FindExInfoBasic, &found,
                                         FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE)
    return names;
  do {
    const std::wstring_view name = found.cFileName;
    if (name == L"." || name == L"..")
      continue;
    const std::u8string utf8 = std::filesystem::path(name).u8string();
    names.emplace_back(utf8.begin(), utf8.end());
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

TEntryRead TPrivateFolder::Look(const std::string &name, std::size_t limit) const {
  WIN32_FILE_ATTRIBUTE_DATA entry;
  if (!GetFileAttributesExW(In(Where, name).c_str(), GetFileExInfoStandard, &entry)) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? TEntryRead::Missing
                                                                          : TEntryRead::Failed;
  }
  return Classify(entry.dwFileAttributes, Joined(entry.nFileSizeHigh, entry.nFileSizeLow), limit);
}

TEntryRead TPrivateFolder::Read(const std::string &name, std::size_t limit, std::string &bytes,
                                long long &modified, std::string &reason) const {
  // Shared for deleting too, so that a window replacing its copy by rename
  // meanwhile is not refused.
  THandle file(CreateFileW(In(Where, name).c_str(), GENERIC_READ | READ_CONTROL, kShareAll, nullptr,
                           OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!file.IsOpen()) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
      return TEntryRead::Missing;
    reason = SystemReason(error);
    return TEntryRead::Failed;
  }
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(file.Handle, &info)) {
    reason = SystemReason();
    return TEntryRead::Failed;
  }
  const std::uint64_t size = Joined(info.nFileSizeHigh, info.nFileSizeLow);
  if (const TEntryRead kind = Classify(info.dwFileAttributes, size, limit);
      kind != TEntryRead::Read)
    return kind;
  if (GetFileType(file.Handle) != FILE_TYPE_DISK)
    return TEntryRead::NotFile;
  if (!IsOwnHandle(file.Handle))
    return TEntryRead::Foreign;
  std::string read(static_cast<std::size_t>(size), '\0');
  DWORD got = 0;
  if (!read.empty() &&
      (!ReadFile(file.Handle, read.data(), static_cast<DWORD>(read.size()), &got, nullptr) ||
       got != read.size())) {
    reason = SystemReason();
    return TEntryRead::Failed;
  }
  bytes = std::move(read);
  // 100 ns ticks since 1601 to seconds since 1970.
  constexpr long long kTicks = 10000000, kEpoch = 11644473600LL;
  modified = static_cast<long long>(
                 Joined(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime) /
                 kTicks) -
             kEpoch;
  return TEntryRead::Read;
}

bool TPrivateFolder::Replace(const std::string &name, std::string_view bytes,
                             std::string &reason) const {
  const std::wstring target = In(Where, name).wstring();
  const std::wstring temporary = TemporaryOf(target);
  DeleteFileW(temporary.c_str());
  THandle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  const bool isWritten =
      file.IsOpen() &&
      (bytes.empty() ||
       (WriteFile(file.Handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
        written == bytes.size())) &&
      FlushFileBuffers(file.Handle) && CloseHandle(file.Release());
  if (!isWritten || !MoveFileExW(temporary.c_str(), target.c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    reason = SystemReason();
    DeleteFileW(temporary.c_str());
    return false;
  }
  return true;
}

void TPrivateFolder::Remove(const std::string &name) const {
  const std::wstring path = In(Where, name).wstring();
  DeleteFileW(path.c_str());
  DeleteFileW(TemporaryOf(path).c_str());
}

bool TPrivateFolder::MoveInto(const std::string &folder, const std::string &name,
                              std::string &reason) const {
  const THandle into(OpenOwnFolder(In(Where, folder)));
  if (!into.IsOpen() || !MoveFileExW(In(Where, name).c_str(), In(In(Where, folder), name).c_str(),
                                     MOVEFILE_WRITE_THROUGH)) {
    reason = SystemReason();
    return false;
  }
  return true;
}

std::unique_ptr<TFileLock> TPrivateFolder::Lock(const std::string &name, bool isNew) const {
  // No security attributes: children do not inherit the handle.
  THandle file(CreateFileW(In(Where, name).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                           kShareAll, nullptr, isNew ? CREATE_NEW : OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  BY_HANDLE_FILE_INFORMATION info;
  OVERLAPPED start{};
  if (!file.IsOpen() || !GetFileInformationByHandle(file.Handle, &info) ||
      (info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) != 0 ||
      !LockFileEx(file.Handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                  &start))
    return nullptr;
  // A holder that deleted the file while holding it leaves it to be deleted
  // when the last handle closes: such a lock is lost.
  FILE_STANDARD_INFO standard{};
  if (!GetFileInformationByHandleEx(file.Handle, FileStandardInfo, &standard, sizeof standard) ||
      standard.DeletePending)
    return nullptr;
  return std::unique_ptr<TFileLock>(
      new TFileLock(shared_from_this(), name, reinterpret_cast<std::intptr_t>(file.Release())));
}

TFileLock::~TFileLock() {
  if (Handle)
    CloseHandle(Native(Handle));
}

void TFileLock::Remove() {
  FILE_DISPOSITION_INFO disposition{TRUE};
  SetFileInformationByHandle(Native(Handle), FileDispositionInfo, &disposition, sizeof disposition);
  CloseHandle(Native(Handle));
  Handle = 0;
}

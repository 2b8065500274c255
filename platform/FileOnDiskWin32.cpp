// Files on disk through Win32.

#ifdef _WIN32

#include <algorithm>
#include <atomic>
#include <cstring>
#include <windows.h>

#include "FileOnDisk.h"
#include "FileOnDiskSystem.h"

namespace {

// Names beside a file differ within a process by this count.
std::atomic<unsigned> NameCount{0};

std::wstring Wide(const std::string &text) {
  // A name that is not UTF-8 becomes an empty one, which names no file.
  const int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.c_str(), -1, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size > 0 ? size : 1), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.c_str(), -1, wide.data(), size);
  wide.pop_back(); // the terminating zero
  return wide;
}

std::string Utf8(const std::wstring &wide) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, text.data(), size, nullptr, nullptr);
  text.pop_back();
  return text;
}

std::string SystemReason(DWORD error = GetLastError()) {
  wchar_t *text = nullptr;
  FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                     FORMAT_MESSAGE_IGNORE_INSERTS,
                 nullptr, error, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
  if (text == nullptr)
    return "system error " + std::to_string(error);
  std::string reason = Utf8(text);
  LocalFree(text);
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
  ~THandle() { Close(); }
  bool IsOpen() const { return Handle != INVALID_HANDLE_VALUE; }
  bool Close() {
    const bool isClosed = !IsOpen() || CloseHandle(Handle);
    Handle = INVALID_HANDLE_VALUE;
    return isClosed;
  }
  HANDLE Handle;
};

HANDLE OpenExisting(const std::wstring &path, DWORD access) {
  return CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// What an open handle is.
struct THandleInfo {
  TFileStamp Stamp;
  bool IsRegular = false;
  bool IsReadOnly = false;
  DWORD Links = 0;
};

bool InfoOf(HANDLE handle, THandleInfo &found) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(handle, &info))
    return false;
  TFileStamp &stamp = found.Stamp;
  stamp.Device = info.dwVolumeSerialNumber;
  stamp.Index = (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  stamp.Size = (std::uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  stamp.Modified =
      static_cast<std::int64_t>((std::uint64_t(info.ftLastWriteTime.dwHighDateTime) << 32) |
                                info.ftLastWriteTime.dwLowDateTime);
  found.IsRegular = GetFileType(handle) == FILE_TYPE_DISK &&
                    (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
  found.IsReadOnly = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
  found.Links = info.nNumberOfLinks;
  return true;
}

// The path of an open file after its links, or the path it was opened by.
std::string FinalPath(HANDLE handle, const std::string &path) {
  std::wstring final(MAX_PATH, L'\0');
  for (;;) {
    const DWORD size =
        GetFinalPathNameByHandleW(handle, final.data(), static_cast<DWORD>(final.size()), 0);
    if (size == 0)
      return path;
    if (size < final.size()) {
      final.resize(size);
      return Utf8(final);
    }
    final.resize(size);
  }
}

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD put = 0;
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    if (!WriteFile(file, bytes.data(), wanted, &put, nullptr) || put == 0)
      return false;
    bytes.remove_prefix(put);
  }
  return true;
}

// The bytes into the file, flushed, and the handle closed; false with the
// system's reason.
bool WriteAndClose(THandle &file, std::string_view bytes, std::string &reason) {
  bool isWritten = WriteAll(file.Handle, bytes) && FlushFileBuffers(file.Handle);
  if (!isWritten)
    reason = SystemReason();
  if (!file.Close() && isWritten) {
    reason = SystemReason();
    isWritten = false;
  }
  return isWritten;
}

} // namespace

std::optional<TFileStamp> StampOf(const std::string &path) {
  THandle file(OpenExisting(Wide(path), FILE_READ_ATTRIBUTES));
  THandleInfo info;
  if (!file.IsOpen() || !InfoOf(file.Handle, info))
    return std::nullopt;
  return info.Stamp;
}

bool IsStandardInput(const std::string &path) {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  if (input == nullptr || input == INVALID_HANDLE_VALUE || GetFileType(input) != FILE_TYPE_DISK)
    return false;
  THandle target(OpenExisting(Wide(path), FILE_READ_ATTRIBUTES));
  if (!target.IsOpen())
    return false;
  THandleInfo inputInfo, targetInfo;
  if (InfoOf(input, inputInfo))
    return InfoOf(target.Handle, targetInfo) && targetInfo.Stamp.IsSameFile(inputInfo.Stamp);
  // Wine refuses that for a standard input redirected from a file, and
  // gives its file's number but no volume's: the file's size and time tell
  // it from a file of the same number elsewhere.
  FILE_ID_INFO inputId, targetId;
  FILE_BASIC_INFO inputTimes, targetTimes;
  FILE_STANDARD_INFO inputSize, targetSize;
  const auto ask = [](HANDLE file, FILE_ID_INFO &id, FILE_BASIC_INFO &times,
                      FILE_STANDARD_INFO &size) {
    return GetFileInformationByHandleEx(file, FileIdInfo, &id, sizeof id) &&
           GetFileInformationByHandleEx(file, FileBasicInfo, &times, sizeof times) &&
           GetFileInformationByHandleEx(file, FileStandardInfo, &size, sizeof size);
  };
  return ask(input, inputId, inputTimes, inputSize) &&
         ask(target.Handle, targetId, targetTimes, targetSize) &&
         std::memcmp(&inputId.FileId, &targetId.FileId, sizeof inputId.FileId) == 0 &&
         (inputId.VolumeSerialNumber == targetId.VolumeSerialNumber ||
          (inputId.VolumeSerialNumber == 0 &&
           inputTimes.LastWriteTime.QuadPart == targetTimes.LastWriteTime.QuadPart &&
           inputSize.EndOfFile.QuadPart == targetSize.EndOfFile.QuadPart));
}

TFileRead ReadFileWhole(const std::string &path, std::size_t limit, std::string &bytes,
                        TFileStamp &stamp, std::string &reason) {
  THandle file(OpenExisting(Wide(path), GENERIC_READ));
  THandleInfo info;
  if (!file.IsOpen() || !InfoOf(file.Handle, info)) {
    reason = SystemReason();
    return TFileRead::Failed;
  }
  if (!info.IsRegular)
    return TFileRead::NotRegular;
  if (info.Stamp.Size > limit)
    return TFileRead::TooLarge;
  std::string text(static_cast<std::size_t>(info.Stamp.Size), '\0');
  DWORD got = 0;
  if (!text.empty() &&
      (!ReadFile(file.Handle, text.data(), static_cast<DWORD>(text.size()), &got, nullptr) ||
       got != text.size())) {
    reason = SystemReason();
    return TFileRead::Failed;
  }
  bytes = std::move(text);
  stamp = info.Stamp;
  return TFileRead::Read;
}

bool InspectTarget(const std::string &path, TWriteTarget &target, std::string &) {
  target = TWriteTarget();
  target.Path = path;
  const std::wstring wide = Wide(path);
  THandle file(OpenExisting(wide, FILE_READ_ATTRIBUTES));
  THandleInfo info;
  if (!file.IsOpen() || !InfoOf(file.Handle, info)) {
    // Of the link itself, not of what it leads to.
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    target.IsBrokenLink =
        attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    return true;
  }
  target.Path = FinalPath(file.Handle, path);
  target.Exists = true;
  target.IsRegular = info.IsRegular;
  target.IsReadOnly = info.IsRegular && info.IsReadOnly;
  target.HasOtherLinks = info.IsRegular && info.Links > 1;
  target.Stamp = info.Stamp;
  return true;
}

TReplace ReplaceByRename(const TWriteTarget &target, std::string_view bytes, std::string &reason) {
  std::wstring temporary;
  HANDLE handle = INVALID_HANDLE_VALUE;
  do {
    temporary = Wide(NameBeside(target.Path, ".tmp"));
    handle = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  } while (handle == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS);
  THandle file(handle);
  if (!file.IsOpen()) {
    reason = SystemReason();
    return TReplace::Failed;
  }
  bool isWritten = WriteAndClose(file, bytes, reason);
  if (isWritten && !MoveFileExW(temporary.c_str(), Wide(target.Path).c_str(),
                                MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    reason = SystemReason();
    isWritten = false;
  }
  if (!isWritten) {
    DeleteFileW(temporary.c_str());
    return TReplace::Failed;
  }
  return TReplace::Replaced;
}

TNewFile CreateNewFile(const std::string &path, std::string_view bytes, std::string &reason) {
  const std::wstring wide = Wide(path);
  THandle file(CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.IsOpen() && GetLastError() == ERROR_FILE_EXISTS)
    return TNewFile::Exists;
  if (!file.IsOpen()) {
    reason = SystemReason();
    return TNewFile::Failed;
  }
  if (WriteAndClose(file, bytes, reason))
    return TNewFile::Created;
  DeleteFileW(wide.c_str());
  return TNewFile::Failed;
}

bool OverwriteFile(const std::string &path, std::string_view bytes, std::string &reason) {
  THandle file(CreateFileW(Wide(path).c_str(), GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.IsOpen() || !WriteAll(file.Handle, bytes) || !SetEndOfFile(file.Handle)) {
    reason = SystemReason();
    return false;
  }
  return WriteAndClose(file, {}, reason);
}

void RemoveFile(const std::string &path) { DeleteFileW(Wide(path).c_str()); }

std::string NameBeside(const std::string &target, std::string_view kind) {
  return target + std::string(kind) + std::to_string(GetCurrentProcessId()) + "-" +
         std::to_string(NameCount++);
}

#endif

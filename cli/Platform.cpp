#include "Platform.h"

#include <cstdio>
#include <cstdlib>

#ifdef _WIN32

#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

namespace {

std::string Utf8(const wchar_t *text) {
  const int size =
      WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 0)
    return "\xFF";
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, utf8.data(), size, nullptr, nullptr);
  utf8.pop_back(); // the terminating zero
  return utf8;
}

} // namespace

std::vector<std::string> CommandLineArguments(int, char **) {
  int count = 0;
  wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i)
    arguments.push_back(Utf8(wide[i]));
  LocalFree(wide);
  return arguments;
}

void SetUpStandardStreams() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  // The console's own code page comes back when pipecalc ends; without a
  // console GetConsoleOutputCP gives 0 and nothing changes.
  static const UINT consoleCodePage = GetConsoleOutputCP();
  if (consoleCodePage != 0 && consoleCodePage != CP_UTF8 && SetConsoleOutputCP(CP_UTF8))
    std::atexit([] { SetConsoleOutputCP(consoleCodePage); });
}

bool StandardInputIsTerminal() { return _isatty(_fileno(stdin)) != 0; }

bool StandardOutputIsTerminal() { return _isatty(_fileno(stdout)) != 0; }

#else

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

// The folder of this program's own file.
std::string OwnFolder() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0)
    return ".";
  const std::string file(path, static_cast<std::size_t>(length));
  return file.substr(0, file.find_last_of('/'));
}

// The drawer beside pipecalc (the build tree), else where the package puts it.
bool FindDrawer(std::string &path, std::string &error) {
  const std::string folder = OwnFolder();
  for (const std::string &candidate :
       {folder + "/pipecalc-draw", folder + "/../libexec/arveq/pipecalc-draw"})
    if (access(candidate.c_str(), X_OK) == 0) {
      path = candidate;
      return true;
    }
  error = "cannot find pipecalc-draw in " + folder + " or " + folder + "/../libexec/arveq";
  return false;
}

int WaitForDrawer(pid_t child, std::string &error) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0)
    if (errno != EINTR) {
      error = std::string("cannot wait for pipecalc-draw: ") + std::strerror(errno);
      return -1;
    }
  if (WIFEXITED(status))
    return WEXITSTATUS(status);
  error = "pipecalc-draw ended by signal " + std::to_string(WTERMSIG(status));
  return -1;
}

} // namespace

std::vector<std::string> CommandLineArguments(int argc, char **argv) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void SetUpStandardStreams() {
  // Past the file size limit a write fails with EFBIG, which pipecalc reports,
  // instead of ending it without a word.
  std::signal(SIGXFSZ, SIG_IGN);
}

bool StandardInputIsTerminal() { return isatty(fileno(stdin)) != 0; }

bool StandardOutputIsTerminal() { return isatty(fileno(stdout)) != 0; }

int RunDrawer(const std::vector<std::string> &arguments, std::string &error) {
  std::string path;
  if (!FindDrawer(path, error))
    return -1;
  std::vector<char *> argv{path.data()};
  std::vector<std::string> texts = arguments;
  for (std::string &text : texts)
    argv.push_back(text.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (const int failure =
          posix_spawn(&child, path.c_str(), nullptr, nullptr, argv.data(), environ)) {
    error = "cannot run " + path + ": " + std::strerror(failure);
    return -1;
  }
  return WaitForDrawer(child, error);
}

#endif

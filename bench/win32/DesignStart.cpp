// Under Wine: the time from starting a program to its window shown, the
// design window with the worked run open against the calculator, started
// alternately in one run. Shown: the program's window is visible, bears its
// title (the design window's names the run file, so the run is open) and
// it and its list of sections have no part left to paint.
//   bench_design_start CALCULATOR.exe DESIGN.exe RUN_FILE [ROUNDS]

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct TSearch {
  DWORD Process;
  std::wstring TitleStart;
  HWND Found = nullptr;
};

bool HasNothingToPaint(HWND window) { return !GetUpdateRect(window, nullptr, FALSE); }

BOOL CALLBACK NothingToPaintBelow(HWND child, LPARAM isDone) {
  if (IsWindowVisible(child) && !HasNothingToPaint(child))
    *reinterpret_cast<bool *>(isDone) = false;
  return TRUE;
}

BOOL CALLBACK FindShown(HWND window, LPARAM search) {
  auto &wanted = *reinterpret_cast<TSearch *>(search);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != wanted.Process || !IsWindowVisible(window) || GetWindow(window, GW_OWNER))
    return TRUE;
  wchar_t title[256] = {};
  GetWindowTextW(window, title, 256);
  if (std::wstring(title).rfind(wanted.TitleStart, 0) != 0)
    return TRUE;
  bool isPainted = HasNothingToPaint(window);
  EnumChildWindows(window, NothingToPaintBelow, reinterpret_cast<LPARAM>(&isPainted));
  if (isPainted)
    wanted.Found = window;
  return !isPainted;
}

double Seconds(const LARGE_INTEGER &from, const LARGE_INTEGER &to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Milliseconds from CreateProcess to the window shown; the program is then
// closed as a person closes it.
double StartOnce(std::wstring commandLine, const std::wstring &titleStart) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  LARGE_INTEGER start, shown;
  QueryPerformanceCounter(&start);
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    std::fwprintf(stderr, L"cannot start %ls\n", commandLine.c_str());
    std::exit(1);
  }
  TSearch search{process.dwProcessId, titleStart};
  while (search.Found == nullptr) {
    if (WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0) {
      std::fwprintf(stderr, L"%ls ended before it showed its window\n", commandLine.c_str());
      std::exit(1);
    }
    EnumWindows(FindShown, reinterpret_cast<LPARAM>(&search));
    // Each look asks Wine's server about every window: looking without a
    // pause would hold up the program being watched, and the more so the
    // more windows it has.
    if (search.Found == nullptr)
      Sleep(1);
  }
  QueryPerformanceCounter(&shown);
  PostMessageW(search.Found, WM_CLOSE, 0, 0);
  WaitForSingleObject(process.hProcess, INFINITE);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return Seconds(start, shown) * 1000;
}

double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

std::wstring Quoted(const wchar_t *text) { return L"\"" + std::wstring(text) + L"\""; }

} // namespace

int wmain(int argc, wchar_t **argv) {
  if (argc < 4) {
    std::fwprintf(stderr,
                  L"usage: bench_design_start CALCULATOR.exe DESIGN.exe RUN_FILE [ROUNDS]\n");
    return 2;
  }
  const int rounds = argc > 4 ? std::max(1, _wtoi(argv[4])) : 15;
  std::wstring runName = argv[3];
  runName = runName.substr(runName.find_last_of(L"\\/") + 1);
  const std::wstring calculator = Quoted(argv[1]);
  const std::wstring design = Quoted(argv[2]) + L" " + Quoted(argv[3]);
  // One start each first, for the file cache and Wine's own start-up.
  StartOnce(calculator, L"ARVEQ");
  StartOnce(design, runName + L" – ");
  std::vector<double> calculatorTimes, designTimes;
  for (int round = 0; round < rounds; ++round) {
    calculatorTimes.push_back(StartOnce(calculator, L"ARVEQ"));
    designTimes.push_back(StartOnce(design, runName + L" – "));
  }
  std::printf("calculator, start to shown:              median %7.1f ms, max %7.1f ms\n",
              Median(calculatorTimes),
              *std::max_element(calculatorTimes.begin(), calculatorTimes.end()));
  std::printf("design window with the worked run, shown: median %7.1f ms, max %7.1f ms\n",
              Median(designTimes), *std::max_element(designTimes.begin(), designTimes.end()));
  std::printf("ratio of the medians: %.2f (%d rounds)\n",
              Median(designTimes) / Median(calculatorTimes), rounds);
  return 0;
}

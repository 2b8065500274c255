// Time from process start to the first paint of the calculator window, and
// peak memory, against a bare QWidget of the same size started the same way.
//   bench_window_start [RUNS]     measures both, RUNS times each
//   bench_window_start form|bare  one start, reporting the paint time

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "Fonts.h"
#include "Unit2.h"

extern char **environ;

namespace {

long long NowNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// Ends the process at the first paint, printing its time.
class TFirstPaint : public QObject {
public:
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() == QEvent::Paint) {
      std::printf("%lld\n", NowNs());
      std::fflush(stdout);
      std::_Exit(0);
    }
    return false;
  }
};

int StartOnce(const std::string &kind, int argc, char **argv) {
  QApplication application(argc, argv);
  TFirstPaint firstPaint;
  if (kind == "form") {
    InstallWindowFonts();
    auto *form = new TForm1;
    form->installEventFilter(&firstPaint);
    form->show();
  } else {
    auto *bare = new QWidget;
    bare->resize(550, 350);
    // The floor of any window that shows text: the font system's start.
    if (kind == "label")
      new QLabel("výpočet", bare);
    bare->installEventFilter(&firstPaint);
    bare->show();
  }
  return application.exec();
}

struct TStart {
  double Milliseconds;
  long PeakKilobytes;
};

TStart Measure(const char *self, const char *kind) {
  int out[2];
  if (pipe(out) != 0)
    std::exit(1);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  char *args[] = {const_cast<char *>(self), const_cast<char *>(kind), nullptr};
  const long long start = NowNs();
  pid_t child = 0;
  if (posix_spawn(&child, self, &actions, nullptr, args, environ) != 0)
    std::exit(1);
  close(out[1]);
  char text[64] = {};
  const ssize_t length = read(out[0], text, sizeof text - 1);
  close(out[0]);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  if (length <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    std::exit(1);
  return {(std::atoll(text) - start) / 1e6, usage.ru_maxrss};
}

template <class T> T Median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv) {
  const std::string kinds[] = {"form", "bare", "label"};
  if (argc == 2 && std::find(std::begin(kinds), std::end(kinds), argv[1]) != std::end(kinds))
    return StartOnce(argv[1], argc, argv);
  const int runs = argc == 2 ? std::atoi(argv[1]) : 21;
  std::vector<double> times[3];
  std::vector<long> memories[3];
  for (int i = 0; i < runs; ++i) // interleaved, so that drift hits all alike
    for (int k = 0; k < 3; ++k) {
      const TStart start = Measure(argv[0], kinds[k].c_str());
      times[k].push_back(start.Milliseconds);
      memories[k].push_back(start.PeakKilobytes);
    }
  const char *names[] = {"calculator window", "bare QWidget", "QWidget with one label"};
  std::printf("median of %d starts      to first paint    peak memory   ratio to bare\n", runs);
  for (int k = 0; k < 3; ++k)
    std::printf("%-24s %8.1f ms %11ld kB %9.2f %6.2f\n", names[k], Median(times[k]),
                Median(memories[k]), Median(times[k]) / Median(times[1]),
                double(Median(memories[k])) / double(Median(memories[1])));
  return 0;
}

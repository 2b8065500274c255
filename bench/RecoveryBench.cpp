// The recovery copy of a 2,000-section run as a window's keeper writes it at
// the tick after an edit (its text, a new file synced, renamed over the old
// one and the folder synced, so that it survives a power cut), against the
// floor of the same run's JSON written into one file and synced; and a
// start's scan of a folder holding twenty leftover copies, each claimed,
// read, checked and compared with its file.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "DesignDocument.h"
#include "LongRun.h"
#include "Recovery.h"
#include "RunFile.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSections = 2000;

// A folder of the benchmark's own, gone afterwards.
class TScratch {
public:
  explicit TScratch(const std::string &name)
      : Path(fs::temp_directory_path() / ("arveq-bench-" + name + '-' + std::to_string(getpid()))) {
    fs::remove_all(Path);
    fs::create_directories(Path);
  }
  ~TScratch() { fs::remove_all(Path); }
  TScratch(const TScratch &) = delete;
  TScratch &operator=(const TScratch &) = delete;

  fs::path Path;
};

void BM_RecoveryTick(benchmark::State &state) {
  const TScratch scratch("tick");
  TDesignDocument document;
  document.ResetRun(LongRun(kSections));
  TRecoveryKeeper keeper(document, scratch.Path / "recovery");
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    document.SetSectionMemberText(kSections / 2, TRunMember::Length, ++round % 2 ? "20" : "21");
    state.ResumeTiming();
    benchmark::DoNotOptimize(keeper.Tick());
  }
}
BENCHMARK(BM_RecoveryTick)->Unit(benchmark::kMillisecond);

void BM_RecoveryTickFloor(benchmark::State &state) {
  const TScratch scratch("floor");
  const TRun run = LongRun(kSections);
  const std::string path = (scratch.Path / "run.json").string();
  for (auto _ : state) {
    const std::string bytes = WriteJsonRun(run);
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    benchmark::DoNotOptimize(write(fd, bytes.data(), bytes.size()));
    fsync(fd);
    close(fd);
  }
}
BENCHMARK(BM_RecoveryTickFloor)->Unit(benchmark::kMillisecond);

void BM_RecoveryScan(benchmark::State &state) {
  const TScratch scratch("scan");
  const fs::path folder = scratch.Path / "recovery";
  fs::create_directories(folder);
  for (int i = 0; i < 20; ++i)
    std::ofstream(folder / (std::to_string(i) + ".run"), std::ios::binary)
        << RecoveryCopyText({LongRun(50), "", "", 1715000000 + i, std::nullopt});
  for (auto _ : state)
    benchmark::DoNotOptimize(FindRecoveryOffers(folder));
}
BENCHMARK(BM_RecoveryScan)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// One edit in a 2,000-section run through the design core: the typed text
// read, the run checked and computed once, the step pushed and the changed
// rows found, against the floor of computing the run once alone.

#include <benchmark/benchmark.h>

#include "DesignDocument.h"
#include "LongRun.h"

namespace {

constexpr int kSections = 2000;

// Edits the length of a section in the middle; two texts in turn, so that
// each edit changes the run.
void BM_DesignCoreEdit(benchmark::State &state) {
  TDesignDocument document;
  document.ResetRun(LongRun(kSections));
  int round = 0;
  for (auto _ : state) {
    const bool done =
        document.SetSectionMemberText(kSections / 2, TRunMember::Length, ++round % 2 ? "20" : "21");
    benchmark::DoNotOptimize(done);
  }
}
BENCHMARK(BM_DesignCoreEdit)->Unit(benchmark::kMillisecond);

// The same edit of the first section, whose change reaches every row.
void BM_DesignCoreEditFirst(benchmark::State &state) {
  TDesignDocument document;
  document.ResetRun(LongRun(kSections));
  int round = 0;
  for (auto _ : state) {
    const bool done =
        document.SetSectionMemberText(0, TRunMember::Length, ++round % 2 ? "20" : "21");
    benchmark::DoNotOptimize(done);
  }
}
BENCHMARK(BM_DesignCoreEditFirst)->Unit(benchmark::kMillisecond);

void BM_ComputeRunFloor(benchmark::State &state) {
  const TRun run = LongRun(kSections);
  for (auto _ : state)
    benchmark::DoNotOptimize(ComputeRun(run));
}
BENCHMARK(BM_ComputeRunFloor)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

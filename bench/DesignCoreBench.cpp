// One edit in a 2,000-section run through the design core: the typed text
// read, the run checked and computed once, the step pushed and the changed
// rows found, against the floor of computing the run once alone.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>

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

// What the undo history keeps: 1,000 edits of lengths along a 2,000-section
// run, each a step of its own, in bytes the heap holds afterwards, against
// one copy of the whole run, which each step kept before.
void BM_UndoHistoryMemory(benchmark::State &state) {
  for (auto _ : state) {
    TDesignDocument document;
    document.ResetRun(LongRun(kSections));
    const std::size_t before = mallinfo2().uordblks;
    for (int edit = 0; edit < 1000; ++edit)
      document.SetSectionMemberText(edit * 2 % kSections, TRunMember::Length,
                                    std::to_string(2 + edit % 5));
    const std::size_t after = mallinfo2().uordblks;
    const TRun copy = document.Run();
    const std::size_t withCopy = mallinfo2().uordblks;
    state.counters["history_MB"] = static_cast<double>(after - before) / 1e6;
    state.counters["run_copy_MB"] = static_cast<double>(withCopy - after) / 1e6;
    state.counters["steps"] = static_cast<double>(document.History().Count());
  }
}
BENCHMARK(BM_UndoHistoryMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ComputeRunFloor(benchmark::State &state) {
  const TRun run = LongRun(kSections);
  for (auto _ : state)
    benchmark::DoNotOptimize(ComputeRun(run));
}
BENCHMARK(BM_ComputeRunFloor)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// Speed of a whole run: a generated tree computed whole, per section, at
// 1,000 and 100,000 sections, against one size-and-flow solve of the
// calculator. The tree is deep (a spine with two outlet branches at each
// joint), so that walking a path once per end would show as growth.

#include <benchmark/benchmark.h>

#include <string>

#include "PipeRun.h"
#include "SolveFlow.h"

namespace {

TRun GeneratedTree(std::size_t sections, TFlowMethod method) {
  TRun run;
  run.FlowMethod = method;
  run.Building = TBuilding::Residential;
  run.Supply = 600;
  run.Sections.reserve(sections);
  std::size_t joint = 0;
  for (std::size_t i = 0; i < sections; ++i) {
    TRunSection section;
    section.Label = "s" + std::to_string(i);
    section.NominalSize = 2;
    section.Length = 3;
    section.Fittings[FittingIndex(TFittingKind::TeeRun)] = 1;
    if (i % 3 == 0) {
      if (i > 0)
        section.From = run.Sections[joint].Label;
      joint = i;
    } else {
      section.From = run.Sections[joint].Label;
      section.NominalSize = 0.5;
      section.Outlets = {{"basin", 1}};
    }
    run.Sections.push_back(std::move(section));
  }
  // The spine's last joint needs a flow of its own.
  run.Sections.back().Outlets = {{"shower", 1}};
  return run;
}

// Sections, and the flow method: 0 the sum, 1 DIN 1988-300 (a logarithm and
// an exponential more for each section).
void BM_TreeRun(benchmark::State &state) {
  const TRun run = GeneratedTree(static_cast<std::size_t>(state.range(0)),
                                 state.range(1) == 0 ? TFlowMethod::Sum : TFlowMethod::Din1988300);
  for (auto _ : state)
    benchmark::DoNotOptimize(ComputeRun(run));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TreeRun)->ArgsProduct({{1000, 100000}, {0, 1}})->Unit(benchmark::kMillisecond);

// The same tree by the sum method under each law: the catalogue law (0) and
// Colebrook–White at 10 °C (1), whose section costs a Swamee–Jain start and
// three Newton steps where the catalogue law takes two powers.
void BM_TreeRunByLaw(benchmark::State &state) {
  TRun run = GeneratedTree(static_cast<std::size_t>(state.range(0)), TFlowMethod::Sum);
  if (state.range(1) == 1)
    run.Friction = TFrictionLaw::Colebrook;
  for (auto _ : state)
    benchmark::DoNotOptimize(ComputeRun(run));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TreeRunByLaw)->ArgsProduct({{1000}, {0, 1}})->Unit(benchmark::kMillisecond);

// The calculator's solve of a size and a flow, as a run's section asks it.
void BM_SizeAndFlowSolve(benchmark::State &state) {
  const double flows[] = {0.07, 0.5, 1.25, 3.2};
  std::size_t i = 0;
  TFlowGiven given;
  given.HasFlowRate = given.HasDiameter = true;
  given.Values.Diameter = 52.03; // PVC 2 inch
  for (auto _ : state) {
    given.Values.FlowRate = flows[i++ % 4];
    benchmark::DoNotOptimize(SolveFlow(TPipeWall{}, TWater{}, given).Flow.PressureDrop);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SizeAndFlowSolve);

} // namespace

BENCHMARK_MAIN();

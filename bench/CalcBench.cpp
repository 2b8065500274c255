// Speed of the calculation core and the calculate command, against the floor
// of the mathematical functions each solver case must call.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "Calculate.h"
#include "Floor.h"
#include "FlowState.h"
#include "FormatQuantity.h"
#include "ParseQuantity.h"

namespace {

void BM_ParseQuantity(benchmark::State &state) {
  const std::vector<std::string> texts = {"500", "1,5", "0.0001", "1 1/2 ", "100000", "2.5", "3/4"};
  for (auto _ : state)
    for (const std::string &text : texts) {
      double value = 0;
      bool ok = false;
      ParseQuantity(text, value, ok);
      benchmark::DoNotOptimize(value);
      benchmark::DoNotOptimize(ok);
    }
  state.SetItemsProcessed(state.iterations() * std::int64_t(texts.size()));
}
BENCHMARK(BM_ParseQuantity);

void BM_FormatQuantity(benchmark::State &state) {
  const std::vector<double> values = {31.90117828291818, 1317.8,   0.59258, 65260.3,
                                      1234567,           0.001234, 2.5};
  for (auto _ : state)
    for (double value : values)
      benchmark::DoNotOptimize(FormatQuantity(value));
  state.SetItemsProcessed(state.iterations() * std::int64_t(values.size()));
}
BENCHMARK(BM_FormatQuantity);

// The inputs of each solver case, as typed into the window.
struct TCase {
  const char *Name;
  TFormTexts Texts;
};

TFormTexts Inputs(std::string r, std::string q, std::string v, std::string size) {
  TFormTexts texts;
  texts.Edit1 = std::move(r);
  texts.Edit2 = std::move(q);
  texts.Edit3 = std::move(v);
  texts.ComboBox1 = std::move(size);
  texts.ComboBox2 = "PVC";
  return texts;
}

const TCase kCases[] = {
    {"1 Q and size", Inputs("", "1", "", "1 \"")},
    {"2 Q and R", Inputs("500", "1", "", "")},
    {"3 Q and v", Inputs("", "0.5", "2.5", "")},
    {"4 size and R", Inputs("500", "", "", "1 \"")},
    {"5 size and v", Inputs("", "", "1.5", "1 \"")},
    {"6 R and v", Inputs("500", "", "1.25", "")},
    {"input error", Inputs("500", "", "", "")},
};

void BM_RunCalculation(benchmark::State &state) {
  FlowState = TFlowState{};
  // Inputs within their bounds stay as typed, so one record serves every run.
  TFormTexts texts = kCases[state.range(0)].Texts;
  for (auto _ : state) {
    RunCalculation(texts);
    benchmark::DoNotOptimize(texts);
  }
  state.SetLabel(kCases[state.range(0)].Name);
}
BENCHMARK(BM_RunCalculation)->DenseRange(0, 6);

// The floor of a case: its calls of expl, logl and sqrtl on the same
// arguments, nothing else.
std::vector<TFloorCall> CaseFloorCalls(int index) {
  FlowState = TFlowState{};
  TFormTexts texts = kCases[index].Texts;
  RunCalculation(texts);
  return FloorCalls(FlowState);
}

void BM_Floor(benchmark::State &state) {
  const std::vector<TFloorCall> calls = CaseFloorCalls(int(state.range(0)));
  for (auto _ : state)
    for (TFloorCall call : calls) {
      benchmark::DoNotOptimize(call.Base);
      benchmark::DoNotOptimize(FloorValue(call));
    }
  state.SetLabel(kCases[state.range(0)].Name);
}
BENCHMARK(BM_Floor)->DenseRange(0, 5);

} // namespace

BENCHMARK_MAIN();

// Text layout of ever longer paragraphs, wrapped into lines of about three words: the fitted
// complexity says whether layout stays linear in the length of the text.

#include <benchmark/benchmark.h>

#include <string>

#include "runtime/ui/font.h"
#include "runtime/ui/text_layout.h"

namespace {

std::string words(size_t length) {
  std::string text;
  while (text.size() < length)
    text += "hunt " + std::to_string(text.size()) + " ";
  return text;
}

void BM_LayoutWrappedParagraph(benchmark::State& state) {
  const rt::ui::Font* font = rt::ui::ui_font();
  if (!font) {
    state.SkipWithError("no UI font");
    return;
  }
  const std::string text = words(static_cast<size_t>(state.range(0)));
  const rt::ui::TextStyle style{20, 1, rt::ui::TextAlignment::kUpperLeft, true};
  for (auto _ : state)
    benchmark::DoNotOptimize(rt::ui::layout_text(*font, text, style, rt::Rect{0, 0, 200, 100}));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LayoutWrappedParagraph)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity();

}  // namespace

BENCHMARK_MAIN();

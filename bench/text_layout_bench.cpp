// Cost of laying a text out with the system font, as the front end does for a wrapped label:
// a stored name of 150,000 characters with no space in it (one word, broken inside), the debug
// viewer's page of 31 lines each cut at the longest shown, and a two-line hint for scale. The
// layout had taken 7.8 s for the long word when it was SDL_ttf's own wrapping.
//   ./build/release/text_layout_bench
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <string>

#include "platform/backend/sdl/font_library.h"
#include "platform/ui/text_fit.h"

namespace wl {
namespace {

void LayOut(benchmark::State& state, const std::string& text) {
  FontLibrary fonts;
  if (!fonts.Open()) {
    state.SkipWithError("no system font");
    return;
  }
  std::string problem;
  for (auto _ : state) {
    SDL_Surface* s = fonts.Render(text, 20, false, 900, 0, 0, problem);
    benchmark::DoNotOptimize(s);
    if (s != nullptr) SDL_FreeSurface(s);
  }
}

void BM_LongWord(benchmark::State& state) { LayOut(state, std::string(150'000, 'N')); }

void BM_DebugPage(benchmark::State& state) {
  std::string page;
  for (int i = 0; i < 31; ++i)
    page += CutForShowing("line " + std::to_string(i) + " " + std::string(5'000, 'x')) + "\n";
  LayOut(state, page);
}

void BM_Hint(benchmark::State& state) {
  LayOut(state,
         "Steer with the arrow keys, WASD, a gamepad or the joystick  \u00b7  Hold Space, Shift or the bolt "
         "to sprint  \u00b7  Enter plays  \u00b7  Esc leaves a match");
}

BENCHMARK(BM_LongWord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DebugPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Hint)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wl

BENCHMARK_MAIN();

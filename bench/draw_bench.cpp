// Cost of drawing one frame of a busy arena view at 1920x1080: the player among 30 computer
// snakes of 150 pieces each and 600 pellets, all inside the view, with the floor, glows of the
// sprinting snakes, masks, a crown and a few interface elements on top. Measured for building
// the draw list alone; for drawing it with our CPU rasterizer (the offscreen path and the
// window's no-GPU fallback), with the camera still and with it moving (which rules out
// keeping the floor from frame to frame), on one thread and on as many as the rasterizer
// takes by default (threads:0); with SDL's own software renderer, for comparison; and,
// where the machine has one, with an accelerated renderer on a hidden window.
//
// Pin the program to as many processors as the threads it is to use (taskset -c 10-13):
// the default takes no more threads than the processors it is allowed.
//
// WRENLOOP_DRAW_BENCH_SHOT=file.png also writes the frame as a picture.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "platform/backend/sdl/desktop_art.h"
#include "platform/backend/sdl/font_library.h"
#include "platform/backend/sdl/sdl_renderer.h"
#include "platform/backend/sdl/software_text_painter.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list_builder.h"
#include "platform/render/png_writer.h"
#include "platform/render/screen.h"
#include "platform/render/software_rasterizer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scene/art/game_art.h"

namespace wl {
namespace {

constexpr int kBots = 30, kPieces = 150, kPellets = 600;

SpriteRenderer* Sprite(GameObject* o, const char* id, float size, int order, Color color) {
  auto* r = o->AddComponent<SpriteRenderer>();
  r->sprite = id;
  r->size = size;
  r->sortingOrder = order;
  r->color = color;
  return r;
}

Color Hue(float h) {
  auto f = [h](float n) {
    float k = std::fmod(n + h * 6.0f, 6.0f);
    return 1.0f - 0.75f * std::max(0.0f, std::min({k, 4.0f - k, 1.0f}));
  };
  return {f(5), f(3), f(1), 1};
}

// A view of 64 x 36 world units around the origin, packed with snakes and food.
void BuildBusyArena(Scene& scene) {
  std::mt19937 rng(11u);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  scene.Build([&] {
    GameObject* cam = scene.CreateGameObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 50, 0});
    cam->transform()->SetRotation(Quaternion::Euler(90, 0, 0));
    auto* c = cam->AddComponent<Camera>();
    c->orthographicSize = 18.0f;
    c->backgroundColor = Color::FromBytes(18, 20, 28);

    GameObject* ground = scene.CreateGameObject("ArenaGround");
    Sprite(ground, "arena_ground", 210.0f, -100, Color::white());

    for (int i = 0; i < kPellets; ++i) {
      GameObject* p = scene.CreateGameObject("Pellet");
      p->transform()->SetPosition({uniform(-31, 31), 0, uniform(-17, 17)});
      float s = uniform(0.8f, 1.6f);
      p->transform()->SetLocalScale({s, s, s});
      Sprite(p, "pellet", 0.45f, -10, Hue(uniform(0, 1)));
    }

    for (int b = 0; b <= kBots; ++b) {
      bool player = b == kBots;
      Color color = player ? Color::FromBytes(120, 220, 120) : Hue(uniform(0, 1));
      Color second = Color::Lerp(color, Color::white(), 0.35f);
      float scale = player ? 1.4f : uniform(0.9f, 1.8f);
      bool sprint = b % 6 == 0;
      GameObject* root = scene.CreateGameObject(player ? "PlayerSnake" : "Snake");
      // A wavy path: heading `a`, turning gently, pieces 0.3 scale apart.
      float x = uniform(-26, 26), z = uniform(-14, 14), a = uniform(0, 6.283f);
      float turn = uniform(-0.05f, 0.05f), wiggle = uniform(0.5f, 1.5f);
      std::vector<Vector3> path;
      for (int i = 0; i <= kPieces; ++i) {
        path.push_back({x, 0, z});
        a += turn + 0.06f * std::sin(i * 0.12f * wiggle);
        x -= std::sin(a) * 0.3f * scale;
        z -= std::cos(a) * 0.3f * scale;
      }
      GameObject* head = scene.CreateGameObject("Head", root->transform());
      head->transform()->SetPosition(path[0]);
      Vector3 fwd = path[0] - path[1];
      head->transform()->SetRotation(Quaternion::LookRotation(fwd.normalized()));
      head->transform()->SetLocalScale({scale, scale, scale});
      Sprite(head, "snake_head", 1.0f, 400, color);
      if (b % 4 == 1) {
        GameObject* mask = scene.CreateGameObject("Mask", head->transform());
        Sprite(mask, ("mask_" + std::to_string(b % 17)).c_str(), 1.05f, 410, Color::white());
      }
      if (b == 3) {
        GameObject* crown = scene.CreateGameObject("Crown", head->transform());
        crown->transform()->SetLocalPosition({0, 0.2f, 0.75f});
        Sprite(crown, "crown", 0.9f, 420, Color::white());
      }
      for (int i = 1; i <= kPieces; ++i) {
        GameObject* piece = scene.CreateGameObject("Piece", root->transform());
        piece->transform()->SetPosition(path[static_cast<size_t>(i)]);
        Vector3 d = path[static_cast<size_t>(i - 1)] - path[static_cast<size_t>(i)];
        piece->transform()->SetRotation(Quaternion::LookRotation(d.normalized()));
        piece->transform()->SetLocalScale({scale, scale, scale});
        Sprite(piece, "snake_body", 1.0f, 400 - i, i % 2 ? second : color);
        if (sprint) Sprite(piece, "sprint_glow", 2.4f, -5, color.WithAlpha(0.45f));
      }
    }

    // A score line and a joystick, as the in-game screen has.
    GameObject* canvasObject = scene.CreateGameObject("InGameCanvas");
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<CanvasScaler>();
    GameObject* label = scene.CreateGameObject("Points", canvasObject->transform());
    label->AddComponent<RectTransform>()->Set({0.5f, 1}, {0.5f, 1}, {0, -24}, {600, 80});
    auto* text = label->AddComponent<Text>();
    text->text = "Length 1234";
    text->fontSize = 54;
    text->bold = true;
    text->shadow = true;
    GameObject* base = scene.CreateGameObject("JoystickBase", canvasObject->transform());
    base->AddComponent<RectTransform>()->Set({0, 0}, {0.5f, 0.5f}, {260, 260}, {300, 300});
    base->AddComponent<Image>()->sprite = "joystick_base";
    GameObject* knob = scene.CreateGameObject("Knob", base->transform());
    knob->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {40, 30}, {130, 130});
    knob->AddComponent<Image>()->sprite = "joystick_knob";
  });
}

struct Fixture {
  Fixture() {
    Screen::SetSize(1920, 1080);
    BuildBusyArena(scene);
  }
  Scene scene;
};

void BM_BuildDrawList(benchmark::State& state) {
  Fixture f;
  FontLibrary fonts;
  SpriteSheet sheet = BuildDesktopArt(fonts, PaintGameArt);
  DrawListBuilder builder(&sheet);
  DrawList list;
  for (auto _ : state) {
    builder.Build(list);
    benchmark::DoNotOptimize(list.commands.data());
  }
  state.counters["sprites"] = static_cast<double>(list.commands.size());
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMillisecond);

// What the offscreen renderer does for a frame (builds the list, draws it, texts through
// SDL_ttf), with the rasterizer's thread count chosen; 0 takes its default.
class SoftwareFrame {
 public:
  explicit SoftwareFrame(int threads)
      : sheet_(Art(fonts_)),
        texts_(&fonts_),
        rasterizer_(&sheet_, threads > 0 ? threads : BandWorkers::DefaultThreads()),
        builder_(&sheet_) {}

  void Render() {
    builder_.Build(list_);
    rasterizer_.Draw(
        list_, frame_,
        [this](const DrawText& t, const DrawCommand& c, PixelImage& target, const ClipRect* clip) {
          texts_.PaintPrepared(t, c, target, clip);
        },
        [this](const DrawText& t, const DrawCommand& c) { texts_.Prepare(t, c); });
    texts_.EndFrame();
  }
  const DrawList& list() const { return list_; }
  const PixelImage& frame() const { return frame_; }
  int threads() const { return rasterizer_.threads(); }

 private:
  static SpriteSheet Art(FontLibrary& fonts) {
    fonts.Open();
    return BuildDesktopArt(fonts, PaintGameArt);
  }

  FontLibrary fonts_;
  SpriteSheet sheet_;
  SoftwareTextPainter texts_;
  SoftwareRasterizer rasterizer_;
  DrawListBuilder builder_;
  DrawList list_;
  PixelImage frame_;
};

void BM_DrawFrameSoftware1080p(benchmark::State& state) {
  Fixture f;
  SoftwareFrame shot(static_cast<int>(state.range(0)));
  for (auto _ : state) shot.Render();
  state.counters["commands"] = static_cast<double>(shot.list().commands.size());
  state.counters["culled"] = shot.list().worldSpritesCulled;
  state.counters["threads"] = shot.threads();
  if (const char* path = std::getenv("WRENLOOP_DRAW_BENCH_SHOT")) WritePng(shot.frame(), path);
}
BENCHMARK(BM_DrawFrameSoftware1080p)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The same while the camera follows the player: it moves a little every frame, so the
// software renderer cannot keep the floor's picture from the frame before.
void BM_DrawFrameSoftware1080pMovingCamera(benchmark::State& state) {
  Fixture f;
  SoftwareFrame shot(static_cast<int>(state.range(0)));
  Transform* cam = Camera::main()->transform();
  int frame = 0;
  for (auto _ : state) {
    // To and fro over two world units, 0.05 units (1.5 pixels) a frame.
    float x = 0.05f * static_cast<float>(frame % 80 < 40 ? frame % 80 : 80 - frame % 80) - 1.0f;
    cam->SetPosition({x, 50, 0.3f * x});
    ++frame;
    shot.Render();
  }
  state.counters["threads"] = shot.threads();
}
BENCHMARK(BM_DrawFrameSoftware1080pMovingCamera)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// SDL's own software renderer drawing the same list, for comparison.
void BM_DrawFrameSdlSoftware1080p(benchmark::State& state) {
  Fixture f;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) {
    state.SkipWithError("no SDL software renderer");
    return;
  }
  {
    FontLibrary fonts;
    fonts.Open();
    SpriteSheet sheet = BuildDesktopArt(fonts, PaintGameArt);
    SdlRenderer drawer;
    drawer.Init(renderer, &sheet, &fonts);
    DrawListBuilder builder(&sheet);
    DrawList list;
    for (auto _ : state) {
      builder.Build(list);
      drawer.Draw(list);
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_DrawFrameSdlSoftware1080p)->Unit(benchmark::kMillisecond);

// An accelerated renderer on a hidden window, where the machine has a display and a GPU
// driver; skipped otherwise. Each iteration draws and waits for the GPU to finish.
void BM_DrawFrameAccelerated1080p(benchmark::State& state) {
  Fixture f;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError("no display");
    return;
  }
  SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 1920, 1080, SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!renderer) {
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    state.SkipWithError("no accelerated renderer");
    return;
  }
  SDL_RendererInfo info;
  SDL_GetRendererInfo(renderer, &info);
  state.SetLabel(info.name);
  {
    FontLibrary fonts;
    fonts.Open();
    SpriteSheet sheet = BuildDesktopArt(fonts, PaintGameArt);
    SdlRenderer drawer;
    drawer.Init(renderer, &sheet, &fonts);
    DrawListBuilder builder(&sheet);
    DrawList list;
    Uint32 pixel = 0;
    for (auto _ : state) {
      builder.Build(list);
      drawer.Draw(list);
      SDL_Rect one{0, 0, 1, 1};
      SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);  // waits for the GPU
    }
    state.counters["draw_calls"] = drawer.lastDrawCalls();
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_DrawFrameAccelerated1080p)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wl

BENCHMARK_MAIN();

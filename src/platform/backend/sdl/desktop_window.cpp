#include "platform/backend/sdl/desktop_window.h"

#include <SDL.h>

#include <algorithm>

#include "platform/backend/sdl/desktop_art.h"
#include "platform/backend/sdl/font_library.h"
#include "platform/backend/sdl/sdl_input.h"
#include "platform/backend/sdl/sdl_renderer.h"
#include "platform/backend/sdl/software_text_painter.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/input/input_mapping.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/frame_rate.h"
#include "platform/render/screen.h"
#include "platform/render/software_rasterizer.h"
#include "platform/ui/event_system.h"

namespace wl {

DesktopWindow::DesktopWindow() = default;

DesktopWindow::~DesktopWindow() { Close(); }

bool DesktopWindow::Open(const WindowOptions& options) {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers come as fingers only
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("Cannot start the display: ") + SDL_GetError());
    return false;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(options.width, 320), std::max(options.height, 240), flags);
  if (!window_) {
    Log::Error(std::string("Cannot open the window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 320, 240);
  fullscreen_ = options.fullscreen;
  Uint32 vsyncFlag = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  if (!options.forceSoftware) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsyncFlag);
  if (!renderer_) {
    if (!options.forceSoftware) Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() + "); drawing in software");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) {
    Log::Error(std::string("Cannot make a renderer: ") + SDL_GetError());
    Close();
    return false;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    rendererName_ = info.name;
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  }
  Log::Info("Window renderer: " + rendererName_ + (vsync_ ? " (vsync)" : ""));
  fonts_ = std::make_unique<FontLibrary>();
  fonts_->Open();
  sheet_ = BuildDesktopArt(*fonts_, options.art);
  drawer_ = std::make_unique<SdlRenderer>();
  builder_ = std::make_unique<DrawListBuilder>(&sheet_);
  if (!drawer_->Init(renderer_, &sheet_, fonts_.get())) {
    Close();
    return false;
  }
  if (rendererName_ == "software") {
    // SDL's software renderer is far slower at many small textured quads than our own.
    rasterizer_ = std::make_unique<SoftwareRasterizer>(&sheet_);
    softwareTexts_ = std::make_unique<SoftwareTextPainter>(fonts_.get());
  }
  SDL_StopTextInput();
  UpdateScreenSize();
  lastTicks_ = SDL_GetPerformanceCounter();
  return true;
}

void DesktopWindow::Attach(Scene& scene) {
  scene_ = &scene;
  scene.onDraw = [this] { Draw(); };
}

void DesktopWindow::UpdateScreenSize() {
  int pw = 0, ph = 0, ww = 0, wh = 0;
  SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  SDL_GetWindowSize(window_, &ww, &wh);
  Screen::SetSize(pw, ph);
  Screen::SetDpiScale(ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f);
}

void DesktopWindow::SetFullscreen(bool on) {
  if (!window_) return;
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
  UpdateScreenSize();
}

void DesktopWindow::HandleEvents() {
  int pw = 0, ph = 0, ww = 0, wh = 0;
  SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  SDL_GetWindowSize(window_, &ww, &wh);
  PointerSpace space{ww > 0 ? static_cast<float>(pw) / ww : 1.0f, wh > 0 ? static_cast<float>(ph) / wh : 1.0f,
                     std::max(pw, 1), std::max(ph, 1)};
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        quit_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
            e.window.event == SDL_WINDOWEVENT_HIDDEN) {
          // The player may never come back to this window: keep what they have.
          PlayerPrefs::Save();
          Input::ReleaseAll();
        } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          UpdateScreenSize();
        }
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        PlayerPrefs::Save();
        break;
      case SDL_CONTROLLERDEVICEADDED:
        if (!pad_) {
          pad_ = SDL_GameControllerOpen(e.cdevice.which);
          Input::SetGamepadConnected(pad_ != nullptr);
        }
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        if (pad_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_)) == e.cdevice.which) {
          SDL_GameControllerClose(pad_);
          pad_ = nullptr;
          Input::SetGamepadConnected(false);
        }
        break;
      case SDL_KEYDOWN:
        if (!e.key.repeat && (e.key.keysym.scancode == SDL_SCANCODE_F11 ||
                              (e.key.keysym.scancode == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT)))) {
          SetFullscreen(!fullscreen_);
          break;
        }
        FeedSdlInput(e, space);
        break;
      default:
        FeedSdlInput(e, space);
        break;
    }
  }
}

bool DesktopWindow::RunFrame(const std::function<void(float)>& frame) {
  if (!window_ || quit_) return false;
  Input::BeginFrame();
  HandleEvents();
  if (quit_) return false;
  InputMapping::Apply();
  bool wantText = EventSystem::current && EventSystem::current->wantsTextInput();
  if (wantText != textInput_) {
    textInput_ = wantText;
    if (wantText) SDL_StartTextInput();
    else SDL_StopTextInput();
  }

  uint64_t now = SDL_GetPerformanceCounter();
  float dt = static_cast<float>(static_cast<double>(now - lastTicks_) / static_cast<double>(SDL_GetPerformanceFrequency()));
  lastTicks_ = now;
  dt = std::clamp(dt, 0.0f, 0.1f);  // a stall (window dragged) is not a leap in the game

  drewThisFrame_ = false;
  if (frame) frame(dt);
  if (!drewThisFrame_) Draw();
  SDL_RenderPresent(renderer_);

  // Vsync paces us; without it, sleep off what is left of the frame's share.
  int target = FrameRate::target();
  if (!vsync_ && target > 0) {
    double budget = 1.0 / target;
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(SDL_GetPerformanceFrequency());
    if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
  }
  return !quit_;
}

void DesktopWindow::Draw() {
  if (!renderer_) return;
  drewThisFrame_ = true;
  builder_->Build(list_);
  if (!rasterizer_) {
    drawer_->Draw(list_);
    return;
  }
  rasterizer_->Draw(list_, frame_, [this](const DrawText& t, const DrawCommand& c, PixelImage& target,
                                          const ClipRect* clip) { softwareTexts_->Paint(t, c, target, clip); });
  softwareTexts_->EndFrame();
  int tw = 0, th = 0;
  if (frameTexture_) SDL_QueryTexture(frameTexture_, nullptr, nullptr, &tw, &th);
  if (!frameTexture_ || tw != frame_.width() || th != frame_.height()) {
    if (frameTexture_) SDL_DestroyTexture(frameTexture_);
    frameTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, frame_.width(),
                                      frame_.height());
  }
  if (!frameTexture_) return;
  SDL_UpdateTexture(frameTexture_, nullptr, frame_.data(), frame_.width() * 4);
  SDL_RenderCopy(renderer_, frameTexture_, nullptr, nullptr);
}

void DesktopWindow::Close() {
  // The scene may already be gone (the game closes first); its onDraw is left alone.
  scene_ = nullptr;
  if (frameTexture_) SDL_DestroyTexture(frameTexture_);
  frameTexture_ = nullptr;
  rasterizer_.reset();
  softwareTexts_.reset();
  drawer_.reset();
  fonts_.reset();
  if (pad_) SDL_GameControllerClose(pad_);
  pad_ = nullptr;
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (window_) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
  }
}

}  // namespace wl

/*
 * Opens an SDL window and runs the game's frames in it, drawing either through an SDL renderer or
 * with a rasterizer into the window's own pixels. Open settles on one path, and whichever of
 * renderer_ and rasterizer_ is set then steers drawing, presenting and size queries. Each active
 * RunFrame takes in events, refreshes the size, steps the game, draws, presents and waits out the
 * rest of the frame. Open must succeed before RunFrame does any work, and Close releases what it
 * acquired, users before the things they use.
 */
#include "platform/backend/sdl/desktop_window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/backend/sdl/desktop_art.h"
#include "platform/backend/sdl/font_library.h"
#include "platform/backend/sdl/gl_probe.h"
#include "platform/backend/sdl/screen_keyboard.h"
#include "platform/backend/sdl/sdl_input.h"
#include "platform/backend/sdl/sdl_renderer.h"
#include "platform/backend/sdl/software_text_painter.h"
#include "platform/backend/web/main_loop.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/frame_rate.h"
#include "platform/render/pixel_copy.h"
#include "platform/render/screen.h"
#include "platform/render/software_rasterizer.h"
#include "platform/services/clipboard.h"
#include "platform/ui/event_system.h"

namespace wl {
namespace {

// The desktop's clipboard, while a window is open (SDL's clipboard needs its video).
class SdlClipboard : public Clipboard::Backend {
 public:
  bool SetText(const std::string& text) override { return SDL_SetClipboardText(text.c_str()) == 0; }
};

SdlClipboard desktopClipboard;

}  // namespace

DesktopWindow::DesktopWindow() = default;

DesktopWindow::~DesktopWindow() { Close(); }

// False leaves renderer_ null, which sends Open down the software path. An OpenGL that runs on the
// processor counts as a failure too, although SDL created the renderer without complaint.
bool DesktopWindow::OpenAcceleratedRenderer(bool vsync) {
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
  if (!renderer_) {
    Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() + "); drawing in software");
    return false;
  }
  const std::string gl = OpenGlRendererOf(renderer_);
  if (IsSoftwareOpenGl(gl)) {
    Log::Info("OpenGL draws on the processor (" + gl + "); drawing with the game's own rasterizer");
    // SDL does not allow a window surface and a renderer on the same window, so this one must go
    // before Open asks for the surface.
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    return false;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    rendererName_ = info.name;
    const bool vsynced = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    Log::Info("Window renderer: " + rendererName_ + (gl.empty() ? "" : " on " + gl) + (vsynced ? " (vsync)" : ""));
  }
  return true;
}

bool DesktopWindow::Open(const WindowOptions& options) {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers come as fingers only
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // The software path writes the window's own pixels; left to itself, SDL may put an OpenGL
  // texture between them and the screen, which without a GPU costs more than the drawing.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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
    // Close shuts the subsystems down only when there is a window, so this early exit has to do it
    // itself.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 320, 240);
  fullscreen_ = options.fullscreen;
  Screen::NoteFullScreen(fullscreen_);
  // The switch answers with the state actually reached, which stays the old one if SDL refuses the
  // change. It captures this window, so Close must uninstall it.
  Screen::InstallFullScreenSwitch([this](bool on) {
    SetFullscreen(on);
    return fullscreen_;
  });
  Clipboard::Install(&desktopClipboard);
  fonts_ = std::make_unique<FontLibrary>();
  fonts_->Open();
  sheet_ = BuildDesktopArt(*fonts_, options.art);
  builder_ = std::make_unique<DrawListBuilder>(&sheet_);
  if (!options.forceSoftware && OpenAcceleratedRenderer(options.vsync)) {
    drawer_ = std::make_unique<SdlRenderer>();
    if (!drawer_->Init(renderer_, &sheet_, fonts_.get())) {
      Close();
      return false;
    }
  } else {
    if (SDL_GetWindowSurface(window_) == nullptr) {
      Log::Error(std::string("Cannot draw into the window: ") + SDL_GetError());
      Close();
      return false;
    }
    rendererName_ = "software";
    rasterizer_ = std::make_unique<SoftwareRasterizer>(&sheet_);
    softwareTexts_ = std::make_unique<SoftwareTextPainter>(fonts_.get());
    Log::Info("Window renderer: software, " + std::to_string(rasterizer_->threads()) + " threads");
  }
  // SDL2 may begin with text input already on; it stays off until RunFrame sees a field that wants
  // it.
  SDL_StopTextInput();
  UpdateScreenSize();
  // Comes last so that the time spent loading fonts and painting the sheet does not count as game
  // time.
  steps_.Restart();
  return true;
}

void DesktopWindow::Attach(Scene& scene) {
  scene_ = &scene;
  // The callback captures this window and Close leaves it in place, so the scene must not draw
  // once the window object is destroyed.
  scene.onDraw = [this] { Draw(); };
}

// Gives the size in real pixels, which on a high-DPI display is larger than the size in window
// units that SDL_GetWindowSize reports.
void DesktopWindow::DrawPixelsSize(int& width, int& height) const {
  width = height = 0;
  if (renderer_)
    SDL_GetRendererOutputSize(renderer_, &width, &height);
  else
    SDL_GetWindowSizeInPixels(window_, &width, &height);
}

void DesktopWindow::UpdateScreenSize() {
  int pw = 0, ph = 0, ww = 0, wh = 0;
  DrawPixelsSize(pw, ph);
  SDL_GetWindowSize(window_, &ww, &wh);
  if (pw <= 0 || ph <= 0) return;  // minimised to nothing: keep the last layout
  if (pw != Screen::width() || ph != Screen::height()) Screen::SetSize(pw, ph);
  // Pixels per window unit: a window 1280 units wide that is drawn 2560 pixels wide has a scale of
  // 2.0.
  Screen::SetDpiScale(ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f);
}

void DesktopWindow::SetFullscreen(bool on) {
  if (!window_) return;
  // The flag follows only a change that SDL accepted. The state and size are passed on either way,
  // so the rest of the game sees what the window really is.
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
  Screen::NoteFullScreen(fullscreen_);
  UpdateScreenSize();
}

void DesktopWindow::HandleEvents() {
  int pw = 0, ph = 0, ww = 0, wh = 0;
  DrawPixelsSize(pw, ph);
  SDL_GetWindowSize(window_, &ww, &wh);
  // Carries the pixels-per-unit ratio for each axis, as SDL reports the mouse in window units
  // while the layout is in pixels. The size is kept at 1 or more for a window shrunk to nothing.
  PointerSpace space{ww > 0 ? static_cast<float>(pw) / ww : 1.0f, wh > 0 ? static_cast<float>(ph) / wh : 1.0f,
                     std::max(pw, 1), std::max(ph, 1)};
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: quit_ = true; break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
            e.window.event == SDL_WINDOWEVENT_HIDDEN) {
          // The player may never come back to this window: keep what they have.
          PlayerPrefs::Save();
          // Keys let go while another window has the focus send no event here, so without this
          // they would seem held on return.
          Input::ReleaseAll();
        }
        break;
      case SDL_APP_WILLENTERBACKGROUND: PlayerPrefs::Save(); break;
      case SDL_CONTROLLERDEVICEADDED:
        // One controller is used at a time; others that are plugged in while it is open are passed
        // over.
        if (!pad_) {
          pad_ = SDL_GameControllerOpen(e.cdevice.which);
          Input::SetGamepadConnected(pad_ != nullptr);
        }
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        // On removal, which is an instance id, whereas on arrival it is a device index. Hence the
        // comparison with the open pad's instance id and not with the number it was opened by.
        if (pad_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_)) == e.cdevice.which) {
          SDL_GameControllerClose(pad_);
          pad_ = nullptr;
          Input::SetGamepadConnected(false);
        }
        break;
      case SDL_KEYDOWN:
        // F11 or Alt+Enter switches full screen and is kept from the game's input. Repeats are
        // excluded, or holding the key would flip the window back and forth.
        if (!e.key.repeat && (e.key.keysym.scancode == SDL_SCANCODE_F11 ||
                              (e.key.keysym.scancode == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT)))) {
          SetFullscreen(!fullscreen_);
          break;
        }
        FeedSdlInput(e, space);
        break;
      default: FeedSdlInput(e, space); break;
    }
  }
}

// Returns false once the window is gone or quitting was asked for. A hidden window still returns
// true, without stepping the game, so the caller's loop keeps going.
bool DesktopWindow::RunFrame(const std::function<void(float)>& frame) {
  if (!window_ || quit_) return false;
  Input::BeginFrame();
  HandleEvents();
  if (quit_) return false;

  const Uint32 flags = SDL_GetWindowFlags(window_);
  const bool away = (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
  if (away) {
    if (!suspended_) Log::Info("Window minimised or hidden; the game waits");
    suspended_ = true;
    // The null event pointer leaves whatever arrives in the queue, so HandleEvents still gets it
    // on the next call. The wait ends after 100 ms at the latest.
    if (!kHostPacesFrames) SDL_WaitEventTimeout(nullptr, 100);  // sleep until something happens to the window
    return !quit_;
  }
  if (suspended_) {
    suspended_ = false;
    steps_.Restart();  // the time away is not game time
    Log::Info("Window back; the game goes on");
  }

  // Every frame, so a change the window manager applies late (or, without one, never
  // reports) still reaches the layout before anything is laid out or drawn.
  UpdateScreenSize();
  bool wantText = EventSystem::current && EventSystem::current->wantsTextInput();
  // Acts on changes only, so SDL and the screen keyboard are not told the same thing every frame.
  if (wantText != textInput_) {
    textInput_ = wantText;
    if (wantText)
      SDL_StartTextInput();
    else
      SDL_StopTextInput();
    ShowScreenKeyboard(wantText);
  }

  const float dt = steps_.Next();

  drewThisFrame_ = false;
  if (frame) frame(dt);
  // An attached scene draws through onDraw during the step, which sets the flag. Otherwise the
  // drawing is done here, so Present has a fresh picture and the list is not built twice.
  if (!drewThisFrame_) Draw();
  Present();

  // Counter divided by frequency gives seconds. It is read after Present, so time spent blocked on
  // vsync is already included when the pacer works out the wait.
  const double presented =
      static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
  const double wait = pacer_.AfterPresent(presented, FrameRate::target());
  if (wait > 0.0 && !kHostPacesFrames) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
  return !quit_;
}

void DesktopWindow::Draw() {
  drewThisFrame_ = true;
  builder_->Build(list_);
  if (rasterizer_) {
    DrawInSoftware();
    return;
  }
  if (renderer_) drawer_->Draw(list_);
}

void DesktopWindow::DrawInSoftware() {
  // Texts are laid out here, then painted band by band on the rasterizer's threads.
  rasterizer_->Draw(
      list_, frame_,
      [this](const DrawText& t, const DrawCommand& c, PixelImage& target, const ClipRect* clip) {
        softwareTexts_->PaintPrepared(t, c, target, clip);
      },
      [this](const DrawText& t, const DrawCommand& c) { softwareTexts_->Prepare(t, c); });
  // Comes after Draw has returned, when the painting callbacks no longer need the texts prepared
  // for this frame.
  softwareTexts_->EndFrame();
  SDL_Surface* surface = SDL_GetWindowSurface(window_);  // a new one after a resize
  if (surface == nullptr) return;
  const Uint32 format = surface->format->format;
  // The X formats differ from their alpha counterparts only in an unused fourth byte: on a
  // little-endian machine XBGR8888 lies in memory as R, G, B, unused. Both can therefore take the
  // direct copy, and other formats go through SDL's conversion.
  const bool rgba = format == SDL_PIXELFORMAT_RGBA32 || format == SDL_PIXELFORMAT_XBGR8888;
  const bool bgra = format == SDL_PIXELFORMAT_BGRA32 || format == SDL_PIXELFORMAT_XRGB8888;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  if (rgba || bgra) {
    CopyPixels(frame_, static_cast<uint8_t*>(surface->pixels), surface->pitch, surface->w, surface->h,
               rgba ? PixelOrder::kRgba : PixelOrder::kBgra);
  } else {
    // The smaller of the two sizes is converted, so a surface that no longer matches the frame is
    // neither read nor written past its end. The source pitch is in bytes: 800 pixels of 4 bytes
    // make 3200.
    SDL_ConvertPixels(std::min(surface->w, frame_.width()), std::min(surface->h, frame_.height()),
                      SDL_PIXELFORMAT_RGBA32, frame_.data(), frame_.width() * 4, format, surface->pixels,
                      surface->pitch);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

void DesktopWindow::Present() {
  if (renderer_)
    SDL_RenderPresent(renderer_);
  else if (rasterizer_)
    SDL_UpdateWindowSurface(window_);
}

// Also runs from the destructor and after a failed Open, so each step copes with parts that were
// never made. Pointers are nulled as they go, and a second call finds nothing left to release.
void DesktopWindow::Close() {
  // The scene may already be gone (the game closes first); its onDraw is left alone.
  scene_ = nullptr;
  if (window_) {
    Screen::InstallFullScreenSwitch(nullptr);
    Clipboard::Install(nullptr);
  }
  // The text painter and the drawer were given the fonts, and the drawer the renderer as well, so
  // they go first. The renderer in turn goes before its window.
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
    // Paired with the SDL_Init in Open; being inside the window check, it runs once for each
    // window opened.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
  }
}

}  // namespace wl

#pragma once
// The desktop front end: a resizable, high-DPI aware window with an accelerated renderer and
// vsync, frames paced to FrameRate::target by what presenting them took (FramePacer).
// Without a graphics card, or when the only OpenGL draws on the processor (llvmpipe and the
// like), frames are drawn by the SoftwareRasterizer and copied straight into the window's own
// pixels, with no renderer between.
// It does not own the loop: the application calls RunFrame once per frame.
//
//   DesktopWindow window;
//   if (window.Open({.art = PaintGameArt})) {
//     window.Attach(game.scene());
//     while (window.RunFrame([&](float dt) { game.Frame(dt); })) {}
//     game.Close();  // the scene's quit callbacks and the save
//   }
//
// F11 or Alt+Enter toggles fullscreen. Screens are laid out for the drawable size the window
// reports at the start of each frame, so a size change that the window manager (or its
// absence) applies late still reaches the layout. Losing focus or being minimised saves the
// preference store (PlayerPrefs::Save) and lets go of held keys and pointers; while the
// window is minimised or hidden the game is not stepped at all, as a phone suspends a game
// in the background, and it goes on where it was when the window comes back.
#include <functional>
#include <memory>
#include <string>

#include "platform/art/sheet_painter.h"
#include "platform/core/clock.h"
#include "platform/core/frame_step_timer.h"
#include "platform/render/draw_list.h"
#include "platform/render/draw_list_builder.h"
#include "platform/render/frame_pacer.h"
#include "platform/render/pixel_image.h"
#include "platform/render/sprite_sheet.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct _SDL_GameController;

namespace wl {

class FontLibrary;
class Scene;
class SdlRenderer;
class SoftwareRasterizer;
class SoftwareTextPainter;

struct WindowOptions {
  std::string title = "Wrenloop";
  int width = 1280;  // window points
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  bool forceSoftware = false;  // skip the graphics card even when there is one
  SheetPainter art;            // the game's pictures, painted once the window is open
};

class DesktopWindow {
 public:
  DesktopWindow();
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // False (with the reason logged) when no window can be made, e.g. there is no display.
  bool Open(const WindowOptions& options);
  // Draws this scene's frames from now on (sets its onDraw).
  void Attach(Scene& scene);
  // Takes the events, maps keys and gamepad to the axes, runs `frame` with the time since the
  // last frame (at most 0.1 s), presents what the scene drew, and waits for the next frame's
  // turn. False once the window has been asked to close; then run nothing more.
  bool RunFrame(const std::function<void(float)>& frame);
  void Close();

  bool isOpen() const { return window_ != nullptr; }
  bool fullscreen() const { return fullscreen_; }
  void SetFullscreen(bool on);
  // "software" when the game's own rasterizer draws, else the SDL renderer's name.
  const std::string& rendererName() const { return rendererName_; }
  const DrawList& lastDrawList() const { return list_; }
  // True while the window is minimised or hidden: frames run no game time.
  bool suspended() const { return suspended_; }
  SDL_Window* sdlWindow() const { return window_; }

 private:
  bool OpenAcceleratedRenderer(bool vsync);
  void HandleEvents();
  void UpdateScreenSize();
  void DrawPixelsSize(int& width, int& height) const;
  void Draw();
  void DrawInSoftware();
  void Present();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  _SDL_GameController* pad_ = nullptr;
  std::unique_ptr<FontLibrary> fonts_;
  std::unique_ptr<SdlRenderer> drawer_;
  std::unique_ptr<SoftwareRasterizer> rasterizer_;  // only without a GPU
  std::unique_ptr<SoftwareTextPainter> softwareTexts_;
  PixelImage frame_;
  SpriteSheet sheet_;
  std::unique_ptr<DrawListBuilder> builder_;
  DrawList list_;
  std::string rendererName_;
  FramePacer pacer_;
  // The system's monotonic clock, whatever clock the game has installed for its own time.
  SystemClock monotonic_;
  FrameStepTimer steps_{monotonic_};
  bool quit_ = false;
  bool suspended_ = false;
  bool fullscreen_ = false;
  bool drewThisFrame_ = false;
  bool textInput_ = false;
  Scene* scene_ = nullptr;
};

}  // namespace wl

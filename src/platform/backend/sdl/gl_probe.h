#pragma once
// Tells an OpenGL that draws on the processor (Mesa's llvmpipe, softpipe, swrast) from one on
// a graphics card. Under such a driver, SDL's OpenGL renderer pays for every textured quad in
// processor time, with threads of its own, and the game's own rasterizer draws the same frame
// for a fraction of it.
#include <string>
#include <string_view>

struct SDL_Renderer;

namespace wl {

// `glRenderer`: the driver's GL_RENDERER string, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
bool IsSoftwareOpenGl(std::string_view glRenderer);

// GL_RENDERER of the OpenGL context behind `renderer`, made current by SDL; empty when the
// renderer is not an OpenGL one or the driver does not say.
std::string OpenGlRendererOf(SDL_Renderer* renderer);

}  // namespace wl

/*
 * Tells by the driver's own renderer string whether OpenGL draws on the processor. One function
 * reads the string from SDL's current context, the other searches it in lower case for known
 * driver names. A string that could not be read matches none of them.
 */
#include "platform/backend/sdl/gl_probe.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace wl {

bool IsSoftwareOpenGl(std::string_view glRenderer) {
  std::string lower(glRenderer);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (std::string_view name : {"llvmpipe", "softpipe", "swrast", "software rasterizer"}) {
    if (lower.find(name) != std::string::npos) return true;
  }
  return false;
}

std::string OpenGlRendererOf(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (renderer == nullptr || SDL_GetRendererInfo(renderer, &info) != 0) return {};
  // Matches both "opengl" and "opengles2"; other SDL renderers have no GL context to ask.
  if (std::string_view(info.name).find("opengl") == std::string_view::npos) return {};
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int kGlRenderer = 0x1F01;
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (getString == nullptr) return {};
  const unsigned char* text = getString(kGlRenderer);
  return text != nullptr ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

}  // namespace wl

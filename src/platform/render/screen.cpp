#include "platform/render/screen.h"

namespace wl {
namespace {

int g_width = 1920;
int g_height = 1080;
float g_dpi = 1.0f;

}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
float Screen::dpiScale() { return g_dpi; }
void Screen::SetSize(int width, int height) {
  g_width = width > 0 ? width : 1;
  g_height = height > 0 ? height : 1;
}
void Screen::SetDpiScale(float scale) { g_dpi = scale > 0.0f ? scale : 1.0f; }

}  // namespace wl

/*
 * Text is stored first and then offered to the installed backend, whose answer becomes the result;
 * with none installed, storing alone counts as success.
 */
#include "platform/services/clipboard.h"

namespace wl {
namespace {

Clipboard::Backend* installed = nullptr;

std::string& Kept() {
  static std::string text;
  return text;
}

}  // namespace

bool Clipboard::SetText(std::string_view text) {
  Kept() = std::string(text);
  return installed == nullptr || installed->SetText(Kept());
}

const std::string& Clipboard::lastText() { return Kept(); }

void Clipboard::Install(Backend* backend) { installed = backend; }

}  // namespace wl

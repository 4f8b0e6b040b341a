/*
 * Keeps the last copied text per thread and passes it on to that thread's backend.
 */
#include "platform/services/clipboard.h"

namespace wl {
namespace {

constinit thread_local Clipboard::Backend* installed = nullptr;

std::string& Kept() {
  static thread_local std::string text;
  return text;
}

}  // namespace

bool Clipboard::SetText(std::string_view text) {
  Kept() = std::string(text);
  // Without a backend, keeping the text already counts as success.
  return installed == nullptr || installed->SetText(Kept());
}

const std::string& Clipboard::lastText() { return Kept(); }

void Clipboard::Install(Backend* backend) { installed = backend; }

}  // namespace wl

#include "platform/ui/input_field.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/text_fit.h"
#include "platform/ui/text_measure.h"

namespace wl {
namespace {

// Length of the UTF-8 sequence that starts with `lead`, or 0 if `lead` cannot start one.
int SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

int InputField::CharacterCount(std::string_view utf8) {
  int n = 0;
  for (unsigned char c : utf8) {
    if ((c & 0xC0) != 0x80) ++n;
  }
  return n;
}

void InputField::SetText(std::string_view text) {
  std::string before = text_;
  text_.clear();
  Append(text);
  if (text_ != before) onValueChanged.Invoke(text_);
  Refresh();
}

void InputField::Append(std::string_view typed) {
  // Take whole, valid characters only; control characters (newlines, tabs, escapes) are
  // not part of a one-line name.
  size_t i = 0;
  while (i < typed.size()) {
    auto lead = static_cast<unsigned char>(typed[i]);
    int len = SequenceLength(lead);
    bool valid = len > 0 && i + static_cast<size_t>(len) <= typed.size();
    for (int k = 1; valid && k < len; ++k) {
      valid = (static_cast<unsigned char>(typed[i + static_cast<size_t>(k)]) & 0xC0) == 0x80;
    }
    if (!valid) {
      ++i;
      continue;
    }
    bool control = len == 1 && (lead < 0x20 || lead == 0x7F);
    if (!control) {
      if (characterLimit > 0 && CharacterCount(text_) >= characterLimit) break;
      text_.append(typed.substr(i, static_cast<size_t>(len)));
    }
    i += static_cast<size_t>(len);
  }
}

void InputField::Backspace() {
  if (text_.empty()) return;
  size_t i = text_.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
  text_.erase(i);
}

void InputField::Refresh() {
  if (placeholder) placeholder->SetActive(text_.empty() && !focused_);
  if (!textComponent) return;
  if (!focused_) {
    textComponent->text = text_;  // drawn from its start, cut with an ellipsis if it is wider
    return;
  }
  // While typing, the end of the text and the caret after it stay in view: a text wider than
  // the field shows its end after an ellipsis, as if scrolled. The caret blinks twice a second.
  const RectTransform* rt = textComponent->rectTransform();
  const float room = rt != nullptr ? rt->rect().width : 0.0f;
  std::string shown =
      FitTextEndToWidth(text_ + "|", room, [this](std::string_view s) { return LabelTextWidth(*textComponent, s); });
  if (std::fmod(Time::unscaledTime(), 1.0f) >= 0.5f && !shown.empty() && shown.back() == '|') shown.pop_back();
  textComponent->text = shown;
}

void InputField::ActivateInputField() {
  if (!interactable) return;
  if (EventSystem::current && EventSystem::current->currentSelectedGameObject() != gameObject()) {
    EventSystem::current->SetSelectedGameObject(gameObject());  // calls OnSelect
  } else {
    OnSelect();
  }
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  if (EventSystem::current && EventSystem::current->currentSelectedGameObject() == gameObject()) {
    EventSystem::current->SetSelectedGameObject(nullptr);  // calls OnDeselect
  } else {
    EndEdit();
  }
}

void InputField::EndEdit() {
  if (!focused_) return;
  focused_ = false;
  Refresh();
  onEndEdit.Invoke(text_);
}

void InputField::OnEnable() { Refresh(); }

void InputField::OnDisable() {
  if (focused_) DeactivateInputField();
  Refresh();
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnSelect() {
  if (!interactable || focused_) return;
  focused_ = true;
  Refresh();
}

void InputField::OnDeselect() { EndEdit(); }

void InputField::Update() {
  if (!focused_) return;
  std::string before = text_;
  if (!Input::typedText().empty()) Append(Input::typedText());
  if (Input::GetKeyDown(KeyCode::Backspace)) Backspace();
  if (text_ != before) onValueChanged.Invoke(text_);
  if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Escape)) {
    const bool submitted = Input::GetKeyDown(KeyCode::Return);
    DeactivateInputField();
    if (submitted) onSubmit.Invoke(text_);
    return;
  }
  Refresh();
}

}  // namespace wl

#pragma once
// A one-line text entry. A click focuses it; while focused it takes typed text from Input
// (UTF-8, control characters dropped) up to characterLimit characters (0: no limit),
// Backspace removes the last character, and Enter, Escape or a press elsewhere ends the
// edit, which calls onEndEdit with the text. The text shows in textComponent, the
// placeholder (any object) only while the text is empty and the field not focused. While
// editing, a text wider than textComponent's rect shows its end, after an ellipsis, so the
// caret stays in view.
#include <string>
#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/ui_event.h"

namespace wl {

class Text;
class GameObject;

class InputField : public Behaviour, public PointerClickHandler, public SelectHandler {
 public:
  int characterLimit = 0;
  bool interactable = true;
  Text* textComponent = nullptr;
  GameObject* placeholder = nullptr;
  UiEvent<const std::string&> onEndEdit;
  // Return pressed while editing: called after onEndEdit (Escape only ends the edit).
  UiEvent<const std::string&> onSubmit;
  UiEvent<const std::string&> onValueChanged;

  const std::string& text() const { return text_; }
  // Sets the text (cut to characterLimit) without ending an edit; calls onValueChanged if
  // it changed.
  void SetText(std::string_view text);
  bool isFocused() const { return focused_; }
  // Focus from code (the event system's selection moves here).
  void ActivateInputField();
  void DeactivateInputField();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnPointerClick(PointerEventData& e) override;
  void OnSelect() override;
  void OnDeselect() override;

  // Number of characters (code points) in UTF-8 text.
  static int CharacterCount(std::string_view utf8);

 private:
  void Append(std::string_view typed);
  void Backspace();
  void EndEdit();
  void Refresh();

  std::string text_;
  bool focused_ = false;
};

}  // namespace wl

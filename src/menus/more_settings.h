#pragma once
// The settings screen's own choices beyond the Parts', on whichever tab they stand: steering
// towards the mouse pointer (under Controls; with nothing stored, on where no touch has been
// seen), the sound effects on or off (under Sound), fullscreen (only where the window can
// change it), the online server the menu's Online control joins, and where the game keeps its
// data (under More). Each choice is stored at once and the store saved; the screen shows the
// stored state each time it is shown.
#include <string>

#include "platform/core/behaviour.h"

namespace wl {

class Button;
class GameObject;
class InputField;
class Text;

class MoreSettings : public Behaviour {
 public:
  Button* pointerOnButton = nullptr;
  Button* pointerOffButton = nullptr;
  Button* effectsOnButton = nullptr;
  Button* effectsOffButton = nullptr;
  Button* fullscreenOnButton = nullptr;
  Button* fullscreenOffButton = nullptr;
  GameObject* fullscreenRow = nullptr;  // hidden where the window cannot change it
  InputField* serverField = nullptr;    // the online server's address
  Text* dataFolderText = nullptr;
  std::string OnButtonSprite;
  std::string OffButtonSprite;

  void PointerSteeringClicked(bool on);
  void EffectsClicked(bool on);
  void FullscreenClicked(bool on);
  // Stores the typed address: "host:port" gains ws://, an empty field goes back to the
  // local server; the field shows what was stored.
  void ServerAddressEntered(const std::string& typed);
  // The stored server address, or the local server's when none is stored.
  static std::string ServerAddress();
  // "Saved in /home/…/wrenloop", or why nothing is saved.
  static std::string DataFolderLine();

  void OnEnable() override;
  void Update() override;

 private:
  void ShowChosen(Button* on, Button* off, bool isOn);
  void Refresh();
  bool shownFullScreen_ = false;
};

}  // namespace wl

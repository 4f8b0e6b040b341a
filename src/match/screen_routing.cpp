/*
 * Each step of the match is a plain list of SetActive calls, which skip null objects, so screens
 * may be wired in part. A step changes only the objects it lists and the others stay as the step
 * before left them, so the result depends on the order in which steps are called. The one thing
 * remembered here is speedCheck. The look screens also move and scale the look board through
 * SetLookBoard, and both duel results end in HideDuelScoreboard.
 */
#include "match/screen_routing.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace wl {

void ScreenRouting::SetActive(GameObject* object, bool active) {
  if (object != nullptr) object->SetActive(active);
}

bool ScreenRouting::ActiveInScene(const GameObject* object) { return object != nullptr && object->activeInHierarchy(); }

// ---- a match ----

void ScreenRouting::LeaveMenuForMatch() {
  // The home button starts each match hidden and stays so until ShowHomeButton, although the
  // joystick canvas comes on here.
  SetActive(inGameJoystickHomeButton, false);
  SetActive(loadingOverlay, false);
  SetActive(InGameJoystickCanvas, true);
  SetActive(mainMenuCanvas, false);
  SetActive(settingsCanvas, false);
  SetActive(snakeLooknFellBoard, false);
}

void ScreenRouting::ShowMatchScreens() {
  SetActive(InGameCanvas, true);
  SetActive(scoreboardCanvas, true);
}

void ScreenRouting::ShowHomeButton() { SetActive(inGameJoystickHomeButton, true); }

void ScreenRouting::ShowSprint(bool sprinting) {
  // Repeated calls with the same value cost nothing. speedCheck must therefore change together
  // with the indicator: set to true elsewhere, it would make ShowSprint(true) return with nothing
  // shown.
  if (speedCheck == sprinting) return;
  SetActive(Speed, sprinting);
  speedCheck = sprinting;
}

void ScreenRouting::ShowPoints(int32_t points) {
  // Both texts get the same number on each call, so the game-over screen already holds the latest
  // points when it comes up. Either text may be missing without affecting the other.
  const std::string text = std::to_string(points);
  if (InGameLenghtText != nullptr) InGameLenghtText->text = text;
  if (GameOverLenghtText != nullptr) GameOverLenghtText->text = text;
}

void ScreenRouting::HideForGameOver() {
  SetActive(gameOverDuelCanvas, false);
  SetActive(mainMenuCanvas, false);
  SetActive(maskCanvas, false);
  SetActive(snakeLooknFellBoard, false);
  SetActive(skinsCanvas, false);
  SetActive(InGameJoystickCanvas, false);
  SetActive(InGameCanvas, false);
  SetActive(scoreboardCanvas, false);
}

void ScreenRouting::HideGameOverScreens() {
  SetActive(gameOverCanvas, false);
  SetActive(gameOverDuelCanvas, false);
}

void ScreenRouting::ShowMenu() {
  SetActive(scoreboardCanvas, false);
  SetActive(InGameCanvas, false);
  SetActive(InGameJoystickCanvas, false);
  SetActive(gameOverCanvas, false);
  SetActive(mainMenuCanvas, true);
  SetActive(snakeLooknFellBoard, true);
}

void ScreenRouting::ShowLoading(bool shown) { SetActive(loadingGUI, shown); }

void ScreenRouting::ShowJoystick(bool shown) { SetActive(InGameJoystickCanvas, shown); }

// ---- review dialog ----

void ScreenRouting::ReviewAnswered(bool liked) {
  SetActive(DB1, false);
  // One of two branches opens: DB2 after a yes, which ReviewRated simply closes, or DB3 after a
  // no, which ReviewSent replaces with DB4.
  SetActive(liked ? DB2 : DB3, true);
}

void ScreenRouting::ReviewRated() { SetActive(DB2, false); }

void ScreenRouting::ReviewSent() {
  SetActive(DB3, false);
  SetActive(DB4, true);
}

void ScreenRouting::HideThanks() { SetActive(DB4, false); }

// ---- look screens ----

void ScreenRouting::SetLookBoard(Vector3 localPosition, bool backgroundOn, Vector3 localScale) {
  if (snakeLooknFellBoard == nullptr) return;
  Transform* board = snakeLooknFellBoard->transform();
  // On an interface element the anchored position takes x and y, and the local position is then
  // written from the same vector, which is also how z gets through. A board without a
  // RectTransform gets the local position alone.
  if (RectTransform* rect = snakeLooknFellBoard->GetComponent<RectTransform>()) {
    rect->anchoredPosition = {localPosition.x, localPosition.y};
  }
  board->SetLocalPosition(localPosition);
  // Only the Image component is switched, so the board object stays active while its background is
  // off.
  if (Image* background = snakeLooknFellBoard->GetComponent<Image>()) background->SetEnabled(backgroundOn);
  board->SetLocalScale(localScale);
}

void ScreenRouting::ShowMasks() {
  SetActive(mainMenuCanvas, false);
  SetActive(skinsCanvas, false);
  SetActive(maskCanvas, true);
}

void ScreenRouting::ShowSkins() {
  SetActive(mainMenuCanvas, false);
  // The board keeps this position, scale and missing background until ShowHomeFromLook puts the
  // default ones back; ShowMasks does not touch them.
  SetLookBoard(snakeLooknFeel_SkinsPos, false, snakeLooknFeel_SkinsScale);
  SetActive(maskCanvas, true);
  SetActive(skinsCanvas, true);
}

void ScreenRouting::ShowHomeFromLook() {
  SetActive(mainMenuCanvas, true);
  SetActive(maskCanvas, false);
  SetActive(skinsCanvas, false);
  SetLookBoard(snakeLooknFeel_DefaultPos, true, snakeLooknFeel_DefaultScale);
}

// ---- duel ----

void ScreenRouting::LeaveMenuForDuel() {
  // The main menu canvas is left on here; it goes in ShowDuelPlay, when the duel's own screens
  // come.
  SetActive(loadingOverlay, false);
  SetActive(snakeLooknFellBoard, false);
}

void ScreenRouting::ShowDuelPlay() {
  SetActive(InGameJoystickCanvas, true);
  SetActive(scoreboardCanvas_Duel, true);
  SetActive(inGameJoystickHomeButton, false);
  SetActive(mainMenuCanvas, false);
  SetActive(settingsCanvas, false);
}

void ScreenRouting::ShowDuelWon() {
  SetActive(duelTimer, false);
  // The won and lost pictures are set as a pair, one on and the other off, so the picture of an
  // earlier duel cannot stay beside the new one. Here the result canvas is switched on as well,
  // which ShowDuelLost leaves to its caller.
  SetActive(gameOverDuelCanvas, true);
  SetActive(duelWonImage, true);
  SetActive(gameOverImage, false);
  SetActive(InGameJoystickCanvas, false);
  SetActive(inGameJoystickHomeButton, true);
  HideDuelScoreboard();
}

void ScreenRouting::ShowDuelLost() {
  SetActive(duelReadyCount, false);
  SetActive(duelTimer, false);
  SetActive(duelWonImage, false);
  SetActive(gameOverImage, true);
  SetActive(InGameJoystickCanvas, false);
  SetActive(inGameJoystickHomeButton, true);
  HideDuelScoreboard();
}

void ScreenRouting::ShowGameOverImage() {
  SetActive(gameOverImage, true);
  SetActive(duelWonImage, false);
}

void ScreenRouting::HideDuelTimer() {
  if (ActiveInScene(duelTimer)) SetActive(duelTimer, false);
}

void ScreenRouting::LeaveDuelScreens() {
  SetActive(gameOverDuelCanvas, false);
  SetActive(InGameCanvas, false);
  // None of the other steps turns this screen off again: it stays until ShowLoading(false).
  SetActive(loadingGUI, true);
}

void ScreenRouting::HideDuelScoreboard() {
  // The bots it ranked are about to be discarded, and rows it has no snakes for would keep
  // their old names and points: the result card tells how the duel ended instead.
  SetActive(scoreboardCanvas_Duel, false);
}

}  // namespace wl

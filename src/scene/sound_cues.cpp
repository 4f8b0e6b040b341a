/*
 * Polls the match once a frame and plays an effect when a value has changed since the frame
 * before. Button ticks come through listeners instead, which HookButtons adds.
 */
#include "scene/sound_cues.h"

#include "match/game_manager.h"
#include "platform/audio/audio.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "snake/snake.h"

namespace wl {

void SoundCues::HookButtons(Scene& scene) {
  // The listener holds a bare pointer to this object, which must outlive any press.
  for (Button* button : scene.FindObjectsOfType<Button>(true)) button->onClick.AddListener([this] { PlayButton(); });
}

void SoundCues::PlayButton() { Audio::PlayEffect(sounds.button, 0.6f); }

void SoundCues::Update() {
  sinceBlip_ += Time::unscaledDeltaTime();
  const GameManager* gm = GameManager::instance;
  const int32_t kills = gm != nullptr ? gm->PlayerKills : 0;
  if (kills > lastKills_) Audio::PlayEffect(sounds.kill, 0.8f);
  lastKills_ = kills;

  const Snake* player = Snake::player;
  const bool inPlay = player != nullptr && player->gameObject()->activeInHierarchy();
  if (!inPlay) {
    // Makes the next snake's first points a baseline, not a blip.
    tracking_ = false;
    wasDying_ = false;
    return;
  }
  if (player->dieing && !wasDying_) Audio::PlayEffect(sounds.death, 0.8f);
  wasDying_ = player->dieing;
  // The points a snake starts with are no pellet.
  if (tracking_ && !player->dieing && player->points > lastPoints_ && sinceBlip_ >= minGap) {
    Audio::PlayEffect(sounds.eat[nextEat_], 0.7f);
    nextEat_ = (nextEat_ + 1) % sounds.eat.size();
    sinceBlip_ = 0.0f;
  }
  // Stored even when minGap held the blip back, so those points never sound late.
  lastPoints_ = player->points;
  tracking_ = true;
}

}  // namespace wl

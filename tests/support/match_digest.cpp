/*
 * Condenses a scene into plain values that can be compared and printed. Of only reads the scene
 * and copies what it needs, so a digest stays usable after the scene has moved on or gone.
 */
#include "support/match_digest.h"

#include "food/food.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "snake/snake.h"
#include "snake/snake_head.h"

namespace wl {

MatchDigest MatchDigest::Of(Scene& scene) {
  MatchDigest digest;
  digest.frame = scene.time().frameCount;
  digest.pellets = scene.FindObjectsOfType<Food>().size();
  for (const Snake* snake : scene.FindObjectsOfType<Snake>(true)) {
    const Vector3 head = snake->snakeHead->transform()->position();
    digest.snakes.push_back({snake->snakeName, snake->points, head.x, head.z, snake->snakePieces.size(),
                             snake->gameObject()->activeInHierarchy()});
  }
  return digest;
}

std::ostream& operator<<(std::ostream& out, const MatchDigest& digest) {
  // Floats print at the stream's precision, six significant digits by default, so two digests that
  // compare unequal can still print alike.
  out << "frame " << digest.frame << ", " << digest.pellets << " pellets\n";
  for (const SnakeDigest& s : digest.snakes) {
    out << "  '" << s.name << "' " << s.points << " points at (" << s.x << ", " << s.z << "), " << s.pieces << " pieces"
        << (s.inPlay ? "" : ", out of play") << "\n";
  }
  return out;
}

}  // namespace wl

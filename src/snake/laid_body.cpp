/*
 * Replaces a snake's body with pieces laid straight onto a given chain of points.
 */
#include <algorithm>
#include <span>

#include "platform/math/quaternion.h"
#include "snake/piece.h"
#include "snake/snake.h"
#include "snake/snake_manager.h"

namespace wl {

void Snake::LayBody(std::span<const Vector3> chain, float scale) {
  SnakeManager* pool = SnakeManager::instance;
  if (pool == nullptr || snakeHead == nullptr) return;
  // Stopped before the old pieces go, so that none of these carries on over the new body.
  CancelInvoke("MaskFunctionAI");
  StopCoroutine("InitializeLength");
  StopCoroutine("controlInitialLength");
  for (Piece* piece : snakePieces) pool->DestroyPiece(piece);
  snakePieces.clear();
  // Raises points to the starting amount but never lowers them.
  points = std::max(points, startingPoints);
  referenceScale = scale;
  laidPiecesStarting_ = 2;
  const size_t count = std::min(chain.size(), static_cast<size_t>(kMaxPieces));
  for (size_t i = 0; i < count; ++i) {
    const Vector3 at{chain[i].x, 0.0f, chain[i].z};
    Piece* piece = pool->InstantiatePiece(at, Quaternion::identity());
    if (piece == nullptr) break;
    // Taken before the push, so the first piece is 0 and each index matches its place in
    // snakePieces.
    const int index = static_cast<int>(snakePieces.size());
    snakePieces.push_back(piece);
    piece->InitializePiece(index, this);  // links it to the piece before, and puts it there
    // Set again because linking moved it onto the piece before.
    piece->transform()->SetPosition(at);
    InitializePiece(index);
  }
  isSnakePieceSpawn = true;
  SetGlow(false);
  isLoaded = !isDuelOn;
}

}  // namespace wl

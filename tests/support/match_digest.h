#pragma once
// What a match has come to, for telling whether two runs of it played the same: the frame, the
// pellets on the field, and every snake's name, points, head position, length and whether it
// is in play, in the scene's order. Positions are compared exactly: a seeded match must repeat
// to the bit, on whichever thread it runs.
//
//   EXPECT_EQ(MatchDigest::Of(alone.scene()), MatchDigest::Of(beside.scene()));
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace wl {

class Scene;

struct SnakeDigest {
  std::string name;
  int32_t points = 0;
  float x = 0.0f;
  float z = 0.0f;
  size_t pieces = 0;
  bool inPlay = false;

  bool operator==(const SnakeDigest&) const = default;
};

struct MatchDigest {
  int64_t frame = 0;
  size_t pellets = 0;
  std::vector<SnakeDigest> snakes;

  static MatchDigest Of(Scene& scene);
  bool operator==(const MatchDigest&) const = default;
};

std::ostream& operator<<(std::ostream& out, const MatchDigest& digest);

}  // namespace wl

#pragma once
// What one client knows of the world at a tick: the snakes and pellets in its area of
// interest, quantised. The server builds one a snapshot for each client; the client rebuilds
// the same one from each snapshot, bit for bit, and delta coding works between two of them.
//
// Ids are the arena's: a snake's id is its life's (never reused in an arena; 0 is none), a
// pellet's id its spawn's. Both lists are sorted by id, ids unique.
#include <cstdint>
#include <string>
#include <vector>

#include "online/protocol/quantization.h"
#include "online/protocol/snake_look.h"

namespace wl::protocol {

inline constexpr uint32_t kMaxPoints = 0x7fffffff;

struct SnakeState {
  uint32_t id = 0;
  QuantizedPosition head;
  uint16_t heading = 0;  // QuantizeHeading
  uint32_t points = 0;   // at most kMaxPoints
  uint16_t scale = 0;    // QuantizeScale
  bool sprint = false;
  bool glow = false;
  friend bool operator==(const SnakeState&, const SnakeState&) = default;
};

struct PelletState {
  uint32_t id = 0;
  QuantizedPosition position;
  uint8_t colour = 0;  // index into the food field's colour list
  uint16_t value = 0;  // QuantizePelletValue
  friend bool operator==(const PelletState&, const PelletState&) = default;
};

struct ViewState {
  uint32_t tick = 0;
  std::vector<SnakeState> snakes;
  std::vector<PelletState> pellets;
  friend bool operator==(const ViewState&, const ViewState&) = default;
};

// What every view must be for delta coding to rebuild it: both lists sorted by rising id, no
// snake id 0, every field within its quantised range. The encoder asserts it of the views it is
// given (debug builds); every view a decoder returns is one.
bool IsWellFormed(const ViewState& view);

// What a snake carries once, when it comes into a client's view: afterwards only its head
// travels, and the client's body follows it by the game's own follow rule.
struct SnakeDetails {
  std::string name;
  SnakeLook look;
  std::vector<QuantizedPosition> body;  // the pieces from behind the head to the tail
  friend bool operator==(const SnakeDetails&, const SnakeDetails&) = default;
};

}  // namespace wl::protocol

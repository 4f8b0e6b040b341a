#pragma once
// The fields of one snapshot entry, written and read: the change of a snake still in view,
// a snake coming into view (its body as a chain of second differences: a body bends slowly,
// so each piece's step differs little from the one before), a pellet coming into view. The
// width classes are chosen for what a crowded view at 20 snapshots a second holds.
#include "online/protocol/bit_reader.h"
#include "online/protocol/bit_writer.h"
#include "online/protocol/view_state.h"

namespace wl::protocol::snapshot_fields {

inline constexpr VarWidths kBaselineAgeWidths{{4, 8, 16, 32}};
inline constexpr VarWidths kSnakeCountWidths{{2, 4, 6, 8}};
inline constexpr VarWidths kSnakeIndexGapWidths{{2, 4, 6, 8}};
inline constexpr VarWidths kPelletCountWidths{{3, 6, 9, 11}};
inline constexpr VarWidths kPelletIndexGapWidths{{3, 6, 9, 11}};
inline constexpr VarWidths kFirstIdWidths{{8, 16, 24, 32}};
inline constexpr VarWidths kIdGapWidths{{4, 8, 16, 32}};

// Head moves in position steps, heading turns in 1/1024 turns, points and scale changes.
inline constexpr VarWidths kMoveWidths{{6, 9, 12, 17}};
inline constexpr VarWidths kTurnWidths{{3, 5, 7, 10}};
inline constexpr VarWidths kPointsChangeWidths{{4, 8, 16, 32}};
inline constexpr VarWidths kScaleChangeWidths{{2, 5, 8, 13}};
void WriteSnakeDelta(BitWriter& out, const SnakeState& before, const SnakeState& now);
// `now.id` is set by the caller.
void ReadSnakeDelta(BitReader& in, const SnakeState& before, SnakeState& now);

inline constexpr VarWidths kPointsWidths{{8, 16, 24, 31}};
inline constexpr VarWidths kBodyCountWidths{{4, 6, 8, 9}};
inline constexpr VarWidths kBodyBendWidths{{4, 7, 10, 18}};
void WriteNewSnake(BitWriter& out, const SnakeState& snake, const SnakeDetails& details);
void ReadNewSnake(BitReader& in, SnakeState& snake, SnakeDetails& details);

inline constexpr VarWidths kPelletValueWidths{{4, 6, 8, 12}};
void WriteNewPellet(BitWriter& out, const PelletState& pellet);
void ReadNewPellet(BitReader& in, PelletState& pellet);

static_assert(kBodyCountWidths.Max() >= kMaxBodyPoints && kSnakeCountWidths.Max() >= kMaxSnakesInView &&
              kPelletCountWidths.Max() >= kMaxPelletsInView && kPointsWidths.Max() >= kMaxPoints &&
              kPelletValueWidths.Max() >= kMaxQuantizedPelletValue);

}  // namespace wl::protocol::snapshot_fields

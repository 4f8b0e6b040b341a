#include "online/protocol/snapshot_codec.h"

#include <algorithm>
#include <cassert>

#include "online/protocol/bit_reader.h"
#include "online/protocol/bit_writer.h"
#include "online/protocol/message_type.h"
#include "online/protocol/snapshot_fields.h"

namespace wl::protocol {

namespace {

using namespace snapshot_fields;

template <typename T>
bool ById(const T& a, const T& b) {
  return a.id < b.id;
}

template <typename T>
bool HasId(const std::vector<T>& sorted, uint32_t id) {
  const auto it = std::lower_bound(sorted.begin(), sorted.end(), id, [](const T& e, uint32_t v) { return e.id < v; });
  return it != sorted.end() && it->id == id;
}

void WriteHeader(BitWriter& out, const SnapshotSource& s) {
  out.Bits(static_cast<uint8_t>(MessageType::Snapshot), 8);
  out.Bits(s.current->tick, 32);
  // The baseline as its age in ticks; 0 is a keyframe.
  out.Var(s.baseline ? s.current->tick - s.baseline->tick : 0, kBaselineAgeWidths);
  out.Bits(s.lastInputSequence, 16);
}

// How a sorted list changed from the baseline: in one walk over both, the indices of the
// baseline's entries that are gone, and of the current entries that are new.
struct ListDiff {
  std::vector<uint32_t> gone;   // into the baseline's list
  std::vector<uint32_t> added;  // into the current list
};

template <typename T>
ListDiff Diff(const std::vector<T>& base, const std::vector<T>& cur) {
  ListDiff diff;
  size_t i = 0, j = 0;
  while (i < base.size() || j < cur.size()) {
    if (j == cur.size() || (i < base.size() && base[i].id < cur[j].id)) {
      diff.gone.push_back(static_cast<uint32_t>(i++));
    } else if (i == base.size() || cur[j].id < base[i].id) {
      diff.added.push_back(static_cast<uint32_t>(j++));
    } else {
      ++i, ++j;
    }
  }
  return diff;
}

void WriteIndexGaps(BitWriter& out, const std::vector<uint32_t>& indices, const VarWidths& countWidths,
                    const VarWidths& gapWidths) {
  out.Var(static_cast<uint32_t>(indices.size()), countWidths);
  uint32_t next = 0;
  for (const uint32_t index : indices) {
    out.Var(index - next, gapWidths);
    next = index + 1;
  }
}

// Snakes that left view, then the change of each snake still in view; `sent` gets the latter.
void WriteSnakeChanges(BitWriter& out, const std::vector<SnakeState>& base, const std::vector<SnakeState>& cur,
                       const ListDiff& diff, std::vector<SnakeState>& sent) {
  WriteIndexGaps(out, diff.gone, kSnakeCountWidths, kSnakeIndexGapWidths);
  size_t j = 0;
  for (const SnakeState& before : base) {
    while (j < cur.size() && cur[j].id < before.id) ++j;
    if (j == cur.size() || cur[j].id != before.id) continue;
    WriteSnakeDelta(out, before, cur[j]);
    sent.push_back(cur[j]);
  }
}

// Pellets gone from view, each marked eaten or not; `sent` keeps the others as the client has them.
void WriteGonePellets(BitWriter& out, const SnapshotSource& s, const std::vector<PelletState>& base,
                      const ListDiff& diff, std::vector<PelletState>& sent) {
  WriteIndexGaps(out, diff.gone, kPelletCountWidths, kPelletIndexGapWidths);
  for (const uint32_t index : diff.gone) {
    out.Bit(std::binary_search(s.eatenPellets.begin(), s.eatenPellets.end(), base[index].id));
  }
  size_t g = 0;
  for (size_t i = 0; i < base.size(); ++i) {
    if (g < diff.gone.size() && diff.gone[g] == i) {
      ++g;
    } else {
      sent.push_back(base[i]);
    }
  }
}

// The parts of a snapshot that always go out (header, gone lists, the changes of the snakes
// still in view) at the caps, and one new snake at its largest, fit the message bound: the
// encoder can always send a snapshot and make progress.
constexpr size_t Widest(const VarWidths& w) { return 2 + w.bits[3]; }
constexpr size_t kWorstCoreBits =
    8 + 32 + Widest(kBaselineAgeWidths) + 16 + Widest(kSnakeCountWidths) +
    kMaxSnakesInView * (Widest(kSnakeIndexGapWidths) + 2 * Widest(kMoveWidths) + 1 + Widest(kTurnWidths) + 1 +
                        Widest(kPointsChangeWidths) + 1 + Widest(kScaleChangeWidths) + 2) +
    Widest(kPelletCountWidths) + kMaxPelletsInView * (Widest(kPelletIndexGapWidths) + 1) + 2;
constexpr size_t kWorstNewSnakeBits = 1 + Widest(kFirstIdWidths) + 32 + 10 + Widest(kPointsWidths) + 12 + 2 +
                                      (7 + 8 * kMaxNameBytes) + (2 + 24 * kMaxRings + 16) + Widest(kBodyCountWidths) +
                                      kMaxBodyPoints * 2 * Widest(kBodyBendWidths);
static_assert((kWorstCoreBits + kWorstNewSnakeBits + 7) / 8 <= kMaxServerMessageBytes);

// The limits of one section of new entries: the byte budget, the count a view may hold, and
// the end marks still to come after it (this section's and any later one's).
struct EntryLimits {
  size_t budget;
  size_t cap;
  size_t endBits;
};

// Entries written while the budget lasts (the first of a section always, within the bound);
// an entry that does not fit is taken back. Returns how many were left for later.
template <typename T, typename WriteEntry>
size_t WriteNewEntries(BitWriter& out, const std::vector<T>& cur, const ListDiff& diff, EntryLimits limits,
                       std::vector<T>& sent, WriteEntry writeEntry) {
  const size_t keptBefore = sent.size();
  uint32_t lastId = 0;
  size_t deferred = 0;
  bool full = false;
  for (const uint32_t index : diff.added) {
    const T& entry = cur[index];
    if (full || sent.size() >= limits.cap) {
      ++deferred;
      continue;
    }
    const size_t mark = out.BitCount();
    const bool first = sent.size() == keptBefore;
    out.Bit(true);
    out.Var(first ? entry.id : entry.id - lastId - 1, first ? kFirstIdWidths : kIdGapWidths);
    writeEntry(entry);
    const size_t bytes = (out.BitCount() + limits.endBits + 7) / 8;
    if (bytes > kMaxServerMessageBytes || (bytes > limits.budget && !first)) {
      out.Truncate(mark);
      full = true;
      ++deferred;
      continue;
    }
    lastId = entry.id;
    sent.push_back(entry);
  }
  out.Bit(false);
  std::inplace_merge(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(keptBefore), sent.end(), ById<T>);
  return deferred;
}

}  // namespace

EncodedSnapshot EncodeSnapshot(const SnapshotSource& s) {
  assert(s.current != nullptr && IsWellFormed(*s.current) && (s.baseline == nullptr || IsWellFormed(*s.baseline)));
  const ViewState none;
  const ViewState& base = s.baseline ? *s.baseline : none;
  const ViewState& cur = *s.current;
  EncodedSnapshot result;
  result.sent.tick = cur.tick;
  const ListDiff snakes = Diff(base.snakes, cur.snakes);
  const ListDiff pellets = Diff(base.pellets, cur.pellets);
  result.sent.snakes.reserve(cur.snakes.size());
  result.sent.pellets.reserve(base.pellets.size() + pellets.added.size());
  BitWriter out;
  WriteHeader(out, s);
  WriteSnakeChanges(out, base.snakes, cur.snakes, snakes, result.sent.snakes);
  WriteGonePellets(out, s, base.pellets, pellets, result.sent.pellets);
  SnakeDetails details;
  result.deferredSnakes = WriteNewEntries(out, cur.snakes, snakes, {s.byteBudget, kMaxSnakesInView, 2},
                                          result.sent.snakes, [&](const SnakeState& snake) {
                                            details = SnakeDetails{};
                                            if (s.details) s.details(snake.id, details);
                                            WriteNewSnake(out, snake, details);
                                          });
  result.deferredPellets =
      WriteNewEntries(out, cur.pellets, pellets, {s.byteBudget, kMaxPelletsInView, 1}, result.sent.pellets,
                      [&](const PelletState& pellet) { WriteNewPellet(out, pellet); });
  result.bytes = out.Take();
  return result;
}

namespace {

void ReadHeader(BitReader& in, SnapshotHeader& header) {
  if (in.Bits(8) != static_cast<uint8_t>(MessageType::Snapshot)) in.Fail(DecodeError::UnknownType);
  header.tick = in.Bits(32);
  const uint32_t age = in.Var(kBaselineAgeWidths);
  header.hasBaseline = age != 0;
  header.baselineTick = header.hasBaseline ? header.tick - age : 0;
  header.lastInputSequence = static_cast<uint16_t>(in.Bits(16));
}

// Marks the entries of a list of `size` that the gaps name; false where an index runs past it.
std::vector<bool> ReadIndexGaps(BitReader& in, size_t size, const VarWidths& countWidths, const VarWidths& gapWidths) {
  std::vector<bool> marked(size, false);
  const uint32_t count = in.Var(countWidths);
  if (!in.Require(count <= size)) return marked;
  size_t next = 0;
  for (uint32_t i = 0; i < count && in.ok(); ++i) {
    const size_t index = next + in.Var(gapWidths);
    if (!in.Require(index < size)) break;
    marked[index] = true;
    next = index + 1;
  }
  return marked;
}

void ReadSnakeChanges(BitReader& in, const std::vector<SnakeState>& base, DecodedSnapshot& out) {
  const std::vector<bool> gone = ReadIndexGaps(in, base.size(), kSnakeCountWidths, kSnakeIndexGapWidths);
  for (size_t i = 0; i < base.size() && in.ok(); ++i) {
    if (gone[i]) {
      out.left.push_back(base[i].id);
      continue;
    }
    SnakeState now;
    now.id = base[i].id;
    ReadSnakeDelta(in, base[i], now);
    out.state.snakes.push_back(now);
  }
}

void ReadGonePellets(BitReader& in, const std::vector<PelletState>& base, DecodedSnapshot& out) {
  const std::vector<bool> gone = ReadIndexGaps(in, base.size(), kPelletCountWidths, kPelletIndexGapWidths);
  for (size_t i = 0; i < base.size() && in.ok(); ++i) {
    if (gone[i]) out.gone.push_back({base[i].id, false});
  }
  for (GonePellet& g : out.gone) g.eaten = in.Bit();
  for (size_t i = 0; i < base.size() && in.ok(); ++i) {
    if (!gone[i]) out.state.pellets.push_back(base[i]);
  }
}

// Entries until the end mark: ids rising, none in the baseline (a snake that left and came
// back is still in view), at most `cap` in the view.
template <typename T, typename ReadEntry>
void ReadNewEntries(BitReader& in, const std::vector<T>& base, std::vector<T>& view, size_t cap, ReadEntry readEntry) {
  const size_t keptBefore = view.size();
  uint32_t lastId = 0;
  while (in.ok() && in.Bit()) {
    const bool first = view.size() == keptBefore;
    const uint32_t gap = in.Var(first ? kFirstIdWidths : kIdGapWidths);
    const uint64_t id = first ? gap : uint64_t{lastId} + gap + 1;
    if (!in.Require(view.size() < cap && id <= UINT32_MAX && !HasId(base, static_cast<uint32_t>(id)))) break;
    T entry;
    entry.id = static_cast<uint32_t>(id);
    readEntry(entry);
    lastId = entry.id;
    view.push_back(entry);
  }
  std::inplace_merge(view.begin(), view.begin() + static_cast<std::ptrdiff_t>(keptBefore), view.end(), ById<T>);
}

}  // namespace

DecodeError PeekSnapshotHeader(std::span<const uint8_t> message, SnapshotHeader& out) {
  BitReader in(message);
  ReadHeader(in, out);
  return in.error();
}

DecodeError DecodeSnapshot(std::span<const uint8_t> message, const ViewState* baseline, DecodedSnapshot& out) {
  out = DecodedSnapshot{};
  BitReader in(message);
  ReadHeader(in, out.header);
  if (!in.ok()) return in.error();
  if (out.header.hasBaseline && (baseline == nullptr || baseline->tick != out.header.baselineTick)) {
    return DecodeError::UnknownBaseline;
  }
  const ViewState none;
  const ViewState& base = out.header.hasBaseline ? *baseline : none;
  out.state.tick = out.header.tick;
  ReadSnakeChanges(in, base.snakes, out);
  ReadGonePellets(in, base.pellets, out);
  ReadNewEntries(in, base.snakes, out.state.snakes, kMaxSnakesInView, [&](SnakeState& snake) {
    in.Require(snake.id != 0);
    EnteredSnake entered{snake.id, {}};
    ReadNewSnake(in, snake, entered.details);
    out.entered.push_back(std::move(entered));
  });
  ReadNewEntries(in, base.pellets, out.state.pellets, kMaxPelletsInView, [&](PelletState& pellet) {
    ReadNewPellet(in, pellet);
    out.appeared.push_back(pellet);
  });
  return in.Finish();
}

}  // namespace wl::protocol

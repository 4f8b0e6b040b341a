/*
 * Drives the snapshot encoder and decoder against each other, as server and client would: a view
 * is encoded against a baseline, decoded against the same baseline, and must come out equal. Most
 * worlds come from CrowdedView; hand-built views and bit streams cover what a simulation would not
 * produce. What a snapshot actually carried is in its sent state, which can lag behind the world
 * when the byte budget defers something, so later snapshots must be coded against that and not
 * against the world.
 */
#include "online/protocol/snapshot_codec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "online/protocol/any_message.h"
#include "online/protocol/bit_writer.h"
#include "online/protocol/message_type.h"
#include "online/protocol/protocol_samples.h"
#include "online/protocol/snapshot_fields.h"

namespace wl::protocol {
namespace {

using samples::CrowdedView;

// The source points into world and baseline and its details callback refers to world, so both must
// outlive it, and it should be encoded before the world steps again. A null baseline asks for a
// keyframe.
SnapshotSource SourceFor(const CrowdedView& world, const ViewState* baseline, size_t budget = kMaxServerMessageBytes) {
  SnapshotSource s;
  s.baseline = baseline;
  s.current = &world.view();
  s.details = [&world](uint32_t id, SnakeDetails& out) { out = world.Details(id); };
  s.eatenPellets = world.eaten();
  // Derived from the tick so that a test can work out the expected value again; the cast wraps it
  // to 16 bits.
  s.lastInputSequence = static_cast<uint16_t>(world.view().tick * 3);
  s.byteBudget = budget;
  return s;
}

TEST(SnapshotCodecTest, AKeyframeBringsEverySnakeWithItsNameLookAndBody) {
  CrowdedView world(12, 30, 1);
  const EncodedSnapshot sent = EncodeSnapshot(SourceFor(world, nullptr));
  // Nothing may be deferred here, or the comparisons with the whole view below could not hold.
  EXPECT_EQ(sent.deferredSnakes + sent.deferredPellets, 0u);
  ASSERT_TRUE(IsWellFormed(world.view()));
  EXPECT_EQ(sent.sent, world.view());
  DecodedSnapshot got;
  ASSERT_EQ(DecodeSnapshot(sent.bytes, nullptr, got), DecodeError::None);
  EXPECT_EQ(got.state, world.view());
  EXPECT_FALSE(got.header.hasBaseline);
  EXPECT_EQ(got.header.lastInputSequence, static_cast<uint16_t>(world.view().tick * 3));
  ASSERT_EQ(got.entered.size(), 12u);
  for (const EnteredSnake& e : got.entered) EXPECT_EQ(e.details, world.Details(e.id)) << e.id;
  EXPECT_EQ(got.appeared, world.view().pellets);
  EXPECT_TRUE(got.left.empty());
  EXPECT_TRUE(got.gone.empty());
}

TEST(SnapshotCodecTest, SnakesAndPelletsLeavingAndComingAreReportedAgainstTheBaseline) {
  ViewState before;
  before.tick = 30;
  // Snake 3 leaves, 5 changes, 9 stays exactly as it was and 12 comes in, so one delta covers all
  // four cases.
  before.snakes = {{3, {100, 100}, 10, 60, 256, false, false},
                   {5, {200, 200}, 1000, 70, 260, true, true},
                   {9, {300, 300}, 512, 80, 300, false, false}};
  before.pellets = {{1, {5, 5}, 1, 32}, {2, {6, 6}, 2, 48}, {3, {7, 7}, 3, 64}};
  ViewState now;
  now.tick = 36;
  now.snakes = {{5, {230, 190}, 3, 71, 261, false, true},
                {9, {300, 300}, 512, 80, 300, false, false},
                {12, {400, 400}, 7, 90, 256, false, false}};
  now.pellets = {{2, {6, 6}, 2, 48}, {4, {8, 8}, 4, 80}};
  // Pellet 77 was eaten but is not in the baseline, so it must not be reported. Of the two that
  // vanish, 1 is listed as eaten and 3 is not, which is what the flags in gone tell apart.
  const std::vector<uint32_t> eaten = {1, 77};
  SnapshotSource s;
  s.baseline = &before;
  s.current = &now;
  s.eatenPellets = eaten;
  s.details = [](uint32_t id, SnakeDetails& out) { out.name = "n" + std::to_string(id); };
  const EncodedSnapshot sent = EncodeSnapshot(s);
  EXPECT_EQ(sent.sent, now);

  DecodedSnapshot got;
  ASSERT_EQ(DecodeSnapshot(sent.bytes, &before, got), DecodeError::None);
  EXPECT_EQ(got.state, now);
  EXPECT_EQ(got.header.baselineTick, 30u);
  EXPECT_EQ(got.left, std::vector<uint32_t>{3});
  ASSERT_EQ(got.entered.size(), 1u);
  EXPECT_EQ(got.entered[0].id, 12u);
  EXPECT_EQ(got.entered[0].details.name, "n12");
  EXPECT_EQ(got.appeared, std::vector<PelletState>{now.pellets[1]});
  EXPECT_EQ(got.gone, (std::vector<GonePellet>{{1, true}, {3, false}}));
}

// A server sending every 3rd tick, a client acknowledging what it got a few snapshots later,
// snapshots lost on the way: each one the client decodes is the view the server sent.
TEST(SnapshotCodecTest, LostSnapshotsOnlyMeanTheNextIsCodedAgainstAnOlderBaseline) {
  CrowdedView world(20, 80, 2);
  std::map<uint32_t, ViewState> serverSent;   // the server's baselines, by tick
  std::map<uint32_t, ViewState> clientViews;  // the client's decoded views, by tick
  uint32_t acked = 0;
  bool hasAck = false;
  int lost = 0, againstOlder = 0;
  // The standard fixes this generator's output, so the same snapshots are lost on every platform.
  std::mt19937 random(3);
  for (int n = 0; n < 120; ++n) {
    for (int t = 0; t < 3; ++t) world.Step();
    const ViewState* baseline = hasAck ? &serverSent.at(acked) : nullptr;
    const EncodedSnapshot sent = EncodeSnapshot(SourceFor(world, baseline, 1500));
    // Stored before the loss is decided, since a server does not know which snapshots arrive. It
    // keeps the sent state because the 1500-byte budget may have held parts of the view back.
    serverSent[world.view().tick] = sent.sent;
    if (random() % 4 == 0) {  // lost
      ++lost;
      continue;
    }
    ServerMessage m;
    // The decoder asks for the baseline by the tick it reads from the message; null means the
    // client does not have it.
    const BaselineLookup lookup = [&](uint32_t tick) -> const ViewState* {
      const auto it = clientViews.find(tick);
      return it == clientViews.end() ? nullptr : &it->second;
    };
    ASSERT_EQ(DecodeServerMessage(sent.bytes, lookup, m), DecodeError::None) << "snapshot " << n;
    const DecodedSnapshot& got = std::get<DecodedSnapshot>(m);
    ASSERT_EQ(got.state, sent.sent) << "snapshot " << n;
    // Without loss a baseline is 3 or 6 ticks old, as every second snapshot is acknowledged. An
    // age of 9 or more therefore means that an acknowledging snapshot was lost.
    if (hasAck && world.view().tick - acked > 6) ++againstOlder;
    clientViews[got.header.tick] = got.state;
    // The acknowledgement reaches the server two snapshots later, as it would at 100 ms.
    if (n % 2 == 0) {
      // Only a decoded snapshot is acknowledged, so the client holds every baseline the server
      // goes on to use.
      acked = got.header.tick;
      hasAck = true;
    }
  }
  // Guards against a run that passes without exercising loss; about 30 of the 120 snapshots should
  // be lost.
  EXPECT_GT(lost, 10);
  EXPECT_GT(againstOlder, 10);
}

TEST(SnapshotCodecTest, WhatDoesNotFitTheBudgetComesInLaterSnapshots) {
  CrowdedView world(40, 200, 4);
  const ViewState* baseline = nullptr;
  ViewState last;
  std::vector<size_t> sizes;
  size_t deferred = 0;
  for (int n = 0; n < 40; ++n) {
    world.Step();
    const EncodedSnapshot sent = EncodeSnapshot(SourceFor(world, baseline, 1200));
    DecodedSnapshot got;
    ASSERT_EQ(DecodeSnapshot(sent.bytes, baseline, got), DecodeError::None);
    ASSERT_EQ(got.state, sent.sent);
    sizes.push_back(sent.bytes.size());
    deferred = sent.deferredSnakes + sent.deferredPellets;
    last = got.state;
    // From the second round on, each snapshot builds on what the last one delivered, so deferred
    // snakes and pellets are still new to the client and get another chance.
    baseline = &last;
    if (deferred == 0) break;
  }
  EXPECT_EQ(deferred, 0u);
  EXPECT_GT(sizes.size(), 3u);  // a view this full takes several snapshots to arrive
  for (size_t i = 0; i + 1 < sizes.size(); ++i) EXPECT_LE(sizes[i], 1200u + 0) << i;
  // With nothing deferred, the client has caught up with the world although it moved on every
  // round.
  EXPECT_EQ(last.snakes, world.view().snakes);
  EXPECT_EQ(last.pellets, world.view().pellets);
}

TEST(SnapshotCodecTest, AHugeSnakeStillFitsOnItsOwnWithinTheMessageBound) {
  CrowdedView world(1, 0, 5);
  // A budget of 16 bytes is far too small for this body. The snake must go out all the same, or it
  // could be deferred for ever; the message bound is the limit that still holds.
  SnapshotSource s = SourceFor(world, nullptr, 16);
  s.details = [](uint32_t, SnakeDetails& out) {
    // Points 97 steps apart along the top edge of the square. The cast would wrap x from i = 676
    // on, where 65572 becomes 36.
    for (uint16_t i = 0; i < kMaxBodyPoints; ++i) out.body.push_back({static_cast<uint16_t>(i * 97), 65535});
  };
  const EncodedSnapshot sent = EncodeSnapshot(s);
  EXPECT_EQ(sent.deferredSnakes, 0u);
  EXPECT_LE(sent.bytes.size(), kMaxServerMessageBytes);
  DecodedSnapshot got;
  ASSERT_EQ(DecodeSnapshot(sent.bytes, nullptr, got), DecodeError::None);
  EXPECT_EQ(got.entered[0].details.body.size(), kMaxBodyPoints);
}

TEST(SnapshotCodecTest, ASnapshotAgainstABaselineTheClientLacksSaysSo) {
  CrowdedView world(5, 5, 6);
  const ViewState first = EncodeSnapshot(SourceFor(world, nullptr)).sent;
  world.Step();
  const EncodedSnapshot delta = EncodeSnapshot(SourceFor(world, &first));
  DecodedSnapshot got;
  EXPECT_EQ(DecodeSnapshot(delta.bytes, nullptr, got), DecodeError::UnknownBaseline);
  ViewState other = first;
  // Same content, different tick: a baseline is recognised by its tick alone, so this one must be
  // refused.
  other.tick += 1;
  EXPECT_EQ(DecodeSnapshot(delta.bytes, &other, got), DecodeError::UnknownBaseline);
  ServerMessage m;
  // An empty lookup function counts as having no baselines.
  EXPECT_EQ(DecodeServerMessage(delta.bytes, {}, m), DecodeError::UnknownBaseline);
  SnapshotHeader header;
  // The header can be read without the baseline, so a receiver can find out which tick it would
  // need.
  ASSERT_EQ(PeekSnapshotHeader(delta.bytes, header), DecodeError::None);
  EXPECT_EQ(header.baselineTick, first.tick);
  EXPECT_EQ(header.tick, world.view().tick);
}

// Steady state of a view at 20 snapshots a second, each coded against the snapshot
// acknowledged 100 ms before (two snapshots back, six ticks): the average snapshot's bytes.
double SteadySnapshotBytes(CrowdedView& world) {
  std::map<uint32_t, ViewState> sent;
  std::vector<uint32_t> ticks = {world.view().tick};
  // The keyframe only gives the first deltas something to build on; its bytes are not counted.
  sent[world.view().tick] = EncodeSnapshot(SourceFor(world, nullptr)).sent;
  size_t totalBytes = 0, snapshots = 0;
  for (int n = 0; n < 60; ++n) {
    for (int t = 0; t < 3; ++t) world.Step();
    // ticks does not yet hold the current snapshot, so the entry before the last is two snapshots
    // back. For n = 0 and n = 1 that is the keyframe at index 0; n = 2 is the first to use a
    // delta's state.
    const ViewState& baseline = sent.at(ticks[ticks.size() >= 2 ? ticks.size() - 2 : 0]);
    const EncodedSnapshot snapshot = EncodeSnapshot(SourceFor(world, &baseline));
    // A deferral would make the snapshot smaller and the average too good.
    EXPECT_EQ(snapshot.deferredSnakes + snapshot.deferredPellets, 0u);
    sent[world.view().tick] = snapshot.sent;
    ticks.push_back(world.view().tick);
    if (n < 2) continue;  // the first deltas still reach back to the keyframe
    totalBytes += snapshot.bytes.size();
    ++snapshots;
  }
  return static_cast<double>(totalBytes) / static_cast<double>(snapshots);
}

// The figures of docs/protocol.md: 40 snakes and 200 pellets in view, every snake known.
TEST(SnapshotCodecTest, ACrowdedViewCostsUnderTenBytesASnakeInSteadyState) {
  constexpr double kHeaderBytes = 9.0;  // type, tick, baseline age, input sequence, the counts, the end marks
  CrowdedView still(40, 200, 11);
  // With the pellets still, all bytes beyond the header belong to the snakes, so dividing by 40
  // gives the cost of one.
  still.pelletChurnEvery = 0;
  const double perSnake = (SteadySnapshotBytes(still) - kHeaderBytes) / 40.0;
  // A pellet eaten and another appearing every 6 ticks, as on a busy field.
  CrowdedView busy(40, 200, 11);
  const double average = SteadySnapshotBytes(busy);
  // For example, 200 bytes a snapshot make 204 * 20 * 8 / 1000 = 32.64 kbit/s. The limit of 64
  // would allow 396 bytes, so the 200-byte check below is the tighter one.
  const double kbitPerSecond = (average + 4) * 20 * 8 / 1000;  // with the server's 4-byte frame header
  std::printf(
      "crowded view, 40 snakes and 200 pellets: %.2f bytes a snake, %.1f bytes a snapshot, %.1f kbit/s at 20 Hz\n",
      perSnake, average, kbitPerSecond);
  EXPECT_LE(perSnake, 6.0);
  EXPECT_GE(perSnake, 3.0);  // a figure this low would mean the snakes stood still
  EXPECT_LE(average, 200.0);
  EXPECT_LE(kbitPerSecond, 64.0);
}

TEST(SnapshotCodecTest, EveryCutShortSnapshotIsTruncated) {
  CrowdedView world(6, 20, 8);
  const ViewState first = EncodeSnapshot(SourceFor(world, nullptr)).sent;
  for (int t = 0; t < 7; ++t) world.Step();
  // Runs once for a keyframe and once for a delta, as the two have different contents to cut.
  // Passing the baseline to both is harmless: the keyframe does not refer to it.
  for (const EncodedSnapshot& s :
       {EncodeSnapshot(SourceFor(world, nullptr)), EncodeSnapshot(SourceFor(world, &first))}) {
    // Tries every cut from one byte up to one short of the whole. Each must be reported as
    // truncated, never as a shorter but valid snapshot.
    for (size_t length = 1; length < s.bytes.size(); ++length) {
      const std::span<const uint8_t> cut(s.bytes.data(), length);
      DecodedSnapshot got;
      EXPECT_EQ(DecodeSnapshot(cut, &first, got), DecodeError::Truncated) << length;
    }
  }
}

TEST(SnapshotCodecTest, HostileSnapshotsAreBadValues) {
  using namespace snapshot_fields;
  ViewState base;
  base.tick = 10;
  base.snakes = {{4, {65000, 10}, 0, 100, 256, false, false}};
  auto header = [](BitWriter& out) {
    out.Bits(static_cast<uint8_t>(MessageType::Snapshot), 8);
    out.Bits(12, 32);
    // Tick 12 less an age of 2 gives baseline tick 10, which is base.tick. Any other age would end
    // in UnknownBaseline before the bad value under test was reached.
    out.Var(2, kBaselineAgeWidths);
    out.Bits(0, 16);
  };
  DecodedSnapshot got;
  {  // a removed index past the baseline's snakes
    BitWriter out;
    header(out);
    out.Var(1, kSnakeCountWidths);
    // One removal with a gap of 1 points at index 1, but the baseline has only index 0.
    out.Var(1, kSnakeIndexGapWidths);
    EXPECT_EQ(DecodeSnapshot(out.bytes(), &base, got), DecodeError::BadValue);
  }
  {  // a head moved off the quantised square
    BitWriter out;
    header(out);
    out.Var(0, kSnakeCountWidths);
    // 65000 + 1000 is 66000, past the largest coordinate of 65535.
    out.SignedVar(1000, kMoveWidths);
    EXPECT_EQ(DecodeSnapshot(out.bytes(), &base, got), DecodeError::BadValue);
  }
  {  // a new snake with the id of one already in view
    BitWriter out;
    header(out);
    out.Var(0, kSnakeCountWidths);
    // A kept snake has its delta in the stream even when nothing changed, so this must be written
    // for the fields after it to line up.
    WriteSnakeDelta(out, base.snakes[0], base.snakes[0]);
    out.Var(0, kPelletCountWidths);
    out.Bit(true);
    out.Var(4, kFirstIdWidths);
    WriteNewSnake(out, base.snakes[0], SnakeDetails{});
    // The two false bits end the list of new snakes and then the list of new pellets.
    out.Bit(false);
    out.Bit(false);
    EXPECT_EQ(DecodeSnapshot(out.bytes(), &base, got), DecodeError::BadValue);
  }
  {  // a snake said to leave and come back in one snapshot: the encoder would send its change
    BitWriter out;
    header(out);
    out.Var(1, kSnakeCountWidths);
    // Index 0 removes snake 4, so no delta for it follows, and the new-snake entry then brings the
    // same id back.
    out.Var(0, kSnakeIndexGapWidths);
    out.Var(0, kPelletCountWidths);
    out.Bit(true);
    out.Var(4, kFirstIdWidths);
    WriteNewSnake(out, base.snakes[0], SnakeDetails{});
    out.Bit(false);
    out.Bit(false);
    EXPECT_EQ(DecodeSnapshot(out.bytes(), &base, got), DecodeError::BadValue);
  }
  {  // more new pellets than a view may hold
    BitWriter out;
    header(out);
    out.Var(1, kSnakeCountWidths);
    out.Var(0, kSnakeIndexGapWidths);
    out.Var(0, kPelletCountWidths);
    out.Bit(false);
    // The <= writes one pellet more than the limit. The first id is written whole and the rest as
    // gaps, so the ids themselves are valid and only the count is wrong.
    for (size_t i = 0; i <= kMaxPelletsInView; ++i) {
      out.Bit(true);
      out.Var(i == 0 ? 1 : 0, i == 0 ? kFirstIdWidths : kIdGapWidths);
      WriteNewPellet(out, PelletState{});
    }
    out.Bit(false);
    EXPECT_EQ(DecodeSnapshot(out.bytes(), &base, got), DecodeError::BadValue);
    // The decoder must stop before its list outgrows the limit, not check the size afterwards.
    EXPECT_LE(got.state.pellets.size(), kMaxPelletsInView);
  }
}

TEST(SnapshotCodecTest, MangledSnapshotsNeverCrashAndWhatDecodesRebuildsTheSameView) {
  CrowdedView world(8, 30, 9);
  const ViewState first = EncodeSnapshot(SourceFor(world, nullptr)).sent;
  for (int t = 0; t < 6; ++t) world.Step();
  const Bytes delta = EncodeSnapshot(SourceFor(world, &first)).bytes;
  std::mt19937 random(5);
  int decoded = 0;
  for (int i = 0; i < 3000; ++i) {
    Bytes bytes = delta;
    // One to three bits are flipped. Two flips can hit the same bit and cancel out, so a few
    // messages may be unchanged.
    for (int flips = 1 + static_cast<int>(random() % 3); flips > 0; --flips) {
      bytes[random() % bytes.size()] ^= static_cast<uint8_t>(1u << (random() % 8));
    }
    // Puts the type byte back, so that the damage tests the decoding of the contents and not just
    // the check of the type.
    bytes[0] = static_cast<uint8_t>(MessageType::Snapshot);
    DecodedSnapshot got;
    // A refusal with any error is a fine outcome; only what decodes is examined further.
    if (DecodeSnapshot(bytes, &first, got) != DecodeError::None) continue;
    ++decoded;
    EXPECT_TRUE(IsWellFormed(got.state));
    // Coded again against the same baseline with what it said came in, it reads the same.
    SnapshotSource s;
    // Follows the decoded header, because a flip can change whether the message names a baseline.
    s.baseline = got.header.hasBaseline ? &first : nullptr;
    s.current = &got.state;
    s.byteBudget = kMaxServerMessageBytes;
    // The details of entering snakes exist only in the decoded message, so they are handed back
    // from there. No eaten pellets are given, which is why the gone list is not compared below.
    s.details = [&got](uint32_t id, SnakeDetails& out) {
      for (const EnteredSnake& e : got.entered) {
        if (e.id == id) out = e.details;
      }
    };
    const EncodedSnapshot again = EncodeSnapshot(s);
    DecodedSnapshot back;
    ASSERT_EQ(DecodeSnapshot(again.bytes, &first, back), DecodeError::None);
    EXPECT_EQ(back.state, got.state);
    EXPECT_EQ(back.entered, got.entered);
  }
  // Makes sure the round-trip checks above ran at least once.
  EXPECT_GT(decoded, 0);
}

}  // namespace
}  // namespace wl::protocol

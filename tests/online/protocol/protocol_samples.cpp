/*
 * Fills in fixed sample messages and runs a small seeded simulation of snakes and pellets. Each
 * snake lives twice under one id: its exact motion in movers_, its quantised public state in
 * view_.snakes. The constructor places snakes, then pellets, and moves the snakes once; Step()
 * then advances both sides together. One generator feeds every random choice, so adding, dropping
 * or reordering a Next() call changes all that follows it, including the encoded seeds built from
 * these worlds.
 */
#include "online/protocol/protocol_samples.h"

#include <algorithm>
#include <cmath>

#include "online/protocol/message_codec.h"
#include "online/protocol/quantization.h"

namespace wl::protocol::samples {

Hello SampleHello() {
  Hello m;
  // The first letter takes two bytes in UTF-8, so the name is 12 characters but 13 bytes long.
  m.name = "Åsa the Wren";
  m.reconnect = ReconnectToken{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 255};
  m.look.ringCount = 3;
  m.look.rings = {Rgb{255, 99, 72}, Rgb{10, 189, 227}, Rgb{0, 0, 0}};
  m.look.transparency = QuantizeTransparency(0.35f);
  m.look.mask = 66;
  m.view = {QuantizeViewHalfHeight(13.0f), QuantizeAspect(16.0f / 9.0f)};
  return m;
}

Welcome SampleWelcome() {
  Welcome m;
  m.arenaRadius = 150.0f;
  m.serverTick = 123456;
  m.ownSnakeId = 4242;
  m.reconnect = ReconnectToken{9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 6};
  m.tuning = {5.0f, 0.7f, 2, 1.0f, 0.5f, 50, 19.0f, 500, 0.04f, 60, 20};
  return m;
}

Input SampleInput() { return {65535, QuantizeHeading(271.5f), true, 40000}; }
ViewChange SampleViewChange() { return {{QuantizeViewHalfHeight(20.5f), QuantizeAspect(0.5f)}}; }
Ping SamplePing() { return {0x0123456789abcdefULL}; }
Pong SamplePong() { return {0x0123456789abcdefULL, 987654321ULL, 7777}; }
Close SampleClose() { return {CloseReason::ArenaFull, "The arena is full: 500 of 500 players"}; }

Events SampleEvents() {
  Events m;
  m.serverTick = 99;
  m.deaths = {{12, 40, true, "Ola"}, {13, kNoSnake, false, ""}};
  m.hasScoreboard = true;
  // The points fall by 900 a row: 10000, 9100, 8200. The arithmetic is unsigned, so a thirteenth
  // row (i = 12) would wrap round.
  for (uint32_t i = 0; i < kScoreboardRows; ++i) m.top.push_back({"Snake " + std::to_string(i), 10000 - i * 900});
  m.ownRank = 17;
  m.ranked = 312;
  return m;
}

// The order is relied on: the seed corpus names these by position and picks entries 0 and 2 as
// hello and input. A message added here needs a name at the same place there.
std::vector<Bytes> EncodedSamples() {
  return {EncodeHello(SampleHello()),           EncodeWelcome(SampleWelcome()), EncodeInput(SampleInput()),
          EncodeViewChange(SampleViewChange()), EncodePing(SamplePing()),       EncodePong(SamplePong()),
          EncodeClose(SampleClose()),           EncodeEvents(SampleEvents())};
}

namespace {

constexpr double kTick = 1.0 / 60.0;
constexpr double kSpeed = 5.0;
// 0.7 * 50 / 60 is about 0.583 degrees a tick.
constexpr double kMaxTurnPerTick = 0.7 * 50.0 * kTick;  // the game's turning rule, in degrees
constexpr double kPi = 3.14159265358979323846;
const PositionQuantizer kQuantizer(CrowdedView::kArenaRadius);

// Sine and cosine of degrees from + and * alone, so that the fixture moves the same on every
// platform (the C libraries' own differ in the last bit, which a quantised step can show).
double SinDegrees(double degrees) {
  // The angle is folded into -90..90 by the sine's symmetry, where the short series below
  // converges well: 150 becomes 30, and 270 becomes -90. The wrap to -180..180 has to come before
  // the mirroring.
  double d = std::fmod(degrees, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d < -180.0) d += 360.0;
  if (d > 90.0) d = 180.0 - d;
  if (d < -90.0) d = -180.0 - d;
  const double x = d * kPi / 180.0, x2 = x * x;
  double term = x, sum = x;
  for (int n = 1; n <= 7; ++n) {
    // Each term comes from the one before: x, then -x^3/6, then that times -x^2/20. Stopping at
    // x^15 leaves an error below 1e-11 at 90 degrees.
    term *= -x2 / static_cast<double>((2 * n) * (2 * n + 1));
    sum += term;
  }
  return sum;
}
double CosDegrees(double degrees) { return SinDegrees(degrees + 90.0); }

// The game's rule: 0.04 more scale for each whole 500 points.
uint16_t ScaleFor(uint32_t points) {
  // Whole division drops the remainder: 1499 points make 2 steps, a scale of 1.08.
  const uint32_t steps = points / 500;
  return QuantizeScale(1.0f + 0.04f * static_cast<float>(steps));
}

}  // namespace

uint32_t CrowdedView::Next() {
  // A 64-bit linear congruential generator that relies on unsigned wrap-around. The top 31 bits
  // are returned because the low bits of such a generator repeat in short cycles.
  state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
  return static_cast<uint32_t>(state_ >> 33);
}

CrowdedView::CrowdedView(int snakes, int pellets, uint64_t seed) : state_(seed) {
  uint32_t id = 1;
  for (int i = 0; i < snakes; ++i) {
    // Ids rise by 1 to 12, so they are unique and view_.snakes stays in id order with gaps.
    id += 1 + Next() % 12;
    SnakeState s;
    s.id = id;
    s.points = 50 + Next() % 6000;
    s.scale = ScaleFor(s.points);
    // Braces evaluate their initialisers from left to right, so these three draws have a fixed
    // order.
    Mover m{-25.0 + (Next() % 5000) / 100.0,
            -15.0 + (Next() % 3000) / 100.0,
            static_cast<double>(Next() % 360),
            0.0,
            0,
            {}};
    // A body of one piece a spacing apart per 19 points, grown along a gentle arc.
    const int pieces = std::min<int>(300, static_cast<int>(s.points / 19));
    const double bend = (static_cast<double>(Next() % 200) - 100.0) / 4000.0;
    // The body is laid out backwards from the head, so the first piece pushed is the nearest one,
    // which is the newest-first order MoveSnake() expects.
    double bx = m.x, bz = m.z, back = m.headingDegrees + 180.0;
    for (int p = 0; p < pieces; ++p) {
      back += bend * 180.0 / kPi;
      bx += SinDegrees(back) * DequantizeScale(s.scale);
      bz += CosDegrees(back) * DequantizeScale(s.scale);
      m.trail.push_back(kQuantizer.Quantize(static_cast<float>(bx), static_cast<float>(bz)));
    }
    movers_.emplace(s.id, std::move(m));
    view_.snakes.push_back(s);
  }
  for (int i = 0; i < pellets; ++i) AddPellet();
  // Head and heading are first set here, so view() is complete before any Step(); the tick does
  // not advance.
  for (SnakeState& s : view_.snakes) MoveSnake(s, movers_.at(s.id));
}

void CrowdedView::AddPellet() {
  PelletState p;
  // Ids only grow and new pellets go at the end, so the list stays sorted by id, also after an
  // erase.
  p.id = nextPelletId_;
  nextPelletId_ += 1 + Next() % 40;
  // One draw a statement: the order of a call's arguments is the compiler's to choose.
  const float x = -30.0f + static_cast<float>(Next() % 6000) / 100.0f;
  const float z = -18.0f + static_cast<float>(Next() % 3600) / 100.0f;
  p.position = kQuantizer.Quantize(x, z);
  p.colour = static_cast<uint8_t>(Next() % 9);
  p.value = QuantizePelletValue(2.0f + static_cast<float>(Next() % 40) / 10.0f);
  view_.pellets.push_back(p);
}

void CrowdedView::MoveSnake(SnakeState& snake, Mover& m) {
  if (Next() % 30 == 0) m.turnPerTick = (static_cast<double>(Next() % 201) - 100.0) / 100.0 * kMaxTurnPerTick;
  if (m.sprintTicks > 0) {
    --m.sprintTicks;
  } else if (Next() % 400 == 0) {
    m.sprintTicks = 30 + static_cast<int>(Next() % 90);
  }
  // Adding 360 keeps a left turn past zero positive: 0.2 - 0.5 becomes 359.7.
  m.headingDegrees = std::fmod(m.headingDegrees + m.turnPerTick + 360.0, 360.0);
  const double step = kSpeed * (m.sprintTicks > 0 ? 2.0 : 1.0) * kTick;
  m.x += SinDegrees(m.headingDegrees) * step;
  m.z += CosDegrees(m.headingDegrees) * step;
  // The exact position stays in the mover and only its copy is rounded, so rounding errors do not
  // add up over ticks.
  snake.head = kQuantizer.Quantize(static_cast<float>(m.x), static_cast<float>(m.z));
  // The body follows: a new piece place each spacing the head has gone, the tail's dropped.
  const QuantizedPosition last = m.trail.empty() ? snake.head : m.trail.front();
  const int64_t dx = int64_t{snake.head.x} - last.x, dz = int64_t{snake.head.z} - last.z;
  // The piece spacing in quantised steps, a step being twice the largest error: at scale 1.0 and
  // an error of 0.00258 it is 193. Squared distances are compared in 64 bits, as two squares of
  // 65535 overflow 32.
  const auto spacing = static_cast<int64_t>(DequantizeScale(snake.scale) / (2.0f * kQuantizer.MaxError()));
  if (!m.trail.empty() && dx * dx + dz * dz >= spacing * spacing) {
    // One piece in and one out: the body keeps the length it was built with, even when the points
    // change.
    m.trail.insert(m.trail.begin(), snake.head);
    m.trail.pop_back();
  }
  snake.heading = QuantizeHeading(static_cast<float>(m.headingDegrees));
  snake.sprint = m.sprintTicks > 0;
  snake.glow = snake.sprint;
  if (snake.sprint && snake.points > 60 && Next() % 6 == 0) --snake.points;
  if (Next() % 90 == 0) snake.points += 2 + Next() % 6;
  // Comes last, so the spacing above used the scale of the previous tick.
  snake.scale = ScaleFor(snake.points);
}

void CrowdedView::Step() {
  ++view_.tick;
  for (SnakeState& s : view_.snakes) MoveSnake(s, movers_.at(s.id));
  // The tick has already advanced, so with 6 the first exchange falls on tick 6 if counting began
  // at 0. An early return draws nothing, so worlds with different churn also move their snakes
  // differently after the first exchange.
  if (pelletChurnEvery <= 0 || view_.tick % static_cast<uint32_t>(pelletChurnEvery) != 0) return;
  const size_t gone = Next() % view_.pellets.size();
  // The id is read before the erase below, and inserted where it keeps eaten_ sorted.
  eaten_.insert(std::upper_bound(eaten_.begin(), eaten_.end(), view_.pellets[gone].id), view_.pellets[gone].id);
  view_.pellets.erase(view_.pellets.begin() + static_cast<std::ptrdiff_t>(gone));
  AddPellet();
}

// Depends only on the id and the current trail, so a test can call it again to check decoded
// details. An unknown id makes at() throw.
SnakeDetails CrowdedView::Details(uint32_t id) const {
  SnakeDetails d;
  d.name = "Snake " + std::to_string(id);
  d.look.ringCount = static_cast<uint8_t>(1 + id % 3);
  d.look.rings = {Rgb{static_cast<uint8_t>(id), 99, 72}, Rgb{10, static_cast<uint8_t>(id * 7), 227}, Rgb{1, 2, 3}};
  for (size_t i = d.look.ringCount; i < kMaxRings; ++i) d.look.rings[i] = d.look.rings[0];
  // Runs from -1 to 73, so the negative value is covered too.
  d.look.mask = static_cast<int16_t>(static_cast<int>(id % 75) - 1);
  d.body = movers_.at(id).trail;
  return d;
}

}  // namespace wl::protocol::samples

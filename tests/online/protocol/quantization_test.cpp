/*
 * Checks that quantised values survive the round trip within fixed error bounds, that out-of-range
 * and non-finite input has a defined result, and that 16-bit counters widen correctly. The round
 * trips are table driven: each row pairs a quantise and dequantise call with its values and bound,
 * and one loop runs them all. Headings have their own loop because their error must be measured
 * around the circle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "online/protocol/counter_widening.h"
#include "online/protocol/quantization.h"

namespace wl::protocol {
namespace {

// Each quantity: its round trip and the largest error it may show over the values tried.
struct Quantity {
  std::string name;
  std::function<float(float)> roundTrip;
  std::vector<float> values;
  float bound;
};

// The shorter way round: 359.9 against 0 is an error of 0.1, not 359.9.
float HeadingError(float a, float b) {
  const float d = std::fmod(std::fabs(a - b), 360.0f);
  return std::min(d, 360.0f - d);
}

TEST(QuantizationTest, EveryQuantityComesBackWithinHalfItsStep) {
  const PositionQuantizer arena(150.0f);
  // The bounds are half a step, the most that rounding to nearest can lose: 1/512 for a step of
  // 1/256, 1/510 for a step of 1/255. The first row holds a reference to arena, which must
  // therefore outlive the table.
  const std::vector<Quantity> quantities = {
      {"position",
       [&](float v) { return arena.DequantizeX(arena.Quantize(v, 0)); },
       {-168.0f, -150.0f, -75.3f, -0.004f, 0.0f, 0.0031f, 1.0f, 33.333f, 149.99f, 155.0f},
       0.00258f},
      {"scale",
       [](float v) { return DequantizeScale(QuantizeScale(v)); },
       {1.0f, 1.04f, 1.333f, 2.5f, 15.9f},
       1.0f / 512},
      {"pellet value",
       [](float v) { return DequantizePelletValue(QuantizePelletValue(v)); },
       {0.0f, 2.0f, 3.03f, 7.7f, 20.0f, 255.9f},
       1.0f / 32},
      {"transparency",
       [](float v) { return DequantizeTransparency(QuantizeTransparency(v)); },
       {0.0f, 0.1f, 0.35f, 0.999f, 1.0f},
       1.0f / 510},
      {"view height",
       [](float v) { return DequantizeViewHalfHeight(QuantizeViewHalfHeight(v)); },
       {1.0f, 13.0f, 13.01f, 64.4f, 127.9f},
       1.0f / 32},
      {"aspect",
       [](float v) { return DequantizeAspect(QuantizeAspect(v)); },
       {0.25f, 0.5625f, 1.0f, 1.7778f, 7.99f},
       1.0f / 512},
  };
  for (const Quantity& q : quantities) {
    for (const float v : q.values) EXPECT_LE(std::fabs(q.roundTrip(v) - v), q.bound) << q.name << " " << v;
  }
  EXPECT_LE(arena.MaxError(), 0.00258f);  // about 5 mm a step on a 150-unit arena
  // Headings outside 0..360 must wrap and not clamp: 725 stands for 5, and -90 for 270. The bound
  // is half of one of 1024 steps a turn, about 0.176 degrees.
  for (const float v : {0.0f, 0.1f, 89.9f, 90.0f, 179.83f, 359.9f, 360.0f, -0.1f, -90.0f, 725.0f}) {
    EXPECT_LE(HeadingError(DequantizeHeading(QuantizeHeading(v)), v), 360.0f / 2048) << "heading " << v;
  }
}

TEST(QuantizationTest, ValuesOutsideTheRangeClampAndNonFiniteOnesGoToZero) {
  const PositionQuantizer arena(150.0f);
  // Each axis clamps by itself, here one to the top and the other to the bottom.
  EXPECT_EQ(arena.Quantize(1000.0f, -1000.0f), (QuantizedPosition{65535, 0}));
  EXPECT_EQ(arena.Quantize(NAN, 0.0f).x, 0);
  EXPECT_EQ(QuantizeScale(99.0f), kMaxQuantizedScale);
  EXPECT_EQ(QuantizeScale(-1.0f), 0);
  EXPECT_EQ(QuantizePelletValue(1e9f), kMaxQuantizedPelletValue);
  EXPECT_EQ(QuantizeTransparency(2.0f), 255);
  EXPECT_EQ(QuantizeHeading(NAN), 0);
  EXPECT_EQ(QuantizeHeading(359.9f), 0);  // rounds up to a whole turn
}

TEST(QuantizationTest, TheHeadingOfADirectionIsTheGamesEulerY) {
  struct Case {
    float x, z, degrees;
  };
  // Zero degrees points along +z and 90 along +x, the same convention as sine for x and cosine for
  // z. The last case shows that the vector needs no unit length.
  for (const Case& c : std::vector<Case>{{0, 1, 0}, {1, 0, 90}, {0, -1, 180}, {-1, 0, 270}, {2, 2, 45}}) {
    EXPECT_NEAR(HeadingDegreesOf(c.x, c.z), c.degrees, 1e-4f) << c.x << "," << c.z;
  }
}

TEST(CounterWideningTest, TheLowBitsWidenToTheNearestCounter) {
  struct Case {
    uint16_t low;
    uint32_t reference, widened;
  };
  // The result has the given low 16 bits and lies nearest the reference. For 0x0002 near 0x1fffe
  // the candidates are 0x10002 and 0x20002, and the second is only 4 away. 0x8000 near 0x10000 is
  // an exact tie, which goes to the lower counter. The last case wraps below zero to one step
  // behind it.
  const std::vector<Case> cases = {{100, 100, 100},
                                   {105, 100, 105},
                                   {95, 100, 95},
                                   {0x0002, 0x1fffe, 0x20002},
                                   {0xfffe, 0x20002, 0x1fffe},
                                   {0x8000, 0x10000, 0x8000},
                                   {0xffff, 0, 0xffffffff}};
  for (const Case& c : cases)
    EXPECT_EQ(WidenCounter(c.low, c.reference), c.widened) << c.low << " near " << c.reference;
}

}  // namespace
}  // namespace wl::protocol

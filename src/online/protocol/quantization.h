#pragma once
// How the game's floats become the protocol's integers, and back. Both ends quantise the same
// way, so a client's world is the server's to within these steps:
//
//   position  16 bits an axis over the arena's disc and a margin past its rim:
//             step 2 * 1.125 * radius / 65535 (about 5 mm on a 150-unit arena)
//   heading   1/1024 of a turn (0.35 degrees)
//   scale     1/256
//   pellet value (power) 1/16
//   transparency 1/255
//   view      half-height 1/16 unit, aspect 1/256
//
// Quantising rounds to the nearest step, so inside its range the error is at most half a step.
#include <cstdint>

namespace wl::protocol {

// Ground-plane positions (x right, z forward), as the game's Vector3 x and z.
struct QuantizedPosition {
  uint16_t x = 0;
  uint16_t z = 0;
  friend bool operator==(const QuantizedPosition&, const QuantizedPosition&) = default;
};

class PositionQuantizer {
 public:
  // Positions past the rim reach this far (snakes steer a little way out before turning back);
  // anything further is clamped to the edge of the square.
  static constexpr float kRangeOverRadius = 1.125f;

  explicit PositionQuantizer(float arenaRadius);

  QuantizedPosition Quantize(float x, float z) const;
  float DequantizeX(QuantizedPosition q) const { return Dequantize(q.x); }
  float DequantizeZ(QuantizedPosition q) const { return Dequantize(q.z); }
  // The largest error of a position inside the range, per axis.
  float MaxError() const { return 0.5f / scale_; }

 private:
  uint16_t QuantizeAxis(float v) const;
  float Dequantize(uint16_t q) const;

  float range_;  // half the side of the square
  float scale_;  // steps per unit
};

inline constexpr uint32_t kHeadingSteps = 1024;
// Degrees about the vertical axis (the game's Euler y), any value, to 0..1023.
uint16_t QuantizeHeading(float degrees);
float DequantizeHeading(uint16_t heading);  // 0 <= degrees < 360
// A ground-plane direction (x right, z forward; any length but zero) as the game's heading in
// degrees: 0 is +z, 90 is +x.
float HeadingDegreesOf(float x, float z);

inline constexpr uint32_t kMaxQuantizedScale = 4095;  // scale below 16
uint16_t QuantizeScale(float scale);
float DequantizeScale(uint16_t scale);

inline constexpr uint32_t kMaxQuantizedPelletValue = 4095;  // power below 256
uint16_t QuantizePelletValue(float value);
float DequantizePelletValue(uint16_t value);

// 0 = opaque, 1 = fully see-through.
uint8_t QuantizeTransparency(float fraction);
float DequantizeTransparency(uint8_t transparency);

inline constexpr uint32_t kMaxQuantizedViewHalfHeight = 2047;  // below 128 units
inline constexpr uint32_t kMaxQuantizedAspect = 2047;          // width over height below 8
uint16_t QuantizeViewHalfHeight(float units);
float DequantizeViewHalfHeight(uint16_t q);
uint16_t QuantizeAspect(float widthOverHeight);
float DequantizeAspect(uint16_t q);

}  // namespace wl::protocol

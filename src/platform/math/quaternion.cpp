/*
 * Builds, blends and measures rotations held as quaternions, and turns them back into angles.
 * Blending treats q and -q as the same rotation, and RotateTowards joins Angle and Slerp to take a
 * bounded step. eulerAngles undoes Euler, so the two must keep the same axis order.
 */
#include "platform/math/quaternion.h"

#include <cmath>

namespace wl {
namespace {

float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  // fmod keeps the sign of its input, so -90 becomes 270 here.
  if (r < 0.0f) r += 360.0f;
  // A tiny negative such as -1e-9 rounds to exactly 360 in the sum above; this brings it to 0.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  float hx = xDeg * Mathf::Deg2Rad * 0.5f, hy = yDeg * Mathf::Deg2Rad * 0.5f, hz = zDeg * Mathf::Deg2Rad * 0.5f;
  Quaternion qx{Mathf::Sin(hx), 0, 0, Mathf::Cos(hx)};
  Quaternion qy{0, Mathf::Sin(hy), 0, Mathf::Cos(hy)};
  Quaternion qz{0, 0, Mathf::Sin(hz), Mathf::Cos(hz)};
  return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
  Vector3 n = axis.normalized();
  if (n.sqrMagnitude() == 0.0f) return identity();
  float h = deg * Mathf::Deg2Rad * 0.5f;
  float s = Mathf::Sin(h);
  return {n.x * s, n.y * s, n.z * s, Mathf::Cos(h)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.0f) return identity();
  Vector3 r = Vector3::Cross(up, f);
  if (r.sqrMagnitude() < 1e-12f) {
    // Up and forward are parallel: pick any perpendicular right.
    r = Vector3::Cross(std::fabs(f.y) < 0.99f ? Vector3::up() : Vector3::right(), f);
  }
  r = r.normalized();
  Vector3 u = Vector3::Cross(f, r);
  // Rotation matrix with columns r, u, f, converted to a quaternion.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // s is four times one component, chosen so that it is at least about 2 and safe to divide by.
  // Facing -Z with up at +Y gives the diagonal -1, 1, -1, so the y branch runs with s = 4 and q =
  // (0, 1, 0, 0).
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

Quaternion Quaternion::normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-12f) return identity();
  return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  // b and -b are the same rotation; the one nearer a gives the short way round.
  if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
  return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
      .normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  float d = Dot(a, b);
  if (d < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // sin(theta) nears 0 here and would spoil the weights below, while a straight blend is almost
  // exact.
  if (d > 0.9995f) return Lerp(a, b, t);
  float theta = Mathf::Acos(Mathf::Clamp(d, -1.0f, 1.0f));
  float s = Mathf::Sin(theta);
  float wa = Mathf::Sin((1.0f - t) * theta) / s, wb = Mathf::Sin(t * theta) / s;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  float d = std::fabs(Dot(a.normalized(), b.normalized()));
  // The snap to 0 covers angles below about 0.16 degrees, which RotateTowards then takes as
  // arrived.
  return d > 1.0f - 1e-6f ? 0.0f : 2.0f * Mathf::Acos(Mathf::Clamp(d, 0.0f, 1.0f)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // With 90 degrees to go and a limit of 30, t is 1/3.
  return Slerp(from, to, std::fmin(1.0f, maxDegrees / angle));
}

Vector3 Quaternion::eulerAngles() const {
  // Inverse of Euler(): q = qy * qx * qz.
  float sinX = 2.0f * (w * x - y * z);
  float ex;
  float ey, ez;
  // Elsewhere both arguments of the yaw and roll Atan2 share the factor cos(pitch), which vanishes
  // here. Euler(90, 30, 10) comes back as (90, 20, 0), the same rotation.
  if (std::fabs(sinX) >= 0.99999f) {
    // Looking straight up or down: yaw and roll share an axis, so put it all in yaw.
    ex = std::copysign(90.0f, sinX);
    ey = Mathf::Atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * Mathf::Rad2Deg;
    ez = 0.0f;
  } else {
    ex = Mathf::Asin(sinX) * Mathf::Rad2Deg;
    ey = Mathf::Atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y)) * Mathf::Rad2Deg;
    ez = Mathf::Atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z)) * Mathf::Rad2Deg;
  }
  return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

}  // namespace wl

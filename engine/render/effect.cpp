/*
 * Ages an effect each frame, draws it as smoke, flame or splash, and destroys its object when the
 * time is up. onCreated settles the seed first; the draw routines take their variety from it, so a
 * puff or drop gets the same random numbers on every frame without being stored. draw turns the
 * object's position into a screen origin and a size in pixels that the shapes scale by. Upward
 * offsets are negative.
 */
#include "engine/render/effect.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "engine/core/clock.h"
#include "engine/render/canvas.h"
#include "engine/render/palette.h"
#include "engine/render/polygon.h"
#include "engine/render/shading.h"
#include "engine/render/view.h"
#include "engine/scene/object.h"
#include "engine/scenefile/type_builder.h"

namespace dw {

namespace {

// Each step can be undone, so different inputs never share a result, but 0 stays 0.
std::uint32_t mix(std::uint32_t h) {
  h ^= h >> 16;
  h *= 0x7feb352dU;
  h ^= h >> 15;
  h *= 0x846ca68bU;
  h ^= h >> 16;
  return h;
}

std::uint32_t bitsOf(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

/// A convex drop shape: a round base of `radius` at `base` with its tip `tip` above.
void appendTeardrop(std::vector<Vec2>& out, const Vec2& base, float radius, const Vec2& tip) {
  // Built apart and then assigned, so whatever `out` held is replaced, not added to; drawFlame
  // reuses one list this way.
  std::vector<Vec2> pts;
  appendCircle(pts, base, radius);
  pts.push_back(tip);
  out = convexHull(std::move(pts));
}

}  // namespace

void Effect::describe(TypeBuilder<Effect>& t) {
  t.field("kind", &Effect::kind);
  t.field("duration", &Effect::duration);
  t.field("size", &Effect::size);
  t.field("color", &Effect::color);
  t.field("seed", &Effect::seed);
}

float Effect::progress() const { return duration > 0 ? std::clamp(age_ / duration, 0.0f, 1.0f) : 1.0f; }

void Effect::onCreated() {
  const Vec3 p = object().transform().position();
  // As mix(0) is 0, the added constant keeps an effect at the origin on frame 0 from getting a
  // zero seed. The nesting makes x and y count differently when swapped.
  seedUsed_ = seed != 0 ? std::uint32_t(seed)
                        : mix(bitsOf(p.x) ^ mix(bitsOf(p.y) ^ mix(std::uint32_t(time().frameCount()) + 0x9e37U)));
}

void Effect::onFrame() {
  age_ += float(time().deltaTime());
  if (age_ >= duration && !object().destroyPending()) object().destroy();
}

// Keeps 24 bits, which a float holds exactly, so the result is at least 0 and below 1. Each
// property needs its own channel, or two of them would vary together.
float Effect::random(int index, int channel) const {
  return float(mix(seedUsed_ ^ mix(std::uint32_t(index) * 0x632be5abU + std::uint32_t(channel))) & 0xffffff) /
         float(0x1000000);
}

void Effect::draw(View& view) {
  if (view.shadowsOnly()) return;  // casts no shadow, so the shadows-only look shows nothing of it
  const Vec3 s = view.toScreen(object().transform().position());
  const float unit = size * view.pixelsPerUnit(s.z);  // pixels of one `size`
  const Vec2 origin(s.x, s.y);
  // Two units each way is further than any of the three shapes reaches.
  if (unit < 0.5f || !view.touches(origin - unit * 2, origin + unit * 2)) return;
  switch (kind) {
    case EffectKind::Smoke: drawSmoke(view, origin, unit); break;
    case EffectKind::Flame: drawFlame(view, origin, unit); break;
    case EffectKind::Splash: drawSplash(view, origin, unit); break;
  }
}

void Effect::drawSmoke(View& view, const Vec2& origin, float unit) {
  constexpr int puffs = 6;
  const float p = progress();
  Canvas& c = view.canvas();
  const Color base = multiply(palette::smoke, color);
  for (int i = 0; i < puffs; ++i) {
    // Puffs leave one after another over the first third and each lives two thirds of the effect.
    const float t = (p - 0.35f * float(i) / (puffs - 1)) / 0.65f;
    // The last puff starts at p = 0.35 and ends with the effect; at p = 0.5 its t is 0.15 / 0.65,
    // about 0.23. The check also keeps 1 - t positive for the pow below.
    if (t <= 0 || t >= 1) continue;
    const float side = (random(i, 0) - 0.5f) * 0.5f + (random(i, 1) - 0.5f) * 0.6f * t;
    const Vec2 at = origin + Vec2(side * unit, -(0.1f + 0.85f * t) * unit);
    const float r = (0.12f + 0.2f * t + 0.06f * random(i, 2)) * unit;
    const float fade = std::min(1.0f, t * 6) * std::pow(1 - t, 1.3f);
    c.circle(at, r, withAlpha(base, fade));
    c.circle(at + Vec2(-0.25f, -0.28f) * r, r * 0.55f, withAlpha(lighter(base, 0.45f), fade * 0.6f));
  }
}

void Effect::drawFlame(View& view, const Vec2& origin, float unit) {
  const float p = progress();
  const float t = float(view.time());
  const float phase = float(seedUsed_ % 1000) * 0.01f;
  // Full from p = 1/8 to p = 3/4 and 0 at both ends, where the check on h skips drawing.
  const float grow = std::min(1.0f, p * 8) * std::min(1.0f, (1 - p) * 4);  // flares up, dies down
  const float flicker = 1 + 0.1f * std::sin(t * 23 + phase) + 0.07f * std::sin(t * 37 + phase * 2);
  const float sway = 0.08f * std::sin(t * 9 + phase);
  const float h = unit * grow * flicker;
  if (h < 1) return;
  Canvas& c = view.canvas();
  c.circle(origin + Vec2(0, -0.3f * h), 0.55f * h, withAlpha(multiply(palette::fireGlow, color), 0.35f));
  std::vector<Vec2> shape;
  appendTeardrop(shape, origin + Vec2(0, -0.22f * h), 0.28f * h, origin + Vec2(sway * h, -0.95f * h));
  c.convex(shape, multiply(palette::fireGlow, color));
  c.outline(shape, view.px(2), multiply(darker(palette::fireGlow, 0.25f), color));
  appendTeardrop(shape, origin + Vec2(0, -0.18f * h), 0.16f * h, origin + Vec2(sway * 1.5f * h, -0.62f * h));
  c.convex(shape, multiply(palette::fireCore, color));
}

void Effect::drawSplash(View& view, const Vec2& origin, float unit) {
  constexpr int drops = 9;
  const float p = progress();
  Canvas& c = view.canvas();
  const float fade = std::min(1.0f, (1 - p) * 3.5f);
  for (int i = 0; i < drops; ++i) {
    // Thrown up and out within 70 degrees of straight up, falling back under a steady pull.
    const float across = (float(i) / (drops - 1) - 0.5f) * 1.4f + (random(i, 0) - 0.5f) * 0.25f;
    const float rise = 1.1f + 0.7f * random(i, 1);
    // Height is a parabola: a rise of 1.4 peaks 0.35 units up at p = 0.5 and is back at the start
    // at p = 1; a smaller rise ends below it.
    const Vec2 at = origin + Vec2(across * 0.9f * p, -(rise * p - 1.4f * p * p)) * unit;
    const float r = (0.07f + 0.04f * random(i, 2)) * (1 - 0.5f * p) * unit;
    c.circle(at, r, withAlpha(multiply(palette::water, color), fade));
    c.ring(at, r, std::max(1.0f, r * 0.3f), withAlpha(multiply(palette::waterRim, color), fade));
  }
}

}  // namespace dw

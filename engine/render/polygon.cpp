#include "engine/render/polygon.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dw {

namespace {
float cross(const Vec2& o, const Vec2& a, const Vec2& b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

/// The centre of the area (arcs crowd the points into the corners, so their mean is off centre).
Vec2 centroid(std::span<const Vec2> pts) {
  Vec2 mean(0), sum(0);
  float area = 0;
  for (std::size_t i = 0, n = pts.size(); i < n; ++i) {
    const Vec2& a = pts[i];
    const Vec2& b = pts[(i + 1) % n];
    const float w = a.x * b.y - b.x * a.y;
    area += w;
    sum += (a + b) * w;
    mean += a;
  }
  if (std::abs(area) > 1e-4f) return sum / (3 * area);
  return pts.empty() ? mean : mean / float(pts.size());
}
}  // namespace

float signedArea(std::span<const Vec2> points) {
  float sum = 0;
  for (std::size_t i = 0, n = points.size(); i < n; ++i) {
    const Vec2& a = points[i];
    const Vec2& b = points[(i + 1) % n];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum;
}

void windPositive(std::vector<Vec2>& points) {
  if (signedArea(points) < 0) std::reverse(points.begin(), points.end());
}

Vec2 outwardNormal(const Vec2& a, const Vec2& b) {
  const Vec2 e = b - a;
  const float len = glm::length(e);
  return len > 1e-6f ? Vec2(e.y, -e.x) / len : Vec2(0);
}

std::vector<Vec2> convexHull(std::vector<Vec2> pts) {
  std::sort(pts.begin(), pts.end(), [](const Vec2& a, const Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
  if (pts.size() < 3) return pts;
  // Monotone chain; the cross-product sign picks the winding that signedArea calls positive.
  std::vector<Vec2> hull(pts.size() * 2);
  std::size_t k = 0;
  for (const Vec2& p : pts) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
    hull[k++] = p;
  }
  for (std::size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  hull.resize(k - 1);
  windPositive(hull);
  return hull;
}

int circleSegments(float radius) {
  if (radius <= 1) return 8;
  // The sagitta of one segment stays under about a third of a pixel.
  const float step = std::acos(std::max(-1.0f, 1 - 0.35f / radius));
  return std::clamp(int(std::ceil(std::numbers::pi_v<float> / step)), 8, 96);
}

void appendCircle(std::vector<Vec2>& out, const Vec2& centre, float radius, int segments) {
  const int n = segments > 2 ? segments : circleSegments(radius);
  for (int i = 0; i < n; ++i) {
    const float a = 2 * std::numbers::pi_v<float> * float(i) / float(n);
    out.emplace_back(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a));
  }
}

void appendStadium(std::vector<Vec2>& out, const Vec2& a, const Vec2& b, float radius) {
  const Vec2 d = b - a;
  const float len = glm::length(d);
  if (len < 1e-3f) {
    appendCircle(out, (a + b) * 0.5f, radius);
    return;
  }
  const int half = std::max(4, circleSegments(radius) / 2);
  const float base = std::atan2(d.y, d.x);
  const float pi = std::numbers::pi_v<float>;
  // Around b from one side to the other through the far end, then the same around a.
  for (int end = 0; end < 2; ++end) {
    const Vec2& c = end == 0 ? b : a;
    const float start = base - pi / 2 + float(end) * pi;
    for (int i = 0; i <= half; ++i) {
      const float t = start + pi * float(i) / float(half);
      out.emplace_back(c.x + radius * std::cos(t), c.y + radius * std::sin(t));
    }
  }
}

std::vector<Vec2> roundCorners(std::span<const Vec2> input, float radius) {
  if (input.size() < 3 || radius <= 0.25f) return {input.begin(), input.end()};
  // Corners less than a pixel apart (a box seen nearly face on has many) are one corner on screen.
  std::vector<Vec2> merged;
  merged.reserve(input.size());
  for (const Vec2& p : input)
    if (merged.empty() || glm::length(p - merged.back()) >= 1) merged.push_back(p);
  while (merged.size() > 3 && glm::length(merged.front() - merged.back()) < 1) merged.pop_back();
  if (merged.size() < 3) merged.assign(input.begin(), input.end());
  const std::span<const Vec2> convex = merged;
  const std::size_t n = convex.size();
  std::vector<Vec2> out;
  out.reserve(n * 6);
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2& v = convex[i];
    const Vec2& p = convex[(i + n - 1) % n];
    const Vec2& q = convex[(i + 1) % n];
    const float lp = glm::length(p - v), lq = glm::length(q - v);
    if (lp < 1e-4f || lq < 1e-4f) continue;
    const Vec2 dp = (p - v) / lp, dq = (q - v) / lq;
    const float cosAngle = std::clamp(glm::dot(dp, dq), -1.0f, 1.0f);
    const float half = std::acos(cosAngle) * 0.5f;  // half the inner angle at v
    if (half > 1.55f) {                             // nearly straight: nothing to round
      out.push_back(v);
      continue;
    }
    float t = radius / std::tan(half);  // distance from v to where the arc meets each edge
    t = std::min({t, lp * 0.5f, lq * 0.5f});
    const float r = t * std::tan(half);
    const Vec2 bis = glm::normalize(dp + dq);
    const Vec2 c = v + bis * (r / std::sin(half));
    const Vec2 from = v + dp * t, to = v + dq * t;
    const float a0 = std::atan2(from.y - c.y, from.x - c.x);
    float sweep = std::atan2(to.y - c.y, to.x - c.x) - a0;
    const float pi = std::numbers::pi_v<float>;
    while (sweep > pi) sweep -= 2 * pi;
    while (sweep < -pi) sweep += 2 * pi;
    const int steps = std::max(1, int(std::ceil(std::abs(sweep) / (2 * pi) * float(circleSegments(r)))));
    for (int s = 0; s <= steps; ++s) {
      const float a = a0 + sweep * float(s) / float(steps);
      const Vec2 p(c.x + r * std::cos(a), c.y + r * std::sin(a));
      // Arcs that meet where an edge is used up would repeat a point: an edge without a direction.
      if (out.empty() || glm::length(p - out.back()) > 0.01f) out.push_back(p);
    }
  }
  while (out.size() > 3 && glm::length(out.front() - out.back()) <= 0.01f) out.pop_back();
  windPositive(out);
  return out;
}

float inradius(std::span<const Vec2> convex) {
  const Vec2 c = centroid(convex);
  float best = INFINITY;
  for (std::size_t i = 0, n = convex.size(); i < n; ++i) {
    // Insets of tight arcs leave slivers of edge that point backwards; they bound nothing.
    if (glm::length(convex[(i + 1) % n] - convex[i]) < 0.05f) continue;
    const float d = glm::dot(convex[i] - c, outwardNormal(convex[i], convex[(i + 1) % n]));
    if (d > 0) best = std::min(best, d);
  }
  return convex.size() < 3 || best == INFINITY ? 0 : std::max(0.0f, best);
}

namespace {

/// The part of a convex outline on the inner side of every edge moved `distance` inward: the exact inset,
/// though with fewer points than the outline where short edges vanish.
std::vector<Vec2> clippedInset(std::span<const Vec2> convex, float distance) {
  std::vector<Vec2> q(convex.begin(), convex.end()), next;
  const std::size_t n = convex.size();
  for (std::size_t i = 0; i < n && q.size() >= 3; ++i) {
    if (glm::length(convex[(i + 1) % n] - convex[i]) < 0.01f) continue;  // too short to point anywhere
    const Vec2 nrm = outwardNormal(convex[i], convex[(i + 1) % n]);
    const float limit = glm::dot(convex[i], nrm) - distance;  // keep points with dot(p, nrm) <= limit
    next.clear();
    for (std::size_t k = 0; k < q.size(); ++k) {
      const Vec2& a = q[k];
      const Vec2& b = q[(k + 1) % q.size()];
      const float da = glm::dot(a, nrm) - limit, db = glm::dot(b, nrm) - limit;
      if (da <= 0) next.push_back(a);
      if ((da <= 0) != (db <= 0)) next.push_back(a + (b - a) * (da / (da - db)));
    }
    q.swap(next);
  }
  return q;
}

Vec2 closestOnOutline(std::span<const Vec2> outline, const Vec2& p) {
  Vec2 best = outline[0];
  float bestD = INFINITY;
  for (std::size_t i = 0, n = outline.size(); i < n; ++i) {
    const Vec2& a = outline[i];
    const Vec2 e = outline[(i + 1) % n] - a;
    const float len2 = glm::dot(e, e);
    const float t = len2 > 0 ? std::clamp(glm::dot(p - a, e) / len2, 0.0f, 1.0f) : 0.0f;
    const Vec2 c = a + e * t;
    const float d = glm::dot(p - c, p - c);
    if (d < bestD) {
      bestD = d;
      best = c;
    }
  }
  return best;
}

}  // namespace

std::vector<Vec2> insetConvex(std::span<const Vec2> convex, float distance) {
  const std::size_t n = convex.size();
  std::vector<Vec2> out(convex.begin(), convex.end());
  if (n < 3 || distance <= 0) return out;
  const float room = inradius(convex);
  const Vec2 c = centroid(convex);
  if (distance >= room * 0.95f) {
    // Too thin for a mitred inset: shrink toward the centre instead, which keeps the outline convex.
    const float k = room > 0 ? std::max(0.0f, 1 - distance / room) : 0;
    for (Vec2& p : out) p = c + (p - c) * k;
    return out;
  }
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2& v = convex[i];
    Vec2 n0 = outwardNormal(convex[(i + n - 1) % n], v);
    Vec2 n1 = outwardNormal(v, convex[(i + 1) % n]);
    if (n0 == Vec2(0)) n0 = n1;
    if (n1 == Vec2(0)) n1 = n0;
    Vec2 m = n0 + n1;
    const float ml = glm::length(m);
    if (ml < 1e-5f) continue;
    m /= ml;
    const float along = distance / std::max(0.25f, glm::dot(m, n1));
    out[i] = v - m * std::min(along, distance * 4);
  }
  // Mitring is exact unless an edge is shorter than the inset allows (a tight arc), which turns that
  // stretch inside out; then pair each point with the nearest point of the exact inset instead.
  bool folded = false;
  for (std::size_t i = 0; i < n && !folded; ++i) {
    const std::size_t j = (i + 1) % n;
    folded = glm::dot(out[j] - out[i], convex[j] - convex[i]) < 0;
  }
  if (!folded) return out;
  const std::vector<Vec2> exact = clippedInset(convex, distance);
  if (exact.size() < 3) return out;
  for (std::size_t i = 0; i < n; ++i) out[i] = closestOnOutline(exact, convex[i]);
  return out;
}

void ConvexRows::reset(std::span<const Vec2> pts) {
  edges_.clear();
  active_.clear();
  next_ = 0;
  const std::size_t n = pts.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2& a = pts[i];
    const Vec2& b = pts[(i + 1) % n];
    if (a.y == b.y) continue;  // a level edge never crosses a row through its own height range
    const Vec2& up = a.y < b.y ? a : b;
    const Vec2& down = a.y < b.y ? b : a;
    edges_.push_back({up.y, down.y, up.x, (down.x - up.x) / (down.y - up.y)});
  }
  std::sort(edges_.begin(), edges_.end(), [](const Edge& p, const Edge& q) { return p.y0 < q.y0; });
}

bool ConvexRows::at(float y, float& left, float& right) {
  while (next_ < edges_.size() && edges_[next_].y0 <= y) active_.push_back(edges_[next_++]);
  std::erase_if(active_, [y](const Edge& e) { return e.y1 <= y; });
  left = INFINITY;
  right = -INFINITY;
  for (const Edge& e : active_) {
    const float x = e.x0 + (y - e.y0) * e.dxdy;
    left = std::min(left, x);
    right = std::max(right, x);
  }
  return left <= right;
}

}  // namespace dw

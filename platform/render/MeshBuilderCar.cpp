#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshWriter.h"

namespace render {
namespace {

constexpr glm::vec4 kWhite{1.f};
constexpr glm::vec4 kArch{0.03f, 0.03f, 0.035f, 1.f};
constexpr glm::vec4 kHeadlamp{1.f, 0.95f, 0.8f, 1.f};
constexpr glm::vec4 kTaillamp{0.95f, 0.08f, 0.06f, 1.f};
constexpr glm::vec4 kIndicator{1.f, 0.6f, 0.1f, 1.f};
constexpr glm::vec4 kTyre{0.09f, 0.09f, 0.1f, 1.f};
// The edges of the lower body are cut back this much, so it reads as pressed
// metal rather than a crate.
constexpr float kShoulder = 0.1f;
constexpr float kSill = 0.08f;
// Stickers and lamps stand this far proud of the surface they sit on.
constexpr float kProud = 0.012f;

// A cross-section of the lower body across the car.
struct Station {
  float z;
  float bottom;
  float top;
  float half;  // half width
};

// The eight corners of a station's cross-section, from the bottom left round
// over the top to the bottom right.
std::array<glm::vec3, 8> outline(const Station& s) {
  const float w = s.half, cut = std::min(kShoulder, (s.top - s.bottom) * 0.4f);
  return {glm::vec3(-w + kSill, s.bottom, s.z), glm::vec3(-w, s.bottom + kSill, s.z), glm::vec3(-w, s.top - cut, s.z),
          glm::vec3(-w + cut, s.top, s.z),      glm::vec3(w - cut, s.top, s.z),      glm::vec3(w, s.top - cut, s.z),
          glm::vec3(w, s.bottom + kSill, s.z),  glm::vec3(w - kSill, s.bottom, s.z)};
}

// A flat quad facing away from `inside`.
void outwardQuad(MeshWriter& writer, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                 const glm::vec3& inside) {
  glm::vec3 normal = glm::cross(b - a, d - a);
  if (glm::length(normal) < 1e-8f) normal = glm::cross(c - b, d - b);
  if (glm::length(normal) < 1e-8f) return;
  normal = glm::normalize(normal);
  if (glm::dot(normal, (a + b + c + d) * 0.25f - inside) < 0.f) normal = -normal;
  writer.addQuad(a, b, c, d, normal);
}

void outwardTriangle(MeshWriter& writer, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                     const glm::vec3& inside) {
  glm::vec3 normal = glm::cross(b - a, c - a);
  if (glm::length(normal) < 1e-8f) return;
  normal = glm::normalize(normal);
  if (glm::dot(normal, (a + b + c) / 3.f - inside) < 0.f) normal = -normal;
  writer.addTriangle(a, b, c, normal);
}

// A panel on a quad's face, inset from its edges and lifted off it: a window in its frame, a lamp.
void inset(MeshWriter& writer, const glm::vec3 (&q)[4], float margin, const glm::vec3& inside) {
  const glm::vec3 centre = (q[0] + q[1] + q[2] + q[3]) * 0.25f;
  glm::vec3 normal = glm::normalize(glm::cross(q[1] - q[0], q[3] - q[0]));
  if (glm::dot(normal, centre - inside) < 0.f) normal = -normal;
  glm::vec3 p[4];
  for (int i = 0; i < 4; ++i) {
    const glm::vec3 towards = centre - q[i];
    const float length = glm::length(towards);
    p[i] = q[i] + (length > margin ? towards * (margin / length) : towards * 0.5f) + normal * kProud;
  }
  writer.addQuad(p[0], p[1], p[2], p[3], normal);
}

class CarBody {
 public:
  explicit CarBody(const CarShape& shape) : s_(shape) {
    half_ = shape.width * 0.5f;
    bottom_ = -shape.bodyHeight * 0.5f;
    belt_ = shape.bodyHeight * 0.5f;
  }

  std::shared_ptr<const Mesh> build() {
    lowerBody();
    if (s_.bed) bed();
    cabin();
    if (s_.spoiler > 0.f) spoiler();
    writer_.beginSubmesh();
    details();
    writer_.beginSubmesh();
    lamps();
    return writer_.finish();
  }

 private:
  float z(float along) const { return s_.length * (0.5f - along); }

  std::vector<Station> stations() const {
    const float front = z(0.f), back = z(1.f);
    const float noseTop = belt_ - s_.bonnetDrop, tailTop = belt_ - s_.tailDrop;
    return {
        {front, bottom_ + 0.1f, noseTop - 0.1f, half_ * s_.nose},
        {front - 0.18f, bottom_ + 0.02f, noseTop, half_ * (s_.nose + 1.f) * 0.5f},
        {z(s_.screenFoot * 0.5f), bottom_, (noseTop + belt_) * 0.5f + 0.02f, half_},
        {z(s_.screenFoot), bottom_, belt_, half_},
        {z(s_.rearFoot), bottom_, belt_, half_},
        {back + 0.16f, bottom_ + 0.02f, tailTop, half_ * 0.98f},
        {back, bottom_ + 0.08f, tailTop - 0.06f, half_ * 0.95f},
    };
  }

  void lowerBody() {
    const std::vector<Station> row = stations();
    for (size_t i = 0; i + 1 < row.size(); ++i) {
      const auto a = outline(row[i]), b = outline(row[i + 1]);
      const glm::vec3 inside(0.f, (row[i].bottom + row[i].top) * 0.5f, (row[i].z + row[i + 1].z) * 0.5f);
      for (size_t e = 0; e < 8; ++e) {
        const size_t f = (e + 1) % 8;
        outwardQuad(writer_, a[e], a[f], b[f], b[e], inside);
      }
    }
    for (const Station* end : {&row.front(), &row.back()}) {
      const auto corners = outline(*end);
      const glm::vec3 centre(0.f, (end->bottom + end->top) * 0.5f, end->z);
      const glm::vec3 inside = centre - glm::vec3(0.f, 0.f, end == &row.front() ? 1.f : -1.f);
      for (size_t e = 0; e < 8; ++e) outwardTriangle(writer_, centre, corners[e], corners[(e + 1) % 8], inside);
    }
  }

  // The load bed: low walls round a floor behind the cabin, open to the sky.
  void bed() {
    const float front = z(s_.rearFoot) - 0.05f, back = z(1.f) + 0.2f;
    const float wall = 0.08f, rise = 0.28f;
    for (float side : {-1.f, 1.f})
      writer_.addBox({side * (half_ - wall * 0.5f), belt_ + rise * 0.5f, (front + back) * 0.5f},
                     {wall, rise, front - back});
    writer_.addBox({0.f, belt_ + rise * 0.5f, back + wall * 0.5f}, {s_.width - 2.f * wall, rise, wall});
  }

  // The glasshouse's four corners on each side, front foot round to rear foot.
  struct Cabin {
    glm::vec3 foot[2], roof[2];  // [0] front, [1] back; x is the right-hand side, mirrored for the left
  };
  Cabin cabinShape() const {
    const float foot = half_ * 0.92f, roof = half_ * s_.roofWidth, top = belt_ + s_.cabinHeight;
    return {{{foot, belt_, z(s_.screenFoot)}, {foot, belt_, z(s_.rearFoot)}},
            {{roof, top, z(s_.roofFront)}, {roof, top, z(s_.roofBack)}}};
  }
  static glm::vec3 left(glm::vec3 p) { return {-p.x, p.y, p.z}; }

  void cabin() {
    const Cabin c = cabinShape();
    const glm::vec3 inside(0.f, belt_ + s_.cabinHeight * 0.3f, (c.foot[0].z + c.foot[1].z) * 0.5f);
    if (s_.openTop) {
      // Only the windscreen's frame stands up; the seats sit in a dark well.
      return;
    }
    // The roof and the pillars in paint; the glass goes over them, inset, in the details.
    outwardQuad(writer_, left(c.roof[0]), c.roof[0], c.roof[1], left(c.roof[1]), inside);
    outwardQuad(writer_, left(c.foot[0]), c.foot[0], c.roof[0], left(c.roof[0]), inside);
    outwardQuad(writer_, left(c.foot[1]), c.foot[1], c.roof[1], left(c.roof[1]), inside);
    for (float side : {-1.f, 1.f}) {
      auto at = [side](glm::vec3 p) { return glm::vec3(p.x * side, p.y, p.z); };
      outwardQuad(writer_, at(c.foot[0]), at(c.roof[0]), at(c.roof[1]), at(c.foot[1]), inside);
    }
  }

  void spoiler() {
    const float back = z(1.f) + 0.22f, top = belt_ - s_.tailDrop + s_.spoiler;
    for (float side : {-1.f, 1.f})
      writer_.addBox({side * half_ * 0.6f, top - s_.spoiler * 0.5f, back}, {0.08f, s_.spoiler, 0.12f});
    writer_.addBox({0.f, top + 0.03f, back - 0.05f}, {s_.width * 0.92f, 0.05f, 0.36f});
  }

  void details() {
    const Cabin c = cabinShape();
    const glm::vec3 inside(0.f, belt_ + s_.cabinHeight * 0.3f, (c.foot[0].z + c.foot[1].z) * 0.5f);
    writer_.setColor(s_.glass);
    if (s_.openTop) {
      // A raked windscreen on a thin frame, and a roll bar over the seats.
      const float top = belt_ + s_.cabinHeight * 0.55f;
      const glm::vec3 a(-half_ * 0.8f, belt_, c.foot[0].z), b(half_ * 0.8f, belt_, c.foot[0].z);
      const glm::vec3 d(-half_ * 0.72f, top, c.foot[0].z - 0.28f), e(half_ * 0.72f, top, c.foot[0].z - 0.28f);
      outwardQuad(writer_, a, b, e, d, inside);
      writer_.setColor(s_.trim);
      const float bar = z((s_.roofBack + s_.rearFoot) * 0.5f);
      for (float side : {-1.f, 1.f})
        writer_.addBox({side * half_ * 0.5f, belt_ + s_.cabinHeight * 0.3f, bar}, {0.07f, s_.cabinHeight * 0.6f, 0.07f});
      writer_.addBox({0.f, belt_ + s_.cabinHeight * 0.6f, bar}, {half_ + 0.07f, 0.07f, 0.07f});
      writer_.setColor({0.12f, 0.1f, 0.1f, 1.f});
      writer_.addBox({0.f, belt_ + 0.01f, (c.foot[0].z + c.foot[1].z) * 0.5f - 0.1f},
                     {s_.width * 0.78f, 0.02f, std::abs(c.foot[0].z - c.foot[1].z) * 0.7f});
    } else {
      const glm::vec3 screen[4] = {left(c.foot[0]), c.foot[0], c.roof[0], left(c.roof[0])};
      const glm::vec3 rear[4] = {left(c.foot[1]), c.foot[1], c.roof[1], left(c.roof[1])};
      inset(writer_, screen, 0.06f, inside);
      inset(writer_, rear, 0.07f, inside);
      for (float side : {-1.f, 1.f}) {
        auto at = [side](glm::vec3 p) { return glm::vec3(p.x * side, p.y, p.z); };
        // Two side windows, either side of the middle pillar.
        const glm::vec3 midFoot = (c.foot[0] + c.foot[1]) * 0.5f, midRoof = (c.roof[0] + c.roof[1]) * 0.5f;
        const glm::vec3 front[4] = {at(c.foot[0]), at(c.roof[0]), at(midRoof), at(midFoot)};
        const glm::vec3 back[4] = {at(midFoot), at(midRoof), at(c.roof[1]), at(c.foot[1])};
        inset(writer_, front, 0.06f, inside);
        inset(writer_, back, 0.06f, inside);
      }
    }

    // Bumpers, a grille, sills and mirrors in trim.
    writer_.setColor(s_.trim);
    const float front = z(0.f), back = z(1.f);
    writer_.addBox({0.f, bottom_ + 0.12f, front + 0.03f}, {s_.width * s_.nose * 0.98f, 0.16f, 0.14f});
    writer_.addBox({0.f, bottom_ + 0.14f, back - 0.03f}, {s_.width * 0.94f, 0.16f, 0.14f});
    writer_.addBox({0.f, belt_ - s_.bonnetDrop - 0.22f, front + kProud}, {s_.width * s_.nose * 0.4f, 0.12f, 0.04f});
    for (float side : {-1.f, 1.f}) {
      writer_.addBox({side * (half_ + 0.005f), bottom_ + 0.05f, (z(0.2f) + z(0.8f)) * 0.5f},
                     {0.05f, 0.1f, std::abs(z(0.2f) - z(0.8f))});
      if (!s_.openTop)
        writer_.addBox({side * (half_ + 0.06f), belt_ + 0.06f, z(s_.screenFoot) - 0.08f}, {0.12f, 0.08f, 0.14f});
    }
    arches();
  }

  // Dark wells in the flanks over the wheels, as deep as the body lets them be.
  void arches() {
    const float radius = s_.wheelRadius * 1.22f;
    for (float axle : {s_.frontAxle, s_.rearAxle})
      for (float side : {-1.f, 1.f}) {
        const float x = side * (half_ + (s_.flaredArches ? 0.07f : kProud));
        std::vector<glm::vec3> arc;
        constexpr int kSteps = 14;
        for (int i = 0; i <= kSteps; ++i) {
          const float a = glm::pi<float>() * static_cast<float>(i) / kSteps;
          const float y = std::max(s_.axleHeight + radius * std::sin(a), bottom_);
          arc.emplace_back(x, y, axle + radius * std::cos(a));
        }
        const glm::vec3 centre(x, bottom_, axle);
        const glm::vec3 inside(0.f, bottom_, axle);
        writer_.setColor(kArch);
        for (int i = 0; i < kSteps; ++i) outwardTriangle(writer_, centre, arc[i], arc[i + 1], inside);
        if (!s_.flaredArches) continue;
        // The flare: a band of paint round the well, standing out of the flank.
        writer_.setColor(s_.trim);
        const float flank = side * half_;
        for (int i = 0; i < kSteps; ++i) {
          const glm::vec3 outer0 = arc[i] + glm::normalize(arc[i] - centre) * 0.1f;
          const glm::vec3 outer1 = arc[i + 1] + glm::normalize(arc[i + 1] - centre) * 0.1f;
          outwardQuad(writer_, arc[i], arc[i + 1], glm::vec3(flank, outer1.y, outer1.z),
                      glm::vec3(flank, outer0.y, outer0.z), inside);
        }
      }
  }

  void lamps() {
    const float front = z(0.f), back = z(1.f);
    const float noseTop = belt_ - s_.bonnetDrop, tailTop = belt_ - s_.tailDrop;
    for (float side : {-1.f, 1.f}) {
      writer_.setColor(kHeadlamp);
      writer_.addBox({side * half_ * s_.nose * 0.66f, noseTop - 0.15f, front + kProud}, {half_ * 0.42f, 0.1f, 0.03f});
      writer_.setColor(kIndicator);
      writer_.addBox({side * half_ * s_.nose * 0.92f, noseTop - 0.15f, front - 0.02f}, {0.06f, 0.08f, 0.06f});
      writer_.setColor(kTaillamp);
      writer_.addBox({side * half_ * 0.7f, tailTop - 0.16f, back - kProud}, {half_ * 0.45f, 0.1f, 0.03f});
    }
    writer_.setColor(kWhite);
  }

  const CarShape& s_;
  float half_, bottom_, belt_;
  MeshWriter writer_;
};

// A flat ring of `sides` round the axle (local Y), facing `facing` along it.
void disc(MeshWriter& writer, float y, float inner, float outer, int sides, float facing) {
  for (int i = 0; i < sides; ++i) {
    const float a0 = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(sides);
    const float a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / static_cast<float>(sides);
    const glm::vec3 d0(std::cos(a0), 0.f, std::sin(a0)), d1(std::cos(a1), 0.f, std::sin(a1));
    const glm::vec3 normal(0.f, facing, 0.f);
    if (inner <= 0.f)
      writer.addTriangle(glm::vec3(0.f, y, 0.f), d0 * outer + glm::vec3(0.f, y, 0.f),
                         d1 * outer + glm::vec3(0.f, y, 0.f), normal);
    else
      writer.addQuad(d0 * inner + glm::vec3(0.f, y, 0.f), d1 * inner + glm::vec3(0.f, y, 0.f),
                     d1 * outer + glm::vec3(0.f, y, 0.f), d0 * outer + glm::vec3(0.f, y, 0.f), normal);
  }
}

// A wheel, axle along X: a tyre with a bright rim and spokes on both faces,
// so its turning shows whichever side the camera sees. Flat faces rather
// than solid parts: a car has four, and every view draws them.
std::shared_ptr<const Mesh> wheelMesh(const CarShape& shape) {
  MeshWriter writer;
  const float r = shape.wheelRadius, w = shape.wheelWidth;
  constexpr int kSides = 14;
  const glm::quat axleAlongX = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 0, 1));
  writer.setPlacement(glm::vec3(0.f), axleAlongX);
  writer.setColor(kTyre);
  writer.addCylinder(glm::vec3(0.f), r, w, kSides);
  for (float face : {-1.f, 1.f}) {
    const float y = face * (w * 0.5f + 0.004f);
    writer.setColor(shape.rim * 0.5f + glm::vec4(0.f, 0.f, 0.f, 0.5f));
    disc(writer, y, 0.f, r * 0.66f, kSides, face);
    writer.setColor(shape.rim);
    disc(writer, y + face * 0.004f, 0.f, r * 0.17f, 8, face);
    for (int spoke = 0; spoke < shape.rimSpokes; ++spoke) {
      const float a = glm::two_pi<float>() * static_cast<float>(spoke) / static_cast<float>(shape.rimSpokes);
      const glm::vec3 along(std::cos(a), 0.f, std::sin(a)), across(-along.z, 0.f, along.x);
      const glm::vec3 lift(0.f, y + face * 0.006f, 0.f);
      const float half = 0.035f;
      writer.addQuad(lift + across * half + along * (r * 0.1f), lift - across * half + along * (r * 0.1f),
                     lift - across * half + along * (r * 0.64f), lift + across * half + along * (r * 0.64f),
                     glm::vec3(0.f, face, 0.f));
    }
  }
  return writer.finish();
}

}  // namespace

CarMeshes MeshBuilder::car(const CarShape& shape) {
  CarMeshes car;
  car.chassisHalfExtents = glm::vec3(shape.width, shape.bodyHeight, shape.length) * 0.5f;
  car.body = CarBody(shape).build();
  car.wheel = wheelMesh(shape);
  const float x = shape.wheelHalfTrack, y = shape.axleHeight;
  car.wheelCentres = {glm::vec3(-x, y, shape.frontAxle), glm::vec3(x, y, shape.frontAxle),
                      glm::vec3(-x, y, shape.rearAxle), glm::vec3(x, y, shape.rearAxle)};
  return car;
}

}  // namespace render

/*
 * Checks the dots that MiniMap draws for tracked objects: where they sit on the map image, which
 * of them shows a heading, and when they hide or disappear. Tests move or switch scene objects,
 * step the world so that the map updates its markers, then read the marker's UI objects. Image
 * coordinates run right and down from the top-left corner, so world north, +z, means a smaller y.
 */
#include "platform/minimap/MapMarker.h"

#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/platform/minimap/MapWorld.h"

namespace {

using testing_support::MapWorld;

constexpr glm::vec4 kPlayerColour{1.f, 0.9f, 0.1f, 1.f};
constexpr glm::vec4 kOpponentColour{0.9f, 0.1f, 0.1f, 1.f};

// Where a marker's dot sits on the map image: 0..1 from its top-left corner.
glm::vec2 spot(const minimap::MapMarker& marker) {
  // The dot is placed by its anchor, a fraction of its parent's size, so the result does not
  // depend on how large the map is drawn.
  return marker.dot()->getComponent<ui::RectTransform>()->anchorMin();
}

engine::SceneObject& pointerOf(const minimap::MapMarker& marker) { return *marker.dot()->findChild("Heading"); }

// The order of the track calls fixes the indices: the player is marker 0 and the opponent 1. The
// accessors look the marker up on each call because the list can change, and opponentMarker needs
// both objects to be still tracked.
struct TrackedWorld : MapWorld {
  TrackedWorld() {
    map->track(*player, kPlayerColour);
    map->track(*opponent, kOpponentColour);
  }
  const minimap::MapMarker& playerMarker() const { return map->markers()[0]; }
  const minimap::MapMarker& opponentMarker() const { return map->markers()[1]; }
};

TEST(MapMarker, DotsLandOnTheSideOfTheMapWhereTheirObjectIs) {
  TrackedWorld world;
  world.player->transform().setPosition({100.f, 0.f, 100.f});
  // At the starting height, 30 units move a dot by about 0.2 of the image: east gives x = 0.5 +
  // 0.2 = 0.7, north gives y = 0.5 - 0.2 = 0.3. An object far outside the view is held at the
  // edge.
  const struct {
    const char* where;
    glm::vec3 offset;
    glm::vec2 expected;  // rough place on the image
  } cases[] = {
      {"to the east", {30.f, 0.f, 0.f}, {0.7f, 0.5f}},
      {"to the west", {-30.f, 0.f, 0.f}, {0.3f, 0.5f}},
      {"to the north", {0.f, 0.f, 30.f}, {0.5f, 0.3f}},
      {"to the south", {0.f, 0.f, -30.f}, {0.5f, 0.7f}},
      {"far to the north-east", {5000.f, 0.f, 5000.f}, {1.f, 0.f}},
  };
  for (const auto& c : cases) {
    // Offsets are taken from the player at (100, 0, 100), so a dot placed relative to the world's
    // origin would fail.
    world.opponent->transform().setPosition(world.player->transform().position() + c.offset);
    world.step();
    const glm::vec2 at = spot(world.opponentMarker());
    EXPECT_NEAR(at.x, c.expected.x, 0.1f) << c.where;
    EXPECT_NEAR(at.y, c.expected.y, 0.1f) << c.where;
    EXPECT_TRUE(world.opponentMarker().dot()->activeSelf()) << c.where;
  }
  EXPECT_EQ(spot(world.playerMarker()), glm::vec2(0.5f)) << "the target is under the camera";
  // Held at the corner, the whole dot stays on the map.
  const ui::Rect image = world.hud.map->object().getComponent<ui::RectTransform>()->resolve({{0.f, 0.f}, {100.f, 100.f}});
  // The far north-east case ran last, so the opponent's dot is still in the top-right corner,
  // where it could stick out to the right or at the top.
  const ui::Rect dot = world.opponentMarker().dot()->getComponent<ui::RectTransform>()->resolve(image);
  EXPECT_LE(dot.max().x, image.max().x);
  EXPECT_GE(dot.min.y, image.min.y);

  // Zooming out brings the same opponent nearer the middle.
  world.opponent->transform().setPosition({130.f, 0.f, 100.f});
  // 30 units east of the player again, so the dot is off centre but inside the view and free to
  // move when the zoom changes.
  world.step();
  const float eastAtStart = spot(world.opponentMarker()).x;
  world.map->zoomOut();
  world.step();
  EXPECT_LT(spot(world.opponentMarker()).x, eastAtStart);
  EXPECT_GT(spot(world.opponentMarker()).x, 0.5f);
}

TEST(MapMarker, OnlyTheTargetsDotPointsTheWayItHeads) {
  TrackedWorld world;
  world.opponent->transform().setPosition({0.f, 0.f, 20.f});
  // Yaw 0 faces north, which is up on the image and so (0, -1); 90 faces east, (1, 0).
  const struct {
    float yaw;
    glm::vec2 expected;  // on the image: x right, y down
  } headings[] = {{0.f, {0.f, -1.f}}, {90.f, {1.f, 0.f}}, {180.f, {0.f, 1.f}}, {270.f, {-1.f, 0.f}}};
  for (const auto& h : headings) {
    world.player->transform().setEulerAngles({0.f, h.yaw, 0.f});
    world.step();
    engine::SceneObject& pointer = pointerOf(world.playerMarker());
    ASSERT_TRUE(pointer.activeSelf()) << h.yaw;
    const glm::vec2 offset = pointer.getComponent<ui::RectTransform>()->position();
    // Both vectors have length 1, so their dot product is the cosine of the angle between them;
    // above 0.999 means within about 2.6 degrees. The distance from the dot's middle does not
    // matter.
    EXPECT_GT(glm::dot(glm::normalize(offset), h.expected), 0.999f) << "heading " << h.yaw;
  }
  EXPECT_FALSE(pointerOf(world.opponentMarker()).activeSelf());

  world.map->setTarget(world.opponent);
  world.step();
  EXPECT_TRUE(pointerOf(world.opponentMarker()).activeSelf()) << "the pointer goes with the target";
  EXPECT_FALSE(pointerOf(world.playerMarker()).activeSelf());
}

TEST(MapMarker, DotsHideForSwitchedOffObjectsAndGoWithDestroyedOnes) {
  TrackedWorld world;
  world.step();
  world.opponent->setActive(false);
  world.step();
  EXPECT_FALSE(world.opponentMarker().dot()->activeSelf());
  world.opponent->setActive(true);
  world.step();
  EXPECT_TRUE(world.opponentMarker().dot()->activeSelf());

  // Above the camera a view straight down cannot show it.
  world.opponent->transform().setPosition({0.f, world.map->cameraHeight() + 10.f, 0.f});
  world.step();
  EXPECT_FALSE(world.opponentMarker().dot()->activeSelf());

  // A weak handle can still be asked after the object is gone, which shows that the dot was
  // destroyed and not merely hidden.
  engine::Weak<engine::SceneObject> dot(world.opponentMarker().dot());
  world.engine.destroy(*world.opponent);
  world.step(2);
  ASSERT_EQ(world.map->markers().size(), 1u);
  // With the opponent's marker removed, the player's is the one left.
  EXPECT_EQ(world.map->markers()[0].tracked(), world.player);
  EXPECT_TRUE(dot.expired());

  world.engine.destroy(*world.player);
  world.step(2);
  EXPECT_TRUE(world.map->markers().empty()) << "the target's own dot goes too, and nothing breaks";
}

TEST(MapMarker, TrackingAgainRecoloursAndDotsFollowANewDisplay) {
  TrackedWorld world;
  // Tracking a known object updates its marker instead of adding a second one, and the new colour
  // has to reach the heading pointer as well as the dot.
  world.map->track(*world.opponent, {0.f, 0.f, 1.f, 1.f});
  ASSERT_EQ(world.map->markers().size(), 2u);
  EXPECT_EQ(world.opponentMarker().dot()->getComponent<ui::Image>()->color(), glm::vec4(0.f, 0.f, 1.f, 1.f));
  EXPECT_EQ(pointerOf(world.opponentMarker()).getComponent<ui::Image>()->color(), glm::vec4(0.f, 0.f, 1.f, 1.f));

  // A second HUD for the same map takes over the display: existing dots move under its image, and
  // the first image is left without children.
  const minimap::MiniMapHud second = minimap::buildMiniMapHud(*world.hudRoot, *world.map);
  EXPECT_EQ(world.opponentMarker().dot()->parent(), &second.map->object());
  EXPECT_EQ(world.hud.map->object().childCount(), 0u);
}

}  // namespace

/*
 * Checks three animated props by running a known number of frames and comparing the result with
 * worked-out values. The cylinder turns with scaled game time, while the hammer turns a fixed
 * amount per frame whatever the clock does. Both start tilted, and the turn is measured in the
 * prop's own frame. The last test follows a material's colour and the log frame by frame through
 * one whole sweep.
 */
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "RaceScene.h"
#include "platform/engine/Log.h"
#include "platform/render/Material.h"
#include "race/CylinderRotation.h"
#include "race/HammerHurdle.h"
#include "race/TextureChanging.h"

namespace race_test {
namespace {

// Props are tilted at the start, so turning about their own axis differs from the world's.
const glm::quat kTilted =
    glm::angleAxis(glm::radians(90.f), glm::vec3(0, 0, 1)) * glm::angleAxis(glm::radians(40.f), glm::vec3(1, 0, 0));

template <typename Prop>
engine::SceneObject& tiltedProp(engine::Scene& scene) {
  engine::SceneObject& prop = scene.createObject("Prop");
  prop.transform().setRotation(kTilted);
  prop.addComponent<Prop>();
  return prop;
}

class CylinderRotationTest : public RaceScene {
 protected:
  // The turn after one second of real time at 60 frames a second.
  glm::quat turnAfterOneSecond(float timeScale) {
    engine::SceneObject* prop = nullptr;
    build([&](engine::Scene& s) { prop = &tiltedProp<CylinderRotation>(s); });
    engine.time().setTimeScale(timeScale);
    // Sixty frames of 1/60 s pass one real second; game time passes that second times the scale.
    frames(60, 1.0 / 60.0);
    return prop->transform().rotation();
  }
};

TEST_F(CylinderRotationTest, TurnsOneAndAHalfDegreesAboutItsOwnYInOneSecond) {
  const glm::quat now = turnAfterOneSecond(1.f);
  EXPECT_NEAR(turnDegrees(kTilted, now), 1.5f, 0.01f);
  // The dot product is signed, so a turn of the right size in the wrong direction fails as well.
  EXPECT_GT(glm::dot(turnAxis(kTilted, now), glm::vec3(0, 1, 0)), 0.999f);
}

TEST_F(CylinderRotationTest, AlmostStopsWhileThePauseSlowsGameTime) {
  // A scale of 0.001 leaves about 0.0015 degrees of the usual 1.5, well under the limit.
  EXPECT_LT(turnDegrees(kTilted, turnAfterOneSecond(0.001f)), 0.005f);
}

struct HammerCase {
  const char* label;
  double frameSeconds;
  float timeScale;
};

class HammerHurdleTest : public RaceScene, public ::testing::WithParamInterface<HammerCase> {};

TEST_P(HammerHurdleTest, TurnsFiveDegreesAboutItsOwnZEveryFrame) {
  const HammerCase& c = GetParam();
  engine::SceneObject* prop = nullptr;
  build([&](engine::Scene& s) { prop = &tiltedProp<HammerHurdle>(s); });
  engine.time().setTimeScale(c.timeScale);
  frames(3, c.frameSeconds);
  const glm::quat now = prop->transform().rotation();
  // Three frames of 5 degrees give 15 in each case, even with the time scale at 0, because neither
  // frame length nor scale enters the turn.
  EXPECT_NEAR(turnDegrees(kTilted, now), 15.f, 1e-3f);
  EXPECT_GT(glm::dot(turnAxis(kTilted, now), glm::vec3(0, 0, 1)), 0.9999f);
}

INSTANTIATE_TEST_SUITE_P(Race, HammerHurdleTest,
                         ::testing::Values(HammerCase{"SixtyFramesASecond", 1.0 / 60.0, 1.f},
                                           HammerCase{"TenFramesASecond", 0.1, 1.f},
                                           HammerCase{"Paused", 1.0 / 60.0, 0.001f},
                                           HammerCase{"Stopped", 1.0 / 60.0, 0.f}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(RaceScene, TextureChangingSweepsTheColourOnceAndLogsEachFrame) {
  auto material = std::make_shared<render::Material>();
  build([&](engine::Scene& s) { s.createObject("Sign").addComponent<TextureChanging>().MatOfObj = material; });
  engine::LogCapture log;
  std::vector<glm::vec4> colours{glm::vec4(0.f)};  // index = frame; frame 0 is before the first
  std::vector<std::vector<std::string>> lines{{}};
  for (int frame = 1; frame <= 160; ++frame) {
    // The log keeps growing, so its length before the frame marks where this frame's own lines
    // begin.
    const size_t before = log.lines().size();
    frames(1, 1.0 / 60.0);
    colours.push_back(material->color());
    lines.emplace_back(log.lines().begin() + before, log.lines().end());
  }

  // Channels move 5 a frame, so a full sweep takes 51 frames: blue rises in 1 to 51, red falls in
  // 52 to 102, green rises in 103 to 153. Frame 160 shows that the colour then stays put. Whole
  // numbers this small are exact as floats, so plain equality works.
  const std::map<int, glm::vec4> expected{{1, {255, 0, 5, 255}},    {51, {255, 0, 255, 255}}, {52, {250, 0, 255, 255}},
                                          {102, {0, 0, 255, 255}},  {103, {0, 5, 255, 255}},  {153, {0, 255, 255, 255}},
                                          {160, {0, 255, 255, 255}}};
  for (const auto& [frame, colour] : expected) EXPECT_EQ(colours[frame], colour) << "frame " << frame;

  for (int frame = 1; frame <= 160; ++frame) {
    // The red value logged is the one from before the frame's change: frame 1 logs 0 although red
    // ends that frame at 255, and frame 53 logs 250. Frames 52 to 102 log the number alone.
    std::vector<std::string> want{std::to_string(static_cast<int>(colours[frame - 1].r))};
    if (frame <= 51) want.push_back("First");
    if (frame >= 103 && frame <= 153) want.push_back("3rd");
    EXPECT_EQ(lines[frame], want) << "frame " << frame;
  }
}

}  // namespace
}  // namespace race_test

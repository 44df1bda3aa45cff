/*
 * Checks the list of draw items that the UI system builds from canvases, images and text. Each
 * test builds a small scene in a UiWorld, asks its ui for a list at a given screen size, and
 * unpacks items with std::get, which throws if an item is of another kind. A list shows the scene
 * as it stood when collected, so a test that changes a component collects again before it looks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <variant>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiWorld.h"

namespace {

using testing_support::UiWorld;

class DrawListTest : public ::testing::Test {
 protected:
  // A screen of 1280x720 gives one pixel per layout unit, so tests using this helper can compare
  // rectangles with the numbers they passed in.
  ui::DrawList collect() const { return world_.ui.collectDrawList(1280, 720); }

  UiWorld world_;
};

TEST_F(DrawListTest, CanvasesAndItemsComeInDrawingOrder) {
  // Popup is created first but has the higher order, 3 against 0, so a list in creation order
  // would fail the checks on the canvas names.
  engine::SceneObject& top = world_.canvas("Popup", 3);
  engine::SceneObject& hud = world_.canvas("HUD", 0);
  engine::SceneObject& panel = world_.element(hud, "Panel", {10.f, 10.f}, {300.f, 200.f});
  panel.addComponent<ui::Image>().setColor({0.f, 0.f, 0.f, 0.5f});
  auto& title = world_.element(panel, "Title", {0.f, 0.f}, {300.f, 50.f}).addComponent<ui::Text>();
  title.setText("Pause");
  title.setColor({1.f, 1.f, 0.f, 1.f});
  title.setOutline({0.f, 0.f, 0.f, 1.f}, 2.f);
  // Two images must leave no item: this one is fully transparent, and Off below belongs to an
  // inactive object. The count of two items further down covers both.
  world_.element(hud, "Invisible", {0.f, 0.f}, {50.f, 50.f}).addComponent<ui::Image>().setColor(glm::vec4(0.f));
  world_.element(top, "Sheet", {0.f, 0.f}, {100.f, 100.f}).addComponent<ui::Image>();
  world_.element(hud, "Off", {0.f, 0.f}, {50.f, 50.f}).addComponent<ui::Image>().object().setActive(false);

  const ui::DrawList list = collect();
  EXPECT_EQ(list.atlas, &UiWorld::font().atlas());
  ASSERT_EQ(list.canvases.size(), 2u);
  EXPECT_EQ(list.canvases[0].name, "HUD");
  EXPECT_EQ(list.canvases[1].name, "Popup");
  const auto& items = list.canvases[0].items;
  ASSERT_EQ(items.size(), 2u) << "panel, the title with its outline";
  const auto& rect = std::get<ui::RectItem>(items[0]);
  EXPECT_EQ(rect.rect, (ui::Rect{{10.f, 10.f}, {300.f, 200.f}}));
  EXPECT_EQ(rect.color, glm::vec4(0.f, 0.f, 0.f, 0.5f));
  const auto& text = std::get<ui::GlyphRun>(items[1]);
  EXPECT_EQ(text.color, glm::vec4(1.f, 1.f, 0.f, 1.f));
  EXPECT_EQ(text.outlineColor, glm::vec4(0.f, 0.f, 0.f, 1.f));
  EXPECT_FLOAT_EQ(text.outline, 2.f) << "the reference screen's pixels are the screen's";
  ASSERT_EQ(text.quads.size(), 5u);
  for (const ui::GlyphQuad& q : text.quads) {
    EXPECT_TRUE(ui::Rect({{10.f, 10.f}, {300.f, 50.f}}).contains(q.rect.min)) << "a glyph left its text's rectangle";
    EXPECT_EQ(q.rect.min, glm::round(q.rect.min)) << "glyphs start on whole pixels";
  }
}

TEST_F(DrawListTest, ScalesToTheScreenItIsCollectedFor) {
  engine::SceneObject& hud = world_.canvas("HUD");
  // 1920/1280 and 1080/720 are both 1.5, so position 100 becomes 150 and the size 200 by 40
  // becomes 300 by 60.
  auto& panel = world_.element(hud, "Panel", {100.f, 100.f}, {200.f, 40.f}).addComponent<ui::Image>();
  // Scaled, the radius would be 45; half of the shorter side, 60, is 30, which is the value
  // expected.
  panel.setCornerRadius(30.f);
  panel.setTexture(7);

  const ui::DrawList list = world_.ui.collectDrawList(1920, 1080);
  EXPECT_EQ(list.screenSize, glm::vec2(1920.f, 1080.f));
  const auto& item = std::get<ui::RectItem>(list.canvases.at(0).items.at(0));
  EXPECT_EQ(item.rect, (ui::Rect{{150.f, 150.f}, {300.f, 60.f}}));
  EXPECT_FLOAT_EQ(item.cornerRadius, 30.f) << "the radius is capped at half the shorter side";
  EXPECT_EQ(item.texture, 7u);
}

TEST_F(DrawListTest, ControlsTintTheGraphicsOfTheirOwnObjectByState) {
  engine::SceneObject& hud = world_.canvas("HUD");
  engine::SceneObject& object = world_.element(hud, "Nos", {0.f, 0.f}, {100.f, 100.f});
  object.addComponent<ui::Image>().setColor({1.f, 0.5f, 0.f, 1.f});
  auto& nos = object.addComponent<ui::HoldButton>();
  const ui::SelectableColors colors = nos.colors();
  // Collects anew on each call, since a list already collected would keep the tint of the earlier
  // state.
  auto drawn = [&] { return std::get<ui::RectItem>(collect().canvases[0].items[0]).color; };

  EXPECT_EQ(drawn(), glm::vec4(1.f, 0.5f, 0.f, 1.f) * colors.normal);
  nos.setPressed(true);
  EXPECT_EQ(drawn(), glm::vec4(1.f, 0.5f, 0.f, 1.f) * colors.pressed);
  // The press set above has not been withdrawn by the test, yet the disabled colour is the one
  // expected.
  nos.setInteractable(false);
  EXPECT_EQ(drawn(), glm::vec4(1.f, 0.5f, 0.f, 1.f) * colors.disabled);
}

TEST(ImageTest, FillAmountStaysBetweenZeroAndOne) {
  UiWorld world;
  auto& bar = world.canvas("HUD").createChild("NosBar").addComponent<ui::Image>();
  bar.setFillMethod(ui::FillMethod::Horizontal);
  const float inf = std::numeric_limits<float>::infinity();
  // NaN is the case std::clamp would let through, because its comparisons are false; here it must
  // end as 0. The infinities go to the nearer end.
  const std::vector<std::pair<float, float>> cases = {{0.5f, 0.5f}, {0.f, 0.f}, {1.f, 1.f},  {-0.2f, 0.f},
                                                      {1.7f, 1.f},  {inf, 1.f}, {-inf, 0.f}, {std::nanf(""), 0.f}};
  for (const auto& [given, kept] : cases) {
    bar.setFillAmount(given);
    EXPECT_EQ(bar.fillAmount(), kept) << given;
  }
  // 0.25 is exact in binary, so the comparisons with the JSON value and the list item need no
  // tolerance. The whole entry is compared, so an extra key would fail too.
  bar.setFillAmount(0.25f);
  nlohmann::json entry;
  bar.describe(entry);
  EXPECT_EQ(entry, (nlohmann::json{{"fill", 0.25f}}));
  const ui::DrawList list = world.ui.collectDrawList(1280, 720);
  const auto& item = std::get<ui::RectItem>(list.canvases.at(0).items.at(0));
  EXPECT_EQ(item.fill, ui::FillMethod::Horizontal);
  EXPECT_EQ(item.fillAmount, 0.25f);
}

TEST_F(DrawListTest, ACanvasGroupHidesOrFadesItsPartWithoutSwitchingAnythingOff) {
  engine::SceneObject& hud = world_.canvas("HUD");
  engine::SceneObject& pads = world_.element(hud, "Pads", {0.f, 0.f}, {400.f, 400.f});
  auto& group = pads.addComponent<ui::CanvasGroup>();
  engine::SceneObject& pad = world_.element(pads, "Pad", {100.f, 100.f}, {100.f, 100.f});
  pad.addComponent<ui::Image>().setColor({1.f, 1.f, 1.f, 0.8f});
  auto& button = pad.addComponent<ui::HoldButton>();

  // The image's alpha of 0.8 times the group's 0.5 gives 0.4, though the group sits on the parent.
  group.setAlpha(0.5f);
  EXPECT_FLOAT_EQ(std::get<ui::RectItem>(collect().canvases[0].items.at(0)).color.a, 0.4f);

  group.setShown(false);
  EXPECT_TRUE(collect().canvases[0].items.empty()) << "nothing of it is drawn";
  world_.tap({150.f, 150.f});
  EXPECT_FALSE(button.pressed()) << "nor hit";
  EXPECT_TRUE(button.isActiveAndEnabled()) << "yet the control is still on";
  button.setPressed(true);
  EXPECT_TRUE(button.pressed()) << "and keeps the state code gives it";

  // The group is shown again but still holds alpha 0.5. Getting 0.8 back therefore shows that
  // disabling the component drops its fade.
  group.setShown(true);
  group.setEnabled(false);
  EXPECT_FLOAT_EQ(std::get<ui::RectItem>(collect().canvases[0].items.at(0)).color.a, 0.8f) << "a disabled group does nothing";
}

}  // namespace

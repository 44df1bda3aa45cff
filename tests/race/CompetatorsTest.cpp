/*
 * Tests the readout on the player's car that shows two opponents' names and how far each is ahead
 * or behind on the way to the finish. The race() helper builds the scene, runs the first frame so
 * the readout fills itself, and leaves pointers in `made` for the helpers that read labels and
 * markers. Most cases put the cars on one line through the finish, so a gap is a plain subtraction
 * of x values. Further tests cover the random name draw, the refresh times, switching the readout
 * off, and scenes with parts missing.
 */
#include <string>
#include <vector>

#include "RaceScene.h"
#include "platform/engine/Log.h"
#include "platform/ui/Text.h"
#include "race/Competators.h"

namespace race_test {
namespace {

// Cars on a line through the finish point at the origin: a car's distance to the finish is its x.
constexpr float kPlayerDistance = 100.f;

// The label becomes the parent's next child. Call order therefore fixes the child index, which the
// readout and these helpers depend on.
ui::Text& addText(engine::SceneObject& parent, const std::string& name, const std::string& content = "") {
  auto& text = parent.createChild(name).addComponent<ui::Text>();
  text.setText(content);
  return text;
}

// The layout the readout reads: the label holder is the car's child 0.
engine::SceneObject& opponent(engine::Scene& s, const std::string& name, float distance,
                              const std::string& label = "Rival") {
  engine::SceneObject& car = s.createObject(name);
  car.setTag("Enemy");
  car.transform().setPosition({distance, 0.f, 0.f});
  addText(car.createChild("Labels"), "NameLabel", label);
  return car;
}

// The order of children is the contract here: the holder is the car's child 0, and inside it the
// name label is 0, the backdrop 1 and the two gap labels 2 and 3. On a gap label the leads marker
// is child 0 and the trails marker child 1.
engine::SceneObject& player(engine::Scene& s) {
  engine::SceneObject& car = s.createObject("Car");
  car.setTag("Player");
  car.transform().setPosition({kPlayerDistance, 0.f, 0.f});
  engine::SceneObject& holder = car.createChild("Labels");
  addText(holder, "NameLabel", "You");
  // Takes up index 1; without it both gap labels would move down and gapObject would fetch the
  // wrong ones.
  holder.createChild("GapBackdrop");
  for (const char* gap : {"GapLabel1", "GapLabel2"}) {
    ui::Text& label = addText(holder, gap);
    label.object().createChild("LeadsMarker");
    label.object().createChild("TrailsMarker");
  }
  return car;
}

struct Race {
  Competators* readout = nullptr;
  engine::SceneObject* player = nullptr;
  std::vector<engine::SceneObject*> opponents;
};

class CompetatorsTest : public RaceScene {
 protected:
  // A finish point, the player's car, the opponents as given and the readout with these names.
  void race(std::vector<std::string> names, const std::vector<std::pair<std::string, float>>& opponents,
            bool withFinish = true) {
    // Opponents are created in the order given, and the tests count on slot 0 showing the first
    // and slot 1 the second.
    build([&](engine::Scene& s) {
      if (withFinish) s.createObject("Finishing_Point");
      made.player = &player(s);
      for (const auto& [name, distance] : opponents) made.opponents.push_back(&opponent(s, name, distance));
      made.readout = &s.createObject("GamePlayController").addComponent<Competators>();
      made.readout->Allnames = std::move(names);
    });
    // The names are in place before this first frame, in which the readout draws from them and
    // fills the labels.
    frames(1);
  }
  engine::SceneObject& gapObject(size_t slot) { return *made.player->child(0)->child(2 + slot); }
  std::string gapText(size_t slot) { return gapObject(slot).getComponent<ui::Text>()->text(); }
  // Which marker shows: 0 while that opponent leads, 1 otherwise; -1 when not exactly one does.
  int marker(size_t slot) {
    const bool leads = gapObject(slot).child(0)->activeSelf();
    const bool trails = gapObject(slot).child(1)->activeSelf();
    // Equal states mean both markers or neither are showing, which no case accepts.
    return leads == trails ? -1 : (leads ? 0 : 1);
  }
  std::string nameOn(size_t index) { return Competators::nameLabel(made.opponents[index])->text(); }
  void moveOpponent(size_t index, float distance) {
    made.opponents[index]->transform().setPosition({distance, 0.f, 0.f});
  }

  Race made;
};

// --- the gap labels ------------------------------------------------------------

struct GapCase {
  const char* label;
  float opponentNearer;  // how much nearer the finish than the player
  const char* shown;
  int marker;
};

class GapLabelTest : public CompetatorsTest, public ::testing::WithParamInterface<GapCase> {};

// The gap is the player's distance minus the opponent's, cut toward zero for display: 12.7 reads
// "12" and -3.2 reads "-3". The marker follows the uncut value, so 0.5 and -0.5 both read "0" but
// show different markers, and an exact tie counts as trailing.
TEST_P(GapLabelTest, ShowsTheOpponentsNameOverTheWholeDifferenceAndWhoLeads) {
  const GapCase& c = GetParam();
  const float distance = kPlayerDistance - c.opponentNearer;
  // Both opponents stand at the same distance, so both slots must show the same gap and marker.
  // Which names are drawn is left open, hence the comparison with nameOn(slot).
  race({"Apex Ada", "Nitro Nell", "Loop Lou"}, {{"1stEnemy(Clone)", distance}, {"3rdEnemy(Clone)", distance}});
  for (size_t slot = 0; slot < 2; ++slot) {
    EXPECT_EQ(gapText(slot), nameOn(slot) + "\n" + c.shown) << slot;
    EXPECT_EQ(marker(slot), c.marker) << slot;
  }
}

INSTANTIATE_TEST_SUITE_P(Race, GapLabelTest,
                         ::testing::Values(GapCase{"OpponentLeadsByTwelvePointSeven", 12.7f, "12", 0},
                                           GapCase{"PlayerLeadsByThreePointTwo", -3.2f, "-3", 1},
                                           GapCase{"HalfAUnitAheadReadsZeroAndLeads", 0.5f, "0", 0},
                                           GapCase{"HalfAUnitBehindReadsZeroAndTrails", -0.5f, "0", 1},
                                           GapCase{"LevelReadsZeroAndTrails", 0.f, "0", 1}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(CompetatorsTest, MeasuresInAStraightLineToTheFinishNotAlongTheTrack) {
  // The single name makes the draw certain, and the second opponent stands on the finish itself,
  // so its gap is the full 100.
  race({"Apex Ada"}, {{"1stEnemy(Clone)", 0.f}, {"2ndEnemy(Clone)", 0.f}});
  // Level with the player but off to the side: further from the finish in a straight line.
  made.opponents[0]->transform().setPosition({kPlayerDistance, 0.f, 30.f});
  // Called directly to recompute at once instead of waiting for the next timed refresh.
  made.readout->DistanceCal();
  // The first opponent is hypot(100, 30), about 104.4, from the finish, so the difference is about
  // -4.4 and reads "-4".
  EXPECT_FLOAT_EQ(made.readout->Difference1, kPlayerDistance - std::hypot(kPlayerDistance, 30.f));
  EXPECT_EQ(gapText(0), "Apex Ada\n-4");
  EXPECT_EQ(gapText(1), "Apex Ada\n100");
}

// --- the names ---------------------------------------------------------------------

struct NamesCase {
  const char* label;
  std::vector<std::string> names;
  std::vector<std::string> opponents;  // object names
  std::vector<std::string> labels;     // what each opponent's name label reads afterwards
};

class NamesTest : public CompetatorsTest, public ::testing::WithParamInterface<NamesCase> {};

// Object names decide who gets a drawn name: "1stEnemy(Clone)", "2ndEnemy(Clone)" and
// "3rdEnemy(Clone)" do. "4thEnemy(Clone)" and a name without "(Clone)" keep the label "Rival", and
// the gap label repeats whatever the car itself shows.
TEST_P(NamesTest, DrawnNamesGoOnTheNamedOpponentsAndIntoTheirGapLabels) {
  const NamesCase& c = GetParam();
  race(c.names, {{c.opponents[0], 50.f}, {c.opponents[1], 150.f}});
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(nameOn(i), c.labels[i]) << i;
    // The name is the part of the gap text before the line break.
    EXPECT_EQ(gapText(i).substr(0, gapText(i).find('\n')), c.labels[i]) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Race, NamesTest,
    ::testing::Values(
        NamesCase{"OneNameForBoth", {"Loop Lou"}, {"1stEnemy(Clone)", "3rdEnemy(Clone)"}, {"Loop Lou", "Loop Lou"}},
        NamesCase{"AnyOtherOpponentKeepsItsLabel",
                  {"Loop Lou"},
                  {"4thEnemy(Clone)", "2ndEnemy(Clone)"},
                  {"Rival", "Loop Lou"}},
        NamesCase{"NeitherNamed", {"Loop Lou"}, {"4thEnemy", "2ndEnemy"}, {"Rival", "Rival"}}),
    [](const auto& info) { return std::string(info.param.label); });

// The pairing is crosswise: nameRandom2 indexes the name of the opponent in slot 0 and nameRandom1
// that of slot 1, while Name1 and Name2 follow the slots. Several seeds are tried because one draw
// could give both the same name and hide a swap.
TEST_F(CompetatorsTest, TheFirstDrawNamesTheSecondOpponentAndTheSecondTheFirst) {
  const std::vector<std::string> names{"Apex Ada", "Nitro Nell", "Loop Lou", "Rocket Roz", "Turbo Tess"};
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    // race() appends to `made.opponents`, so without this reset indexes 0 and 1 would still point
    // at the previous round's cars.
    made = {};
    engine.random().setSeed(seed);
    race(names, {{"2ndEnemy(Clone)", 50.f}, {"1stEnemy(Clone)", 150.f}});
    EXPECT_EQ(nameOn(0), names.at(Competators::nameRandom2)) << seed;
    EXPECT_EQ(nameOn(1), names.at(Competators::nameRandom1)) << seed;
    EXPECT_EQ(made.readout->Name1, nameOn(0));
    EXPECT_EQ(made.readout->Name2, nameOn(1));
  }
}

// --- the refresh ---------------------------------------------------------------------

TEST_F(CompetatorsTest, FilledAtStartThenRefreshedAt2Point7SecondsThenEvery0Point7) {
  race({"Apex Ada"}, {{"1stEnemy(Clone)", 90.f}, {"2ndEnemy(Clone)", 110.f}});
  const double start = engine.time().time();
  EXPECT_EQ(gapText(0), "Apex Ada\n10");

  // Each refresh comes when the label changes after the car moved.
  auto secondsUntilRefresh = [&](float distance) {
    // Each distance passed in must change the whole-number gap, here 10 to 20, 30 and 40, or the
    // label would stay the same and the refresh go unnoticed.
    moveOpponent(0, distance);
    const std::string before = gapText(0);
    EXPECT_GT(framesUntil([&] { return gapText(0) != before; }, 400), 0);
    // Counted from the common start and not from the previous refresh, so the expected times are
    // 2.7, 2.7 + 0.7 and 2.7 + 1.4.
    return engine.time().time() - start;
  };
  EXPECT_NEAR(secondsUntilRefresh(80.f), 2.7, 1e-6);
  EXPECT_EQ(gapText(0), "Apex Ada\n20");
  EXPECT_NEAR(secondsUntilRefresh(70.f), 3.4, 1e-6);
  EXPECT_NEAR(secondsUntilRefresh(60.f), 4.1, 1e-6);
}

TEST_F(CompetatorsTest, SwitchedOffItHidesTheReadoutWhileTheRefreshGoesOn) {
  race({"Apex Ada"}, {{"1stEnemy(Clone)", 90.f}, {"2ndEnemy(Clone)", 110.f}});
  engine::SceneObject& holder = *made.player->child(0);
  made.readout->setEnabled(false);
  EXPECT_FALSE(holder.activeSelf());
  moveOpponent(0, 80.f);
  // Long enough to pass the first refresh at 2.7 s, so the hidden label must already read the new
  // gap of 20.
  frames(140);
  EXPECT_EQ(gapText(0), "Apex Ada\n20");
  made.readout->setEnabled(true);
  EXPECT_TRUE(holder.activeSelf());
}

// --- a scene that lacks what the readout needs ---------------------------------------

struct BrokenCase {
  const char* label;
  bool withFinish;
  std::vector<std::string> names;
  size_t opponents;
  const char* logged;
  const char* firstGap;   // what the first gap label reads
  bool secondGapShown;
};

class BrokenSceneTest : public CompetatorsTest, public ::testing::WithParamInterface<BrokenCase> {};

// Each case takes away one thing and expects a log line naming it, while the rest of the readout
// carries on. Without a finish the gap text stays empty; with one opponent the second gap label is
// hidden; without names the car's own "Rival" is used.
TEST_P(BrokenSceneTest, NamesWhatIsMissingAndShowsWhatItCan) {
  const BrokenCase& c = GetParam();
  engine::LogCapture log;
  std::vector<std::pair<std::string, float>> cars{{"1stEnemy(Clone)", 90.f}, {"2ndEnemy(Clone)", 110.f}};
  // Shrinking the list to one keeps the car at 90, so the first gap still reads 10.
  cars.resize(c.opponents);
  race(c.names, cars, c.withFinish);
  frames(200);  // through a few refreshes
  EXPECT_TRUE(log.contains(c.logged)) << (log.lines().empty() ? "nothing logged" : log.lines()[0]);
  EXPECT_EQ(gapText(0), c.firstGap);
  EXPECT_EQ(gapObject(1).activeSelf(), c.secondGapShown);
}

INSTANTIATE_TEST_SUITE_P(
    Race, BrokenSceneTest,
    ::testing::Values(BrokenCase{"NoFinishPoint", false, {"Apex Ada"}, 2, "missing scene object: Finishing_Point", "",
                                 true},
                      BrokenCase{"OneOpponent", true, {"Apex Ada"}, 1, "needs two opponents (tag Enemy), found 1",
                                 "Apex Ada\n10", false},
                      BrokenCase{"NoNames", true, {}, 2, "no opponent names to draw from", "Rival\n10", true}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(CompetatorsTest, APlayerCarWithoutLabelsIsNamedOnce) {
  engine::LogCapture log;
  // Built by hand because race() would give the player's car its labels.
  build([&](engine::Scene& s) {
    s.createObject("Finishing_Point");
    s.createObject("Car").setTag("Player");
    opponent(s, "1stEnemy(Clone)", 90.f);
    opponent(s, "2ndEnemy(Clone)", 110.f);
    s.createObject("GamePlayController").addComponent<Competators>().Allnames = {"Apex Ada"};
  });
  frames(200);
  size_t named = 0;
  // Each matching line adds 1. A message repeated at every refresh would push the total past 2
  // within these 200 frames.
  for (const std::string& line : log.lines()) named += line.find("a gap label on the player's car") != line.npos;
  EXPECT_EQ(named, 2u) << "once for each gap label, not at every refresh";
}

}  // namespace
}  // namespace race_test

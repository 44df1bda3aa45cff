/*
 * Checks how level text becomes a track. parseLevel turns JSON into a spec, or returns nothing and
 * fills in an error, and TrackLayout::build then lays the spec's pieces end to end so that frames,
 * distances and waypoints can be read off. The small helpers build level text around the part
 * under test, so that a case shows little but what it is about. Error messages are compared whole,
 * so a change to their wording has to be made here too.
 */
#include "scenes/levels/LevelFile.h"

#include <gtest/gtest.h>

#include "scenes/levels/TrackLayout.h"

namespace {

using namespace levels;

// The pieces are pasted in as raw JSON, so a case can hand over faulty ones. The start height of
// 40 is part of the heights the layout test expects.
std::string level(const std::string& pieces) {
  return R"({"name": "Test", "start": [0, 40, 0], "pieces": [)" + pieces + "]}";
}

// A good two-piece track that begins at `start`.
std::string startingAt(const std::string& start) {
  // Two plain pieces, because a shorter track is refused and would hide the fault in the start.
  return R"({"name": "Test", "start": )" + start + R"(, "pieces": [{"type": "straight"}, {"type": "straight"}]})";
}

TEST(LevelFile, ReadsPiecesAndWhatStandsOnThem) {
  std::string error;
  // The gap stands between other pieces because a track may not start or end with one.
  const auto spec = parseLevel(level(R"({"type": "straight", "length": 30, "nitro": [0.5], "checkpoint": true},
      {"type": "curve", "angle": -90, "radius": 25, "bank": 8, "zone": "LowSpeedCollider"},
      {"type": "kicker", "length": 8, "rise": 2},
      {"type": "gap", "length": 10, "rise": -1},
      {"type": "beam", "length": 20, "props": [{"type": "hammer", "at": 0.5}], "failVolume": 0.9})"),
                               "t.json", error);
  // Stops the test here with the parser's message, since the lines below dereference the spec.
  ASSERT_TRUE(spec) << error;
  ASSERT_EQ(spec->pieces.size(), 5u);
  EXPECT_TRUE(spec->pieces[0].checkpoint);
  EXPECT_EQ(spec->pieces[0].nitro, std::vector<float>{0.5f});
  // The arc is the radius times the angle in radians: 25 * pi / 2, about 39.27. The angle is -90,
  // so its sign must not reach the length.
  EXPECT_NEAR(spec->pieces[1].length, 3.14159f / 2 * 25, 1e-3) << "a curve's length is its arc";
  EXPECT_EQ(spec->pieces[1].zone, "LowSpeedCollider");
  EXPECT_FLOAT_EQ(spec->pieces[4].width, 3.5f) << "beams are narrow unless told otherwise";
  EXPECT_EQ(spec->pieces[4].props.at(0).kind, PropKind::Hammer);
}

TEST(LevelFile, ALevelGivesItsOwnLookAndKeepsTheGamesForWhatItLeavesOut) {
  std::string error;
  // Fog and ground colours are left out on purpose. The fog then follows the given horizon, while
  // the ground keeps the value of a default LevelLook.
  const auto spec = parseLevel(R"({"name": "Dusk", "look": {"skyTop": [0.3, 0.2, 0.5], "skyHorizon": [1, 0.6, 0.4],
      "fogEnd": 600, "road": [0.2, 0.2, 0.25]}, "pieces": [{"type": "straight"}, {"type": "straight"}]})",
                               "t.json", error);
  ASSERT_TRUE(spec) << error;
  EXPECT_EQ(spec->look.skyTop, glm::vec3(0.3f, 0.2f, 0.5f));
  EXPECT_EQ(spec->look.fog, glm::vec3(1.f, 0.6f, 0.4f)) << "the fog takes the horizon's colour";
  EXPECT_FLOAT_EQ(spec->look.fogEnd, 600.f);
  EXPECT_EQ(spec->look.road, glm::vec3(0.2f, 0.2f, 0.25f));
  EXPECT_EQ(spec->look.ground, LevelLook().ground);

  // The look is checked as strictly as the pieces: a colour outside 0 to 1 and a field it does not
  // know both refuse the whole level.
  for (const auto& [look, problem] : {std::pair{R"({"road": [1, 2, 3]})", "\"road\" must be a colour: three numbers from 0 to 1"},
                                      std::pair{R"({"sun": true})", "unknown field \"sun\""}}) {
    EXPECT_FALSE(parseLevel(std::string(R"({"name": "X", "look": )") + look +
                                R"(, "pieces": [{"type": "straight"}, {"type": "straight"}]})",
                            "t.json", error));
    // Faults outside the pieces are reported without a piece number.
    EXPECT_EQ(error, std::string("level file t.json: ") + problem);
  }
}

TEST(LevelFile, MistakesNameTheFileThePieceAndTheProblem) {
  // Each row is a whole level file and the full message it must give. Pieces are counted from 1,
  // and the type follows in brackets once it is known to be valid. A missing or wrong name is
  // reported ahead of an empty piece list. The start of 1e39 is beyond a float's range (about
  // 3.4e38) and must still be quoted as written, not as infinity.
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"{", "level file t.json: not valid JSON"},
      {R"({"pieces": []})", "level file t.json: needs a \"name\""},
      {level(R"({"type": "straight"})"), "level file t.json: a track needs at least two pieces"},
      {level(R"({"type": "straight"}, {"type": "spiral"})"),
       "level file t.json: piece 2: unknown type \"spiral\" (straight, ramp, kicker, curve, gap, beam)"},
      {level(R"({"type": "straight", "length": -4}, {"type": "straight"})"),
       "level file t.json: piece 1 (straight): \"length\" must be between 2 and 400, got -4"},
      {level(R"({"type": "straight"}, {"type": "curve", "radius": 20})"),
       "level file t.json: piece 2 (curve): a curve needs a non-zero \"angle\""},
      {level(R"({"type": "straight", "angle": 20}, {"type": "straight"})"),
       "level file t.json: piece 1 (straight): only curves take angle, radius and bank"},
      {level(R"({"type": "straight"}, {"type": "ramp", "length": 10, "rise": 6})"),
       "level file t.json: piece 2 (ramp): too steep: a ramp may rise at most 0.35 of its length"},
      {level(R"({"type": "straight"}, {"type": "gap"})"), "level file t.json: a track cannot start or end with a gap"},
      {level(R"({"type": "straight", "zone": "Fog"}, {"type": "straight"})"),
       "level file t.json: piece 1 (straight): \"zone\" must be LowSpeedCollider, CameraHighPoint or AwayNow"},
      {level(R"({"type": "straight", "colour": 3}, {"type": "straight"})"),
       "level file t.json: piece 1 (straight): unknown field \"colour\""},
      {level(R"({"type": "straight", "props": [{"type": "tree"}]}, {"type": "straight"})"),
       "level file t.json: piece 1 (straight): prop type must be cylinder, hammer or sign, got \"tree\""},
      {level(R"({"type": "straight", "length": 30, "length": 400}, {"type": "straight"})"),
       "level file t.json: the key \"length\" appears twice in one object"},
      {R"({"name": "A", "name": "B", "pieces": [{"type": "straight"}, {"type": "straight"}]})",
       "level file t.json: the key \"name\" appears twice in one object"},
      {R"({"name": 5, "pieces": []})", "level file t.json: \"name\" must be text"},
      {level(R"({"type": "straight", "props": [{"type": 2}]}, {"type": "straight"})"),
       "level file t.json: piece 1 (straight): \"type\" must be text"},
      {level(R"({"type": "straight", "checkpoint": 1}, {"type": "straight"})"),
       "level file t.json: piece 1 (straight): \"checkpoint\" must be true or false"},
      {level(R"({"type": "straight", "width": "wide"}, {"type": "straight"})"),
       "level file t.json: piece 1 (straight): \"width\" must be a number"},
      // Text from the file is escaped, so it cannot break the line or fake a log line of its own.
      {level(R"({"type": "straight", "co\nlour": 3}, {"type": "straight"})"),
       R"(level file t.json: piece 1 (straight): unknown field "co\nlour")"},
      {level(R"({"type": "straight"}, {"type": "spi\nral"})"),
       R"(level file t.json: piece 2: unknown type "spi\nral" (straight, ramp, kicker, curve, gap, beam))"},
      {level(R"({"type": "straight", "props": [{"type": "tr\u001bee"}]}, {"type": "straight"})"),
       R"(level file t.json: piece 1 (straight): prop type must be cylinder, hammer or sign, got "tr\u001bee")"},
      {startingAt("[1e39, 40, 0]"), "level file t.json: \"start\" x must be between -10000 and 10000, got 1e+39"},
      {startingAt("[0, -2e4, 0]"), "level file t.json: \"start\" y must be between -10000 and 10000, got -20000"},
      {startingAt("[0, 40, \"0\"]"), "level file t.json: \"start\" z must be a number"},
      {startingAt("[0, 40]"), "level file t.json: \"start\" must be three numbers [x, y, z]"},
  };
  for (const auto& c : cases) {
    // A fresh string for each case, so that a message left by the one before cannot pass for this
    // one's.
    std::string error;
    EXPECT_FALSE(parseLevel(c.text, "t.json", error)) << c.text;
    EXPECT_EQ(error, c.error);
  }
}

// `count` copies of `item`, separated by commas.
std::string repeated(size_t count, const std::string& item) {
  // The comma goes before each item but the first, so there is none trailing, which JSON would not
  // allow. A count of 0 gives an empty string.
  std::string list;
  for (size_t i = 0; i < count; ++i) list += (i ? ", " : "") + item;
  return list;
}

// A straight carrying `count` nitro pickups, or `count` signs.
std::string withPickups(size_t count) {
  // All the pickups sit at the same 0.5 along the piece. The parser accepts such duplicates, so
  // only their number matters here.
  return R"({"type": "straight", "nitro": [)" + repeated(count, "0.5") + "]}";
}
// The signs give no "at", so they also rely on a prop's position being optional.
std::string withProps(size_t count) {
  return R"({"type": "straight", "props": [)" + repeated(count, R"({"type": "sign"})") + "]}";
}

TEST(LevelFile, ALevelBeyondTheLimitsIsRefusedAndOneAtThemLoads) {
  // At the default length of 20, 1000 of these make 20000 m, which reaches the limit on pieces and
  // the limit on length together.
  const std::string straight = R"({"type": "straight"})";  // 20 long
  // The most pieces, and together the longest track.
  const std::string atLimits = repeated(kMostPieces, straight);
  // Each limit is tried at its edge and past it. One straight too many also makes the track 20020
  // m long, but the message must be about the count, so pieces are checked before length. Pickups
  // are added up over the whole track: 1000 on one piece and 1 on the next are refused. The 51
  // long straights, 51 * 400 = 20400 m, break the length limit alone.
  const struct {
    std::string text;
    std::string problem;  // empty: it loads
  } cases[] = {
      {level(atLimits), ""},
      {level(atLimits + ", " + straight), "1001 pieces, more than the 1000 a track may have"},
      {level(withPickups(kMostPickups) + ", " + straight), ""},
      {level(withPickups(kMostPickups) + ", " + withPickups(1)),
       "1001 nitro pickups, more than the 1000 a track may have"},
      {level(straight + ", " + withProps(kMostProps)), ""},
      {level(straight + ", " + withProps(kMostProps + 1)), "501 props, more than the 500 a track may have"},
      {level(repeated(51, R"({"type": "straight", "length": 400})")),
       "the track is 20400 m long, more than the 20000 m it may be"},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto spec = parseLevel(c.text, "t.json", error);
    // One check serves both outcomes: a case with no problem must give a spec and leave the error
    // empty, and the others must give none.
    EXPECT_EQ(spec.has_value(), c.problem.empty()) << c.problem;
    EXPECT_EQ(error, c.problem.empty() ? "" : "level file t.json: " + c.problem);
  }
}

TEST(TrackLayout, FollowsPiecesEndToEnd) {
  std::string error;
  // The track sets out from (0, 40, 0) along +Z, and each expected position below adds one piece
  // to that.
  const auto spec = parseLevel(level(R"({"type": "straight", "length": 20},
      {"type": "curve", "angle": 90, "radius": 20},
      {"type": "ramp", "length": 20, "rise": 5},
      {"type": "curve", "angle": -90, "radius": 20, "bank": 10})"),
                               "t.json", error);
  ASSERT_TRUE(spec) << error;
  const TrackLayout layout = TrackLayout::build(*spec);
  const auto& pieces = layout.pieces();
  EXPECT_NEAR(pieces[0].end.position.z, 20.f, 1e-4);
  // A right turn of 90 degrees from +Z ends heading +X, 20 to the right and 20 on.
  EXPECT_NEAR(pieces[1].end.position.x, 20.f, 1e-3);
  // The first straight gives 20 and the quarter turn of radius 20 another 20.
  EXPECT_NEAR(pieces[1].end.position.z, 40.f, 1e-3);
  EXPECT_NEAR(pieces[1].end.forward.x, 1.f, 1e-4);
  // The start height of 40 plus the ramp's 5, as the two pieces before it are level.
  EXPECT_NEAR(pieces[2].end.position.y, 45.f, 1e-4) << "the ramp rises 5";
  EXPECT_NEAR(pieces[2].end.forward.y, 0.f, 1e-4) << "and ends flat";
  // It turns 90 degrees left from +X, which undoes the right turn of the second piece.
  EXPECT_NEAR(pieces[3].end.forward.z, 1.f, 1e-4) << "the left turn heads back along +Z";
  // Mid-curve, a positive bank leans the road into the (left) turn: left edge down.
  const TrackFrame mid = layout.frameAt(*spec, 3, 0.5f);
  // A full lean of 10 degrees would give sin 10, about 0.17, so 0.1 leaves room for a bank that
  // eases in and out.
  EXPECT_GT(mid.right.y, 0.1f);
  // Each piece starts where the last one ended.
  for (size_t i = 1; i < pieces.size(); ++i)
    EXPECT_LT(glm::distance(pieces[i].start.position, pieces[i - 1].end.position), 1e-3f) << i;

  // Distances fall on the piece they are in; a piece's start is its own, and
  // beyond either end is the first or last piece.
  const float curveStart = pieces[1].startDistance;
  // The curve starts at 20, after the first straight. A distance of 19.99 is still on piece 0 and
  // 20 itself is on piece 1, so no distance falls on two pieces or between them. Here the pieces
  // are counted from 0, unlike in the error messages.
  const struct {
    float distance;
    size_t piece;
  } along[] = {{-5.f, 0}, {0.f, 0}, {curveStart - 0.01f, 0}, {curveStart, 1}, {pieces[3].startDistance + 1.f, 3},
               {layout.length() + 100.f, 3}};
  for (const auto& a : along) EXPECT_EQ(layout.pieceAt(a.distance), a.piece) << a.distance;

  const auto points = layout.waypoints(*spec);
  // Also keeps the index 3 used below within the list.
  ASSERT_GT(points.size(), 5u);
  // Only the order of the two speeds is checked, so the speeds themselves can be tuned without
  // touching this test.
  EXPECT_LT(points[3].targetSpeed, points.back().targetSpeed + 1e-3f) << "slower before and in the curve";
}

TEST(LevelFile, ACurveMayClimbLikeARampAndALevelSetsItsOpponentsPace) {
  std::string error;
  // The half turn is pi * 30, about 94 m long, so a rise of 12 is only 0.13 of its length and well
  // under the 0.35 allowed.
  const auto spec = parseLevel(R"({"name": "Spiral", "opponentPace": 1.2, "pieces": [{"type": "straight"},
      {"type": "curve", "angle": 180, "radius": 30, "rise": 12}]})",
                               "t.json", error);
  ASSERT_TRUE(spec) << error;
  EXPECT_FLOAT_EQ(spec->opponentPace, 1.2f);
  const TrackLayout layout = TrackLayout::build(*spec);
  // This level gives no start, so the 52 also shows that the height is 40 when left out.
  EXPECT_NEAR(layout.pieces()[1].end.position.y, 52.f, 1e-3) << "up 12 by the end of the turn";
  EXPECT_NEAR(layout.pieces()[1].end.forward.y, 0.f, 1e-4) << "and level again";
  // The climb is read at the middle because the curve, like a ramp, is level again at its end.
  EXPECT_GT(layout.frameAt(*spec, 1, 0.5f).forward.y, 0.1f) << "climbing halfway round";
  EXPECT_FLOAT_EQ(parseLevel(level(R"({"type": "straight"}, {"type": "straight"})"), "t.json", error)->opponentPace,
                  1.f)
      << "as the autopilot drives unless told otherwise";

  // The curve's arc is 20 * pi / 6, about 10.5 m, which allows a rise of about 3.7, so 5 is too
  // much. The slope is measured along the arc, not straight across the turn.
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {level(R"({"type": "straight"}, {"type": "curve", "angle": 30, "radius": 20, "rise": 5})"),
       "level file t.json: piece 2 (curve): too steep: a curve may rise at most 0.35 of its length"},
      {R"({"name": "X", "opponentPace": 3, "pieces": [{"type": "straight"}, {"type": "straight"}]})",
       "level file t.json: \"opponentPace\" must be between 0.5 and 1.5, got 3"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(parseLevel(c.text, "t.json", error)) << c.text;
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace

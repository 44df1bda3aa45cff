/*
 * Checks the builders of preference keys and the register that exposes the static fields of the
 * state structs under "Struct.field" names. The register tests write the fields directly and read
 * them back as an ordered list, by name or as JSON, with kInitialState as the expected starting
 * picture. Those fields are shared by the whole process, so the fixture resets them around each of
 * its tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "state/ClassWideRegister.h"
#include "state/CoinsIncrementalScriptState.h"
#include "state/CompetatorsState.h"
#include "state/CompleteColliderState.h"
#include "state/EnemyRebornState.h"
#include "state/GPCState.h"
#include "state/LivesCalculationsState.h"
#include "state/MainMenuControllerState.h"
#include "state/MyAdsManagerState.h"
#include "state/PrefKeys.h"
#include "state/adInitializeState.h"

namespace {

// Taken before any test runs, so it shows what the structs themselves start with.
const std::vector<ClassWideEntry> kAtProcessStart = classWideState();

// Object references are compared by presence alone, so the expected values need no address.
const ObjectPresence kAbsent{false};
const ObjectPresence kPresent{true};

// Expected entries in register order, as the vectors are compared position by position. A field
// added to the register needs its row at the same place here and a changed value in
// changeEveryField. initializeOnce is the one flag that starts true, so a reset that merely
// cleared everything would be caught.
const std::vector<ClassWideEntry> kInitialState = {
    {"MainMenuController.CurrentLevel", int32_t{0}},
    {"MainMenuController.CurrentVehicle", int32_t{0}},
    {"MainMenuController.FromMain", false},
    {"GPC.isNext", false},
    {"GPC.isComplete", false},
    {"GPC.isFail", false},
    {"GPC.isPosFail", false},
    {"GPC.isDrag", false},
    {"GPC.isBoost", false},
    {"GPC.ShowAdForLive", false},
    {"LivesCalculations.NosCollected", int32_t{0}},
    {"LivesCalculations.IsSlowColliderPlayer", false},
    {"LivesCalculations.cameraHieght", false},
    {"LivesCalculations.AwayNow", false},
    {"EnemyReborn.IsSlowCollider", false},
    {"CompleteCollider.PositionGot", int32_t{0}},
    {"CompleteCollider.NormalPosition", int32_t{0}},
    {"Competators.nameRandom1", int32_t{0}},
    {"Competators.nameRandom2", int32_t{0}},
    {"adInitialize.initializeOnce", true},
    {"MyAdsManager.instance", kAbsent},
    {"CoinsIncrementalScript.instance", kAbsent},
};

class ClassWideRegisterTest : public ::testing::Test {
 protected:
  void SetUp() override { resetClassWideState(); }
  // Runs before the fixture's members are destroyed, so the registrations of adsService_ and
  // coinCredit_ are dropped while both objects still exist.
  void TearDown() override { resetClassWideState(); }

  // Every field away from its initial value, each to a different number so a
  // register entry wired to the wrong field shows.
  void changeEveryField() {
    MainMenuControllerState::CurrentLevel = 9;
    MainMenuControllerState::CurrentVehicle = 3;
    MainMenuControllerState::FromMain = true;
    GPCState::isNext = true;
    GPCState::isComplete = true;
    GPCState::isFail = true;
    GPCState::isPosFail = true;
    GPCState::isDrag = true;
    GPCState::isBoost = true;
    GPCState::ShowAdForLive = true;
    LivesCalculationsState::NosCollected = 6;
    LivesCalculationsState::IsSlowColliderPlayer = true;
    LivesCalculationsState::cameraHieght = true;
    LivesCalculationsState::AwayNow = true;
    EnemyRebornState::IsSlowCollider = true;
    CompleteColliderState::PositionGot = 1;
    CompleteColliderState::NormalPosition = 2;
    CompetatorsState::nameRandom1 = 4;
    CompetatorsState::nameRandom2 = 5;
    // Starts true, so false is the change; setting true would leave it equal to its initial value
    // and fail the comparison of every entry.
    adInitializeState::initializeOnce = false;
    MyAdsManagerState::instance = &adsService_;
    CoinsIncrementalScriptState::instance = &coinCredit_;
  }

  // gtest builds a new fixture for each test, so a lifetime ended in one test is intact in the
  // next.
  engine::Lifetime adsService_;
  engine::Lifetime coinCredit_;
};

// Star levels are keyed from zero: level 9 is stored under "StarLevel8". The two colour numbers
// are joined without a separator, (2, 3) giving "carcolor23", which stays unambiguous while both
// are single digits.
TEST(PrefKeysTest, FamiliesAppendPlainDecimalDigits) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {prefkeys::StarLevelKey(1 - 1), "StarLevel0"},
      {prefkeys::StarLevelKey(9 - 1), "StarLevel8"},
      {prefkeys::StarLevelKey(12 - 1), "StarLevel11"},
      {prefkeys::CarColorKey(2, 3), "carcolor23"},
      {prefkeys::CarColorKey(0, 0), "carcolor00"},
      {prefkeys::CarColorKey(3, 4), "carcolor34"},
  };
  for (const auto& [built, expected] : cases) EXPECT_EQ(built, expected);
}

TEST(PrefKeysTest, AllKeysListsEveryKeyOnce) {
  const std::vector<std::string> keys = prefkeys::allKeys(9);
  // Seven fixed keys, one per level for the 9 asked for, and 4 times 5 colour keys: 36 in all. The
  // set on the next line drops duplicates, so equal sizes mean that no key is repeated.
  EXPECT_EQ(keys.size(), 7u + 9u + 4u * 5u);
  EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size());
  for (const char* key : {"TotalXp", "privacyPolicy", "Ghost", "StarLevel0", "StarLevel8", "carcolor00", "carcolor34"}) {
    EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
  }
  // Nine levels end at index 8, so this key would mean one level too many.
  EXPECT_EQ(std::find(keys.begin(), keys.end(), "StarLevel9"), keys.end());
}

TEST_F(ClassWideRegisterTest, ProcessStartAndResetGiveTheInitialValuesInOrder) {
  EXPECT_EQ(kAtProcessStart, kInitialState);
  // Without a change in between, a reset that did nothing would pass.
  changeEveryField();
  resetClassWideState();
  EXPECT_EQ(classWideState(), kInitialState);
  // Read from the struct itself, so the reset is shown to reach the field and not just the
  // register's view of it.
  EXPECT_TRUE(adInitializeState::initializeOnce);
}

TEST_F(ClassWideRegisterTest, ChangesThroughTheStructsShowInTheRegister) {
  changeEveryField();
  const std::vector<ClassWideEntry> changed = classWideState();
  // Has to stop the test on a mismatch, because the loop below uses one index for both lists.
  ASSERT_EQ(changed.size(), kInitialState.size());
  for (size_t i = 0; i < changed.size(); ++i) EXPECT_NE(changed[i].value, kInitialState[i].value) << changed[i].name;
  EXPECT_EQ(classWideValue("MainMenuController.CurrentLevel"), ClassWideValue(int32_t{9}));
  EXPECT_EQ(classWideValue("CompleteCollider.NormalPosition"), ClassWideValue(int32_t{2}));
  EXPECT_EQ(classWideValue("MyAdsManager.instance"), ClassWideValue(kPresent));

  // A registration whose object has gone reads as absent.
  coinCredit_.endLifetime();
  // The instance field was not cleared here; ending the object's lifetime is enough to change the
  // reading.
  EXPECT_EQ(classWideValue("CoinsIncrementalScript.instance"), ClassWideValue(kAbsent));
}

TEST_F(ClassWideRegisterTest, LookupFindsEveryFieldAndNothingElse) {
  for (const ClassWideEntry& entry : kInitialState) EXPECT_EQ(classWideValue(entry.name), entry.value) << entry.name;
  // Near misses of real names: half a name, wrong case, a trailing space. They must give nullopt
  // and not a default, since false and 0 are genuine values of known fields.
  for (const char* unknown : {"", "GPC", "GPC.isnext", "isNext", "GPC.isNext ", "Unknown.field"}) {
    EXPECT_EQ(classWideValue(unknown), std::nullopt) << unknown;
  }
}

TEST_F(ClassWideRegisterTest, JsonShowsReferencesAsSetOrNull) {
  MyAdsManagerState::instance = &adsService_;
  LivesCalculationsState::NosCollected = 6;
  // Being const, the object cannot gain a null entry through operator[], so the names looked up
  // below have to exist already.
  const nlohmann::json dump = classWideStateJson();
  EXPECT_EQ(dump.size(), kInitialState.size());
  EXPECT_EQ(dump["MyAdsManager.instance"], "set");
  EXPECT_TRUE(dump["CoinsIncrementalScript.instance"].is_null());
  EXPECT_EQ(dump["LivesCalculations.NosCollected"], 6);
  EXPECT_EQ(dump["adInitialize.initializeOnce"], true);
  EXPECT_EQ(dump["GPC.isNext"], false);
}

}  // namespace

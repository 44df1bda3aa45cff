// A player's progress must survive the game being killed at any moment,
// mid-save included. A writer process saves round after round of values
// through the real store, on a real file, and is killed with SIGKILL after a
// random pause, a thousand times over; after each kill the store opens on
// exactly the last round saved or the one being saved (never a mix of two,
// never empty), and leaves no temporary file of the killed save behind.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/PreferenceStore.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::PreferenceStore;

constexpr int kKills = 1000;
constexpr int kKeys = 24;

// Every key of a round holds the round's number, so two rounds mixed show.
void writeRound(PreferenceStore& store, int32_t round) {
  for (int k = 0; k < kKeys; ++k) store.setInt("Key" + std::to_string(k), round);
  store.setInt("Round", round);
}

// The writer: saves rounds from `first` on until it is killed, telling the
// test through `report` each round that reached the disk.
[[noreturn]] void writeUntilKilled(const fs::path& file, int32_t first, int report) {
  PreferenceStore store(file);
  for (int32_t round = first;; ++round) {
    writeRound(store, round);
    if (!store.save()) _exit(3);
    if (::write(report, &round, sizeof round) != sizeof round) _exit(4);
  }
}

// The last round the writer reported saved before it died, or `none`.
int32_t lastReported(int report, int32_t none) {
  int32_t last = none, round = 0;
  while (::read(report, &round, sizeof round) == sizeof round) last = round;
  return last;
}

std::vector<std::string> leftovers(const fs::path& folder, const fs::path& file) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path() != file) names.push_back(entry.path().filename().string());
  return names;
}

TEST(PreferenceStoreKill, AKilledSaveLeavesTheOldOrTheNewFileWholeAndNoTemporaryFile) {
  testing_support::TempDir dir;
  const fs::path file = PreferenceStore::fileInFolder(dir.path());
  {
    PreferenceStore first(file);
    writeRound(first, 0);
    ASSERT_TRUE(first.save());
  }
  std::mt19937_64 random(15);
  // Pauses from nothing to a few saves long, so kills land before, inside and between saves.
  std::uniform_int_distribution<int> pauseMicroseconds(0, 6000);
  int32_t saved = 0;
  int midSave = 0;
  for (int kill = 1; kill <= kKills; ++kill) {
    int pipe[2];
    ASSERT_EQ(::pipe2(pipe, O_CLOEXEC), 0);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      ::close(pipe[0]);
      writeUntilKilled(file, saved + 1, pipe[1]);
    }
    ::close(pipe[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(pauseMicroseconds(random)));
    ASSERT_EQ(::kill(writer, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, exit " << WEXITSTATUS(status);
    const int32_t reported = lastReported(pipe[0], saved);
    ::close(pipe[0]);
    for (const std::string& name : leftovers(dir.path(), file))
      midSave += name.find(".tmp-") != std::string::npos;

    const PreferenceStore reopened(file);
    const int32_t round = reopened.getInt("Round", -1);
    // The save under way when the kill came may have reached its rename or not.
    ASSERT_TRUE(round == reported || round == reported + 1)
        << "kill " << kill << ": the store opened on round " << round << " after round " << reported << " was saved";
    ASSERT_EQ(reopened.values().size(), static_cast<size_t>(kKeys + 1)) << "kill " << kill;
    for (const auto& [key, value] : reopened.values())
      ASSERT_EQ(value, round) << "kill " << kill << ": " << key << " is from another round than the rest";
    ASSERT_EQ(leftovers(dir.path(), file), std::vector<std::string>{}) << "kill " << kill << " left files behind";
    saved = round;
  }
  // How many kills cut a save short before its rename depends on the disk's
  // speed, so it is reported, not asserted.
  std::printf("%d kills survived, %d of them before a save's rename, %d rounds saved\n", kKills, midSave, saved);
}

}  // namespace

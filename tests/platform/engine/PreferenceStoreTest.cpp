/*
 * Tests the integer key-value store that keeps preferences in one file, through reading, changing,
 * saving and reopening it. Most tests save through one store and open a second on the same path,
 * so what they compare has really passed through the disk. The rest prepare the folder by hand
 * with broken files, pipes, leftovers or obstacles, and check both the files and the captured log
 * lines. Three rules run through them: a save with nothing changed writes nothing, an unusable
 * file is renamed and kept, and a failed save keeps its changes for the next try.
 */
#include "platform/engine/PreferenceStore.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::PreferenceStore;

// Binary mode keeps each byte as stored. A file that can't be opened reads as an empty string.
std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::string& bytes) {
  // The stream is a temporary, so the file is flushed and closed by the end of this statement and
  // a store can open it on the next line.
  std::ofstream(file, std::ios::binary) << bytes;
}

// `file_` is built from `dir_`, so the folder must stay declared first.
class PreferenceStoreTest : public ::testing::Test {
 protected:
  testing_support::TempDir dir_;
  fs::path file_ = PreferenceStore::fileInFolder(dir_.path());
};

TEST_F(PreferenceStoreTest, ReadsNeverCreateKeys) {
  PreferenceStore store(file_);
  EXPECT_EQ(store.getInt("Music", 1), 1);
  // Asks again with another default: had the first read stored its 1, this would return 1 instead
  // of 0.
  EXPECT_EQ(store.getInt("Music", 0), 0);
  EXPECT_FALSE(store.hasKey("Music"));
  EXPECT_TRUE(store.values().empty());
  // Having nothing to write counts as success.
  EXPECT_TRUE(store.save());
  EXPECT_FALSE(fs::exists(file_)) << "a save after reads alone wrote a file";

  store.setInt("TotalXp", 500);
  // Reads a missing key between a real change and its save, where a key created by reading would
  // slip into the file.
  EXPECT_EQ(store.getInt("privacyPolicy", 0), 0);
  ASSERT_TRUE(store.save());
  const PreferenceStore reloaded(file_);
  EXPECT_EQ(reloaded.values(), (PreferenceStore::Values{{"TotalXp", 500}}));
}

TEST_F(PreferenceStoreTest, UnusualKeysAndInt32LimitsSurviveAReload) {
  // These keys would break a writer that escapes badly: quotes, backslashes, control characters
  // and text that looks like the file's own JSON. The nul key needs its length spelled out, 3 + 1
  // + 4 = 8, because a plain literal would end at the nul.
  const PreferenceStore::Values written = {
      {"", 1},
      {" ", 2},
      {"two words", 3},
      {"ünïcødé 日本語 🚗", 4},
      {"quote\" and 'single'", 5},
      {"back\\slash", 6},
      {"new\nline", 7},
      {"tab\there", 8},
      {std::string("nul\0byte", 8), 9},
      {"{\"format\": 2}", 10},
      {"StarLevel0", 3},
      {"carcolor30", 1},
      {"min", std::numeric_limits<int32_t>::min()},
      {"max", std::numeric_limits<int32_t>::max()},
      {"zero", 0},
      {"minus one", -1},
  };
  PreferenceStore store(file_);
  for (const auto& [key, value] : written) store.setInt(key, value);
  ASSERT_TRUE(store.save());

  PreferenceStore reloaded(file_);
  EXPECT_EQ(reloaded.values(), written);
  EXPECT_EQ(reloaded.getInt(std::string("nul\0byte", 8), 0), 9);
  EXPECT_FALSE(reloaded.hasKey("nul")) << "the key was cut at its nul byte";

  // Changes made after a load reach the file as well.
  reloaded.setInt("max", 42);
  reloaded.setInt("added", 7);
  ASSERT_TRUE(reloaded.save());
  // A third store checks that the second save wrote the changed, the added and the untouched keys
  // together.
  const PreferenceStore third(file_);
  EXPECT_EQ(third.getInt("max", 0), 42);
  EXPECT_EQ(third.getInt("added", 0), 7);
  EXPECT_EQ(third.getInt("min", 0), std::numeric_limits<int32_t>::min());
}

TEST_F(PreferenceStoreTest, KeyThatIsNotUtf8StillLetsTheRestSave) {
  PreferenceStore store(file_);
  // The byte 0xff occurs nowhere in valid UTF-8. Only the fate of the other key is checked here.
  store.setInt("bad \xff byte", 1);
  store.setInt("TotalXp", 200);
  ASSERT_TRUE(store.save());
  EXPECT_EQ(PreferenceStore(file_).getInt("TotalXp", 0), 200);
}

TEST_F(PreferenceStoreTest, SaveWritesOnlyWhenSomethingChanged) {
  PreferenceStore store(file_);
  store.setInt("carcolor00", 1);
  ASSERT_TRUE(store.save());

  // With the file gone, a skipped save is visible: it does not come back.
  fs::remove(file_);
  EXPECT_TRUE(store.save());
  // Setting the value a key already has is no change, so the next save is skipped as well.
  store.setInt("carcolor00", 1);
  EXPECT_TRUE(store.save());
  EXPECT_FALSE(fs::exists(file_)) << "a save with nothing changed wrote the file";

  // Going from 1 to 0 is a change. The default of -1 below tells a stored zero from a missing key.
  store.setInt("carcolor00", 0);
  ASSERT_TRUE(store.save());
  PreferenceStore loaded(file_);
  EXPECT_EQ(loaded.getInt("carcolor00", -1), 0);

  fs::remove(file_);
  EXPECT_TRUE(loaded.save());
  EXPECT_FALSE(fs::exists(file_)) << "a save right after a load wrote the file";
}

TEST_F(PreferenceStoreTest, StoreWithoutFileKeepsValuesInMemoryOnly) {
  // Capturing begins before the store is built, so a complaint on opening would be noticed too.
  LogCapture log;
  PreferenceStore store{fs::path()};
  store.setInt("Music", 1);
  EXPECT_TRUE(store.save());
  EXPECT_EQ(store.getInt("Music", 0), 1);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(PreferenceStoreTest, TemporaryFilesOfKilledSavesAreRemovedWhenTheStoreOpens) {
  {
    PreferenceStore store(file_);
    store.setInt("TotalXp", 700);
    ASSERT_TRUE(store.save());
  }
  const std::string good = readBytes(file_);
  // A save killed between writing its temporary file and the rename leaves it
  // behind, named after the process. No process can have the id 99999999.
  const std::string temporary = file_.string() + ".tmp-";
  // Cut off in mid-value, and with a 9 where the good file has 700, so a store that read it would
  // show.
  const std::string half = "{\"format\": 1, \"values\": {\"TotalXp\": 9";
  // This process's own id counts as stale although the process is alive: it has no save under way
  // while it opens the store.
  const std::vector<fs::path> stale = {temporary + "99999999", temporary + std::to_string(::getpid())};
  // Besides the running parent's file, these fail to match the naming exactly: a leading zero,
  // letters, no number at all, another file's name, and a file set aside earlier.
  const std::vector<fs::path> kept = {
      temporary + std::to_string(::getppid()),  // a save under way in a process still running
      temporary + "0042", temporary + "12ab", temporary, dir_.path() / "other.json.tmp-99999999",
      file_.string() + ".corrupt-1"};
  for (const fs::path& path : stale) writeBytes(path, half);
  for (const fs::path& path : kept) writeBytes(path, half);
  // Its name fits a stale file, so only its being a link protects it.
  fs::create_symlink(file_.string() + ".corrupt-1", temporary + "99999998");

  LogCapture log;
  const PreferenceStore reloaded(file_);
  EXPECT_EQ(reloaded.values(), (PreferenceStore::Values{{"TotalXp", 700}}));
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(readBytes(file_), good);
  for (const fs::path& path : stale) EXPECT_FALSE(fs::exists(path)) << path;
  for (const fs::path& path : kept) EXPECT_EQ(readBytes(path), half) << path;
  // `is_symlink` looks at the link itself, not at the file it points to.
  EXPECT_TRUE(fs::is_symlink(temporary + "99999998")) << "a link is no file of the store's";
}

// One fault anywhere makes the whole file unusable. In "above int32" the sound key "ok" isn't
// rescued, because 2147483648 is one more than an int32 can hold. The last case adds its nul as a
// separate character, since inside a literal it would cut the text short.
TEST(PreferenceStoreUnusableFileTest, IsMovedAsideAndTheStoreStartsEmpty) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"empty file", ""},
      {"not JSON", "TotalXp=5"},
      {"truncated", "{\"format\": 1, \"values\": {\"TotalXp\": 5"},
      {"truncated inside a key", "{\"format\": 1, \"values\": {\"Total"},
      {"array at the top", "[1, 2]"},
      {"no format", "{\"values\": {\"TotalXp\": 5}}"},
      {"unknown format", "{\"format\": 2, \"values\": {\"TotalXp\": 5}}"},
      {"format as text", "{\"format\": \"1\", \"values\": {}}"},
      {"no values", "{\"format\": 1}"},
      {"values as array", "{\"format\": 1, \"values\": [5]}"},
      {"text value", "{\"format\": 1, \"values\": {\"TotalXp\": \"5\"}}"},
      {"fraction", "{\"format\": 1, \"values\": {\"TotalXp\": 1.5}}"},
      {"whole number written as fraction", "{\"format\": 1, \"values\": {\"TotalXp\": 5.0}}"},
      {"boolean", "{\"format\": 1, \"values\": {\"TotalXp\": true}}"},
      {"null", "{\"format\": 1, \"values\": {\"TotalXp\": null}}"},
      {"object value", "{\"format\": 1, \"values\": {\"TotalXp\": {}}}"},
      {"above int32", "{\"format\": 1, \"values\": {\"ok\": 1, \"TotalXp\": 2147483648}}"},
      {"below int32", "{\"format\": 1, \"values\": {\"TotalXp\": -2147483649}}"},
      {"beyond 64 bits", "{\"format\": 1, \"values\": {\"TotalXp\": 99999999999999999999}}"},
      {"key not UTF-8", "{\"format\": 1, \"values\": {\"\xff\": 5}}"},
      {"nul byte before more text", std::string("{\"format\": 1, \"values\": {}}") + '\0' + "tail"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so the file set aside gets number 1 every time.
    testing_support::TempDir dir;
    const fs::path file = PreferenceStore::fileInFolder(dir.path());
    const fs::path aside = file.string() + ".corrupt-1";
    writeBytes(file, c.bytes);

    LogCapture log;
    PreferenceStore store(file);
    EXPECT_TRUE(store.values().empty());
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(readBytes(aside), c.bytes);
    ASSERT_EQ(log.lines().size(), 1u);
    // `rfind` with position 0 can match only at the start, so this checks the prefix.
    EXPECT_EQ(log.lines()[0].rfind("warning: ", 0), 0u) << log.lines()[0];
    // The space after the path matters: the name set aside begins with the same path, and without
    // the space it alone would satisfy this check.
    EXPECT_TRUE(log.contains(file.string() + " ")) << log.lines()[0];
    EXPECT_TRUE(log.contains(aside.string())) << log.lines()[0];

    store.setInt("TotalXp", 100);
    ASSERT_TRUE(store.save());
    const PreferenceStore reloaded(file);
    EXPECT_EQ(reloaded.values(), (PreferenceStore::Values{{"TotalXp", 100}}));
    // Still the one warning from the first opening, so saving and reopening went quietly.
    EXPECT_EQ(log.lines().size(), 1u);
  }
}

TEST_F(PreferenceStoreTest, AFileThatIsNotARegularFileIsRefusedWithoutWaitingOnIt) {
  ASSERT_EQ(::mkfifo(file_.c_str(), 0600), 0);
  // A writer that comes along only if the store opens the pipe to read, so a
  // store that would wait on it reads an empty pipe instead of hanging the test.
  const pid_t writer = ::fork();
  ASSERT_GE(writer, 0);
  // The child waits in `open` until a reader comes, then closes without writing, which gives that
  // reader an end of file. It leaves through `_exit`, so it never runs the rest of the test or the
  // fixture's cleanup.
  if (writer == 0) {
    const int fd = ::open(file_.c_str(), O_WRONLY);
    if (fd >= 0) ::close(fd);
    ::_exit(0);
  }
  LogCapture log;
  PreferenceStore store(file_);
  ::kill(writer, SIGKILL);
  ::waitpid(writer, nullptr, 0);

  EXPECT_TRUE(store.values().empty());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("it is not a regular file")) << log.lines()[0];
  const fs::path aside = file_.string() + ".corrupt-1";
  EXPECT_TRUE(log.contains(aside.string())) << log.lines()[0];
  // Still a pipe under its new name, so it was renamed rather than read and copied.
  EXPECT_TRUE(fs::is_fifo(aside)) << "kept aside as it was";
  store.setInt("TotalXp", 100);
  ASSERT_TRUE(store.save());
  EXPECT_EQ(PreferenceStore(file_).getInt("TotalXp", 0), 100);
}

TEST_F(PreferenceStoreTest, SecondUnusableFileKeepsTheFirstAside) {
  writeBytes(file_, "first garbage");
  // Built only for what opening does: it moves the first garbage aside and frees the path for the
  // second.
  const PreferenceStore first(file_);
  writeBytes(file_, "second garbage");
  // Starts after the first store has opened, so the first warning isn't in this capture.
  LogCapture log;
  const PreferenceStore second(file_);

  EXPECT_EQ(readBytes(file_.string() + ".corrupt-1"), "first garbage");
  EXPECT_EQ(readBytes(file_.string() + ".corrupt-2"), "second garbage");
  EXPECT_TRUE(log.contains(file_.string() + ".corrupt-2"));
}

TEST_F(PreferenceStoreTest, SaveThatCannotWriteFailsLogsAndKeepsTheChanges) {
  // A plain file where the folder should be stops even a privileged user.
  const fs::path blocker = dir_.path() / "blocker";
  writeBytes(blocker, "");
  // The path runs through `blocker`, so its folder can't be created while that is a plain file.
  const fs::path file = PreferenceStore::fileInFolder(blocker / "data");
  PreferenceStore store(file);
  store.setInt("TotalXp", 300);
  {
    LogCapture log;
    EXPECT_FALSE(store.save());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].rfind("error: ", 0), 0u) << log.lines()[0];
    EXPECT_TRUE(log.contains(file.string())) << log.lines()[0];
  }
  fs::remove(blocker);
  // Nothing is set again before this save: the value must still be pending from the failed one,
  // and the missing folders are made on the way.
  ASSERT_TRUE(store.save());
  EXPECT_EQ(PreferenceStore(file).getInt("TotalXp", 0), 300);
}

TEST_F(PreferenceStoreTest, FailedRenameLeavesNoTemporaryFile) {
  PreferenceStore store(file_);
  // A folder in the file's place makes the final rename fail.
  fs::create_directories(file_ / "occupied");
  store.setInt("TotalXp", 300);
  LogCapture log;
  EXPECT_FALSE(store.save());
  EXPECT_EQ(log.lines().size(), 1u);
  std::vector<fs::path> left;
  for (const auto& entry : fs::directory_iterator(dir_.path())) left.push_back(entry.path());
  // Only the obstructing folder may remain; a temporary file would show up beside it.
  EXPECT_EQ(left, std::vector<fs::path>{file_});
}

}  // namespace

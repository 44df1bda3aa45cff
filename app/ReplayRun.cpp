/*
 * Loads a recording and decides whether it may be played, then, for a verified replay, drives the
 * game frame by frame until the player component gives its verdict. The two steps meet through the
 * ReplayPlayer found in the running engine: verify does not take the recording itself but reads it
 * from that player.
 */
#include "app/ReplayRun.h"

#include "app/GameRun.h"
#include "replay/Compatibility.h"
#include "replay/LevelFingerprint.h"
#include "replay/Recording.h"
#include "replay/RecordingFile.h"
#include "replay/ReplayPlayer.h"

namespace replay_run {

std::shared_ptr<const replay::Recording> open(const std::filesystem::path& file, const levels::LevelRoster& roster,
                                              std::string& error) {
  std::optional<replay::Recording> recording = replay::RecordingFile::load(file, error);
  if (!recording) {
    // load can come back empty without giving a reason; that case is reported as a missing file,
    // so the caller still has a line to print.
    if (error.empty()) error = "there is no such file";
    return nullptr;
  }
  const int level = recording->start.level;
  // A level the roster does not know gets fingerprint 0, because its file cannot be asked for;
  // refusal also receives the roster's count.
  const uint64_t levelNow = roster.contains(level) ? replay::levelFingerprint(roster.file(level)) : 0;
  error = replay::refusal(*recording, roster.count(), levelNow);
  if (!error.empty()) return nullptr;
  return std::make_shared<const replay::Recording>(std::move(*recording));
}

int verify(GameRun& run, const std::function<void()>& advanceClock, const std::string& name, std::FILE* out,
           std::FILE* err) {
  // A handle, not a pointer: a level that would not build sends the race scene away.
  const engine::Weak<replay::ReplayPlayer> player(run.engine().findComponent<replay::ReplayPlayer>());
  if (!player) {
    std::fprintf(err, "gravadrome: cannot replay %s: its race scene did not build\n", name.c_str());
    return 2;
  }
  const size_t frames = player->recording().frames.size();
  // Each frame run plays one recorded frame; the one after the last judges.
  for (size_t frame = 0; player && !player->matched() && frame <= frames; ++frame) {
    advanceClock();
    run.frame();
  }
  if (!player || !player->matched()) {
    std::fprintf(err, "gravadrome: replay %s stopped before its end: the race scene went\n", name.c_str());
    return 1;
  }
  // matched() is empty until the verdict is in, so its presence is tested above and its value
  // here.
  if (!*player->matched()) {
    std::fprintf(err,
                 "gravadrome: replay %s did not end as recorded: after its %zu frames the race is in state "
                 "%016llx, the recording ended in %016llx\n",
                 name.c_str(), frames, static_cast<unsigned long long>(player->endHash()),
                 static_cast<unsigned long long>(player->recording().end.bodyHash));
    return 1;
  }
  std::fprintf(out, "replay %s: level %d, %zu frames, race clock %.2f s: ended exactly as recorded (state %016llx)\n",
               name.c_str(), player->recording().start.level, frames, player->recording().end.raceSeconds,
               static_cast<unsigned long long>(player->endHash()));
  return 0;
}

}  // namespace replay_run

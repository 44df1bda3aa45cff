#include "platform/engine/PreferenceStore.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>
#include <system_error>

#include "platform/engine/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int64_t kFormat = 1;

std::string lastError() { return std::error_code(errno, std::generic_category()).message(); }

// Closes on every early return; the write path closes explicitly to see the error.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const { return fd_; }
  int close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

// Each helper below returns an empty text on success, otherwise what went wrong.

std::string readWhole(const fs::path& file, std::string& text) {
  // Opening a FIFO for reading waits for a writer, and a device can be read
  // for ever: the store opens without waiting and reads regular files only.
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) return "it cannot be opened: " + lastError();
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) return "it cannot be examined: " + lastError();
  if (!S_ISREG(status.st_mode)) return "it is not a regular file";
  char buffer[4096];
  for (;;) {
    const ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
    if (count == 0) return {};
    if (count < 0) {
      if (errno == EINTR) continue;
      return "it cannot be read: " + lastError();
    }
    text.append(buffer, static_cast<size_t>(count));
  }
}

bool fitsInt32(const nlohmann::json& value) {
  if (value.is_number_unsigned()) return value.get<uint64_t>() <= std::numeric_limits<int32_t>::max();
  if (!value.is_number_integer()) return false;
  const int64_t number = value.get<int64_t>();
  return number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max();
}

std::string decode(const std::string& text, PreferenceStore::Values& values) {
  // The parser takes a nul byte for the end of the text and would drop what follows.
  if (text.find('\0') != std::string::npos) return "it is not valid JSON";
  const auto document = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded()) return "it is not valid JSON";
  if (!document.is_object()) return "it is not a JSON object";
  const auto format = document.find("format");
  if (format == document.end() || !format->is_number_integer() || format->get<int64_t>() != kFormat)
    return "its format is unknown";
  const auto entries = document.find("values");
  if (entries == document.end() || !entries->is_object()) return "it has no \"values\" object";
  PreferenceStore::Values decoded;
  for (const auto& entry : entries->items()) {
    // The key is dumped as JSON so a newline in it cannot split the log line.
    if (!fitsInt32(entry.value()))
      return "the value of " + nlohmann::json(entry.key()).dump() + " is not a 32-bit integer";
    decoded.emplace(entry.key(), static_cast<int32_t>(entry.value().get<int64_t>()));
  }
  values = std::move(decoded);
  return {};
}

std::string encode(const PreferenceStore::Values& values) {
  nlohmann::json entries = nlohmann::json::object();
  for (const auto& [key, value] : values) entries[key] = value;
  const nlohmann::json document = {{"format", kFormat}, {"values", std::move(entries)}};
  // Keys are meant to be UTF-8; a stray byte becomes U+FFFD instead of making
  // the whole store unsaveable.
  return document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::string writeAndSync(const fs::path& file, std::string_view contents) {
  FileDescriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (fd.get() < 0) return "creating " + file.string() + ": " + lastError();
  while (!contents.empty()) {
    const ssize_t count = ::write(fd.get(), contents.data(), contents.size());
    if (count < 0) {
      if (errno == EINTR) continue;
      return "writing " + file.string() + ": " + lastError();
    }
    contents.remove_prefix(static_cast<size_t>(count));
  }
  if (::fsync(fd.get()) != 0) return "flushing " + file.string() + ": " + lastError();
  if (fd.close() != 0) return "closing " + file.string() + ": " + lastError();
  return {};
}

// Makes the rename itself durable. Best effort: some file systems cannot sync
// a folder, and the file is whole either way.
void syncFolder(const fs::path& folder) {
  FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() >= 0) ::fsync(fd.get());
}

// A save writes a temporary file beside the real one, then renames it; the
// name ends in the saving process's id.
constexpr const char* kTemporaryMark = ".tmp-";

fs::path temporaryFile(const fs::path& file) { return file.string() + kTemporaryMark + std::to_string(::getpid()); }

// A temporary file of this store whose process is gone: a save killed before
// its rename. One of a process still running may be a save under way in
// another copy of the game, and stays.
bool staleTemporary(const fs::directory_entry& entry, const fs::path& file) {
  const std::string name = entry.path().filename().string();
  const std::string prefix = file.filename().string() + kTemporaryMark;
  if (name.compare(0, prefix.size(), prefix) != 0) return false;
  pid_t pid = 0;
  const std::string_view digits = std::string_view(name).substr(prefix.size());
  std::from_chars(digits.data(), digits.data() + digits.size(), pid);
  if (pid <= 0 || digits != std::to_string(pid)) return false;
  std::error_code ignored;
  if (entry.is_symlink(ignored) || !entry.is_regular_file(ignored)) return false;
  // Saves end before the store returns, so one named after this process was left by an earlier one.
  return pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH);
}

// A crash at any point leaves either the old file or the new one, never a mix:
// the new text goes to a temporary file in the same folder, which then replaces
// the real one in a single rename.
std::string writeAtomically(const fs::path& file, std::string_view contents) {
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return "creating the folder " + folder.string() + ": " + error.message();
  const fs::path temporary = temporaryFile(file);
  std::string problem = writeAndSync(temporary, contents);
  if (problem.empty() && std::rename(temporary.c_str(), file.c_str()) != 0)
    problem = "renaming " + temporary.string() + ": " + lastError();
  if (!problem.empty()) {
    ::unlink(temporary.c_str());
    return problem;
  }
  syncFolder(folder);
  return {};
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) { load(); }

std::filesystem::path PreferenceStore::fileInFolder(const std::filesystem::path& folder) {
  return folder / "preferences.json";
}

int32_t PreferenceStore::getInt(std::string_view key, int32_t defaultValue) const {
  const auto found = values_.find(key);
  return found == values_.end() ? defaultValue : found->second;
}

void PreferenceStore::setInt(std::string_view key, int32_t value) {
  // Writing a value that is already stored (the garage re-marks owned colours
  // at every start) must not cost a file write.
  const auto found = values_.find(key);
  if (found == values_.end()) {
    values_.emplace(std::string(key), value);
  } else if (found->second != value) {
    found->second = value;
  } else {
    return;
  }
  changed_ = true;
}

bool PreferenceStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

bool PreferenceStore::save() {
  if (file_.empty() || !changed_) return true;
  const std::string problem = writeAtomically(file_, encode(values_));
  if (!problem.empty()) {
    Log::error("cannot save preferences to " + file_.string() + ": " + problem);
    return false;
  }
  changed_ = false;
  return true;
}

void PreferenceStore::removeStaleTemporaries() {
  if (file_.empty()) return;
  const fs::path folder = file_.has_parent_path() ? file_.parent_path() : fs::path(".");
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    if (staleTemporary(*it, file_)) fs::remove(it->path(), error);
}

void PreferenceStore::load() {
  removeStaleTemporaries();
  std::error_code error;
  // A missing file is the first run, not a fault.
  if (file_.empty() || (!fs::exists(file_, error) && !error)) return;
  std::string text;
  std::string problem = readWhole(file_, text);
  if (problem.empty()) problem = decode(text, values_);
  if (!problem.empty()) moveAside(problem);
}

// Keeps the unusable file for inspection under a name that no earlier one
// holds, so nothing the player had is ever overwritten.
void PreferenceStore::moveAside(std::string_view reason) {
  const std::string prefix = "preferences file " + file_.string() + " is unusable (" + std::string(reason) + "); ";
  for (int number = 1;; ++number) {
    const fs::path aside = file_.string() + ".corrupt-" + std::to_string(number);
    std::error_code error;
    if (fs::exists(fs::symlink_status(aside, error))) continue;
    // Only this store writes these names, so a free name stays free until the rename.
    if (std::rename(file_.c_str(), aside.c_str()) == 0)
      Log::warning(prefix + "moved it to " + aside.string() + " and started empty");
    else
      Log::warning(prefix + "could not move it to " + aside.string() + " (" + lastError() + "); started empty");
    return;
  }
}

}  // namespace engine

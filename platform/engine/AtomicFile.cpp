#include "platform/engine/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <system_error>

namespace engine::atomic_file {
namespace {

namespace fs = std::filesystem;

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

std::string readRegular(const fs::path& file, std::string& text) {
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

std::string read(const fs::path& file, std::string& contents) { return readRegular(file, contents); }

std::string write(const fs::path& file, std::string_view contents) { return writeAtomically(file, contents); }

void removeStaleTemporaries(const fs::path& file) {
  if (file.empty()) return;
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    if (staleTemporary(*it, file)) fs::remove(it->path(), error);
}

// Under a name that no earlier one holds, so nothing the player had is ever overwritten.
std::string setAside(const fs::path& file) {
  for (int number = 1;; ++number) {
    const fs::path aside = file.string() + ".corrupt-" + std::to_string(number);
    std::error_code error;
    if (fs::exists(fs::symlink_status(aside, error))) continue;
    // Only these helpers write these names, so a free name stays free until the rename.
    if (std::rename(file.c_str(), aside.c_str()) == 0) return "moved it to " + aside.string();
    return "could not move it to " + aside.string() + " (" + lastError() + ")";
  }
}

}  // namespace engine::atomic_file

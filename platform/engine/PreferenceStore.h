#pragma once
// The persistent map from text key to 32-bit integer. The file is a small JSON
// document written atomically (temporary file, fsync, rename), so a crash
// mid-save leaves the previous file whole, and its temporary file is removed
// when a store next opens. A file that cannot be used is moved aside, never
// overwritten, and the store starts empty.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class PreferenceStore {
 public:
  using Values = std::map<std::string, int32_t, std::less<>>;

  // Loads the file at once. An empty path keeps the values in memory only.
  explicit PreferenceStore(std::filesystem::path file);

  // Where the store lives inside an app data folder.
  static std::filesystem::path fileInFolder(const std::filesystem::path& folder);

  // An absent key gives the default and stays absent.
  int32_t getInt(std::string_view key, int32_t defaultValue) const;
  void setInt(std::string_view key, int32_t value);
  bool hasKey(std::string_view key) const;

  // Writes the file when something changed since the last load or save; the
  // folder is created if missing. False, with one logged line, when the file
  // cannot be written; the changes stay pending for the next save.
  bool save();

  const Values& values() const { return values_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  // A save killed before its rename leaves its temporary file; loading removes it.
  void load();
  void moveAside(std::string_view reason);

  std::filesystem::path file_;
  Values values_;
  bool changed_ = false;
};

}  // namespace engine

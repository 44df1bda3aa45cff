#include "platform/engine/PreferenceStore.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/engine/AtomicFile.h"
#include "platform/engine/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int64_t kFormat = 1;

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
  const std::string problem = atomic_file::write(file_, encode(values_));
  if (!problem.empty()) {
    Log::error("cannot save preferences to " + file_.string() + ": " + problem);
    return false;
  }
  changed_ = false;
  return true;
}

void PreferenceStore::load() {
  atomic_file::removeStaleTemporaries(file_);
  std::error_code error;
  // A missing file is the first run, not a fault.
  if (file_.empty() || (!fs::exists(file_, error) && !error)) return;
  std::string text;
  std::string problem = atomic_file::read(file_, text);
  if (problem.empty()) problem = decode(text, values_);
  if (!problem.empty()) moveAside(problem);
}

void PreferenceStore::moveAside(std::string_view reason) {
  Log::warning("preferences file " + file_.string() + " is unusable (" + std::string(reason) + "); " +
               atomic_file::setAside(file_) + "; started empty");
}

}  // namespace engine

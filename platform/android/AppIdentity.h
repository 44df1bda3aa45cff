#pragma once
// The identity the platform gives the running app. Only Android has one worth
// asking for; elsewhere the caller falls back to its configured value.
#include <optional>
#include <string>

namespace android {

// The package identifier of the running app, or nothing off Android (or when
// Java could not be asked; the reason is in the log).
std::optional<std::string> platformPackageName();

}  // namespace android

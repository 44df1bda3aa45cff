#pragma once
// The addresses and texts that lead outside the game: the store listing, the
// publisher's page and the share message. The package identifier and the
// publisher name go in as they are, without URL encoding.
#include <string>

namespace store_links {

inline constexpr const char* kShareSubject = "Gravadrome";
inline constexpr const char* kShareSentence = "Hi There down our amazing Gravadrome game.";

// store + "/store/apps/details?id=" + package
std::string listingAddress(const std::string& store, const std::string& package);
// store + "/store/apps/developer?id=" + publisher
std::string publisherAddress(const std::string& store, const std::string& publisher);
// The sentence, a line feed, one space, the listing address.
std::string shareBody(const std::string& listing);

}  // namespace store_links

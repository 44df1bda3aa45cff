/*
 * Joins its arguments onto fixed paths without checking them, so a store prefix that ends in a
 * slash would put two in the address.
 */
#include "menu/StoreLinks.h"

namespace store_links {

std::string listingAddress(const std::string& store, const std::string& package) {
  return store + "/store/apps/details?id=" + package;
}

std::string publisherAddress(const std::string& store, const std::string& publisher) {
  return store + "/store/apps/developer?id=" + publisher;
}

std::string shareBody(const std::string& listing) { return std::string(kShareSentence) + "\n " + listing; }

}  // namespace store_links

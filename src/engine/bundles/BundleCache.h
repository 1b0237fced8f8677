#pragma once
// The on-disk bundle cache, by name and version: "<root>/<name>/<version>/<name>". A
// bundle of the same name and version found here is used without downloading it again
// (after the same checks as a download); another version is another bundle. Files enter
// the cache only after they were checked, so the cache never holds a refused archive
// under a bundle's name.
#include <optional>
#include <string>

namespace engine {

class BundleCache {
 public:
  explicit BundleCache(std::string root) : root_(std::move(root)) {}

  const std::string& root() const { return root_; }

  // The cached file's path (whether or not it exists); nothing for a name that is not a
  // plain name or a version outside 0..65535.
  std::optional<std::string> pathOf(const std::string& name, int version) const;
  // Where a download of that bundle lands before it is checked.
  std::optional<std::string> incomingPathOf(const std::string& name, int version) const;
  bool contains(const std::string& name, int version) const;

  // Makes the bundle's folder; false (logged) when it cannot.
  bool prepareFolder(const std::string& name, int version) const;
  // Moves a checked download into the cache; false (logged) on failure.
  bool admit(const std::string& name, int version) const;
  // Removes one cached bundle (a file found damaged).
  void remove(const std::string& name, int version) const;
  // Removes every cached bundle; false (logged) when something could not be removed.
  bool clear() const;

 private:
  std::string root_;
};

}  // namespace engine

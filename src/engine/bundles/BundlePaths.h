#pragma once
// The names a bundle may use. Bundles are downloaded, so every name in one is checked
// before it is used: entry paths stay inside the bundle, and bundle, scene and template
// names are plain names that can never become paths.
#include <string_view>

namespace engine::bundle_paths {

// A relative path of plain segments joined by '/': no leading '/', no '\\', no ':', no
// empty, "." or ".." segment, no control characters, at most 255 bytes.
bool isConfinedEntryPath(std::string_view path);

// A bundle, scene or template name: 1 to 128 of letters, digits, '_', '-', '.' and ' ',
// not starting with '.'.
bool isPlainName(std::string_view name);

}  // namespace engine::bundle_paths

#pragma once
// Small helpers for web addresses.
#include <string>
#include <string_view>

namespace engine::web_address {

// The address as it may appear in the log: scheme, host (with port) and path only. Query
// strings and fragments may carry keys and user info may carry a password, so they are
// cut off; control characters are percent-encoded so an address cannot forge log lines.
std::string forLog(std::string_view url);

// The scheme in lower case ("http", "file"), or "" when the address has none.
std::string scheme(std::string_view url);

// A "file://" address for an absolute local path, with unsafe characters percent-encoded.
std::string fromFilePath(std::string_view absolutePath);

// The decoded local path of a "file://" address (host part "" or "localhost").
std::string filePath(std::string_view url);

}  // namespace engine::web_address

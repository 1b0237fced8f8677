#pragma once
// SHA-256 digests as lower-case hex text, the form the bundle manifest and the content
// catalogue record.
#include <optional>
#include <string>
#include <string_view>

namespace engine::sha256 {

std::string hex(std::string_view bytes);

// True when `text` has the shape of a digest: 64 hex digits (either case).
bool isDigest(std::string_view text);

// Equal digests, ignoring the case of the hex digits.
bool same(std::string_view a, std::string_view b);

}  // namespace engine::sha256

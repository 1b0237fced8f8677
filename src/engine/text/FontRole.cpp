/*
 * Maps each role to its enumerator's spelling, as views of string literals that never expire.
 */
#include "engine/text/FontRole.h"

namespace engine::text {

std::string_view fontRoleName(FontRole role) {
  switch (role) {
    case FontRole::General:
      return "General";
    case FontRole::DefaultBold:
      return "DefaultBold";
    case FontRole::Arabic:
      return "Arabic";
    case FontRole::BoldSans:
      return "BoldSans";
  }
  // Reached only by a value outside the enum, such as a cast integer.
  return "?";
}

}  // namespace engine::text

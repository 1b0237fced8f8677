#pragma once
#include "zorvik/data/NullableText.h"

// Power-up stock of the player.
struct ExtrasClass {
  NullableText timeSlowers;
  NullableText pathShowers;

  bool operator==(const ExtrasClass&) const = default;
};

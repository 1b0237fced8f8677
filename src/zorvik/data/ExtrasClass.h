#pragma once
#include "zorvik/data/NullableText.h"
#include "zorvik/data/RecordField.h"

// Power-up stock of the player.
struct ExtrasClass {
  NullableText timeSlowers;
  NullableText pathShowers;

  bool operator==(const ExtrasClass&) const = default;

  // The saved fields, in the order they are saved.
  static constexpr auto fields() {
    return std::tuple{recordField("timeSlowers", &ExtrasClass::timeSlowers),
                      recordField("pathShowers", &ExtrasClass::pathShowers)};
  }
};

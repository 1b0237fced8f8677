#pragma once
// How a positioned sound fades with the listener's distance d (between the source's
// minimum and maximum distance; full volume inside the minimum):
//   Logarithmic  gain = min / d, held at its value at the maximum distance beyond it
//   Linear       gain falls in a straight line from 1 at min to 0 at max
//   Custom       as Linear (hand-drawn curves are not modelled)
namespace engine {

enum class RolloffMode { Logarithmic, Linear, Custom };

float distanceGain(RolloffMode mode, float distance, float minDistance, float maxDistance);

}  // namespace engine

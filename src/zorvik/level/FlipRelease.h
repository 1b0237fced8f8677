#pragma once
// What both releasing flippers do to the egg at the bottom of the tip: it is let go and
// falls freely.
namespace flip_release {

void releaseEgg();

}  // namespace flip_release

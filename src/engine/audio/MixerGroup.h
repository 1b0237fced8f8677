#pragma once
// The mixer's groups. Every source plays through one; Music, Effects and Menus are
// themselves mixed into Master.
namespace engine {

enum class MixerGroup { Master, Music, Effects, Menus };

inline constexpr int kMixerGroupCount = 4;

}  // namespace engine

#pragma once
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"

// Stands in for the world map until the map itself is part of the game: the scene shows
// the diamonds and lives area and a few level buttons ("Level_<n>Btn" below this object),
// each of which asks the loading panel to open its level, as the map's buttons will.
// Without a start panel in the game, play counts as started once the map is shown.
class WorldMap_Shell : public engine::Component {
  ZK_COMPONENT(WorldMap_Shell)

 public:
  static constexpr int kLevelButtons = 50;

  static void describe(engine::ComponentTypeBuilder<WorldMap_Shell>& type);
  void start() override;

  // The map answers the player: its first frame has been shown.
  bool interactive() const { return _started; }
  int levelButtons() const { return _buttons; }

 private:
  bool _started = false;
  int _buttons = 0;
};

/*
 * Adds the map's component types to the registry it is given, in one call. It covers the current
 * map's camera, buttons, locks and titles as well as the legacy controllers, and keeps no state of
 * its own.
 */
#include "zorvik/map/MapComponents.h"

#include "engine/object/ComponentRegistry.h"
#include "zorvik/map/Buttons_Controller.h"
#include "zorvik/map/ChapterLock_Controller.h"
#include "zorvik/map/Chapters_Titles_Transition_Controller.h"
#include "zorvik/map/FastForwardingButtons_Controller.h"
#include "zorvik/map/Fast_Forwarding_Buttons_Controller_Fixed_Cam.h"
#include "zorvik/map/Fast_Forwarding_Buttons_Controller_Moving_Cam.h"
#include "zorvik/map/LevelButton_Controller.h"
#include "zorvik/map/Mouse_Controller_Moving_Cam.h"
#include "zorvik/map/Theme_Changer_Fixed_Cam.h"
#include "zorvik/map/Theme_Changer_Moving_Cam.h"
#include "zorvik/map/Touch_Controller.h"
#include "zorvik/map/World_Label_Follower.h"
#include "zorvik/map/World_Map_Controller.h"

void registerMapComponents(engine::ComponentRegistry& registry) {
  registry.add<Mouse_Controller_Moving_Cam>();
  registry.add<FastForwardingButtons_Controller>();
  registry.add<LevelButton_Controller>();
  registry.add<ChapterLock_Controller>();
  registry.add<Chapters_Titles_Transition_Controller>();
  registry.add<World_Map_Controller>();
  registry.add<World_Label_Follower>();
  registry.add<Theme_Changer_Moving_Cam>();
  registry.add<Theme_Changer_Fixed_Cam>();
  registry.add<Buttons_Controller>();
  registry.add<Touch_Controller>();
  // The two arrow variants are added separately although one derives from the other: the
  // fixed-camera class has its own describe, which lists the inherited fields again, so a field
  // added to the base must be named there too.
  registry.add<Fast_Forwarding_Buttons_Controller_Moving_Cam>();
  registry.add<Fast_Forwarding_Buttons_Controller_Fixed_Cam>();
}

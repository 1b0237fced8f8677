/*
 * Hands the scene name to the registered loading panel, which does the load; with no panel, a
 * warning is logged and the scene stays.
 */
#include "zorvik/core/Goto_SceneName.h"

#include "engine/log/Log.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/core/Loading_Panel_Controller.h"

void Goto_SceneName::describe(engine::ComponentTypeBuilder<Goto_SceneName>& type) {
  type.field("sceneName", &Goto_SceneName::sceneName).method("Go", &Goto_SceneName::Go);
}

void Goto_SceneName::Go() {
  Game_Manager* manager = Game_Manager::Instance();
  Loading_Panel_Controller* loading = manager ? manager->Controllers.LoadingPanel.get() : nullptr;
  if (!loading) {
    engine::log::warn("Goto_SceneName : \nno loading panel to load {} with", sceneName);
    return;
  }
  // False tells the panel no ad was watched, so this call does not suppress the interstitial.
  loading->Activate(sceneName, false);
}

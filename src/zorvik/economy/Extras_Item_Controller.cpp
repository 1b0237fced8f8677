/*
 * Turns a duration from Data_Vault's constants into a timed effect on Level_Controller's
 * Extras_Manager. Initiate has to come first: it recognises the item, reads the duration and sets
 * _known, without which Run ends at once. Run then switches the effect on, plays one pulse per
 * second of duration and switches it off. ExtrasMenu_Controller calls them in that order and
 * awaits Run to learn that the effect is over.
 */
#include "zorvik/economy/Extras_Item_Controller.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/data/Data_Vault.h"
#include "zorvik/economy/LivesArithmetic.h"
#include "zorvik/level/Level_Controller.h"
#include "zorvik/ui/UiTexts.h"

void Extras_Item_Controller::describe(engine::ComponentTypeBuilder<Extras_Item_Controller>& type) {
  (void)type;
}

void Extras_Item_Controller::awake() {
  if (engine::SceneObject* t = Game_Manager::getChildGameObject(&object(), "digitalTimer"))
    digitalTimer = t->handle();
  timerTxt = UiTexts::find(&object(), "timerTxt");
  pulseTxt = UiTexts::find(&object(), "pulseTxt");
}

// A search inside the name, so added text around it does no harm. switchEffect takes any other
// name for a path shower, which is why Run checks _known first.
bool Extras_Item_Controller::isTimeSlower() const {
  return object().name().find(kTimeSlowerItem) != std::string::npos;
}

std::string Extras_Item_Controller::clockText(int seconds) {
  // Negative input shows as "0:0"; 125 gives "2:5" and 60 gives "1:0".
  seconds = std::max(seconds, 0);
  return std::to_string(seconds / 60) + ":" + std::to_string(seconds % 60);
}

bool Extras_Item_Controller::Initiate() {
  const std::string& name = object().name();
  const bool slower = name.find(kTimeSlowerItem) != std::string::npos;
  const bool shower = name.find(kPathShowerItem) != std::string::npos;
  _known = slower || shower;
  if (!_known) {
    engine::log::error("ItemName not recognized, please check !");
    return false;
  }
  const auto& k = Data_Vault::constants;
  const auto duration = LivesArithmetic::parseWhole(slower ? k.Extras_TimeSlower_EffectDuration
                                                           : k.Extras_PathShower_EffectDuration);
  // Zero is accepted: Run then switches the effect on and straight off without a tick.
  if (!duration || *duration < 0) {
    engine::log::error("Extras_Item_Controller : \nthe effect duration of {} is not a whole number", name);
    _known = false;
    return false;
  }
  _effectTimeInSeconds = static_cast<int>(*duration);
  _minutes = _effectTimeInSeconds / 60;
  _seconds = _effectTimeInSeconds % 60;
  if (engine::ui::Text* t = timerTxt.get()) t->text = clockText(_effectTimeInSeconds);
  if (engine::ui::Text* t = pulseTxt.get()) t->text = clockText(_effectTimeInSeconds);
  return true;
}

void Extras_Item_Controller::switchEffect(bool on) const {
  Extras_Manager_Class& effects = Level_Controller::Extras_Manager;
  if (isTimeSlower())
    on ? effects.Time_Slowers.Activate() : effects.Time_Slowers.De_Activate();
  else
    on ? effects.Path_Showers.Activate() : effects.Path_Showers.De_Activate();
}

namespace {

// The game stands still: the master clock is stopped or a dialog is up.
bool held() {
  Game_Manager* gm = Game_Manager::existing();
  // Without a manager nothing can hold the countdown, so it goes on.
  if (!gm) return false;
  if (!gm->_Timer_Manager._isMasterTimerEnabled) return true;
  return std::any_of(gm->ActiveDialogsList.begin(), gm->ActiveDialogsList.end(),
                     [](const engine::ObjectHandle& h) { return static_cast<bool>(h); });
}

}  // namespace

engine::Routine Extras_Item_Controller::Run() {
  engine::ComponentHandle<Extras_Item_Controller> self(this);
  if (_isRunning || !_known) co_return;
  _isRunning = true;
  switchEffect(true);
  const int duration = _effectTimeInSeconds;
  for (int i = 1; i <= duration; ++i) {
    // Checked only between ticks: one already begun plays to its end before the hold takes effect.
    while (held()) {
      co_await engine::NextFrame{};
      if (!self) co_return;
    }
    // Growing and shrinking take kPulseSeconds each, 0.5 + 0.5 = 1 second per tick.
    for (int leg = 0; leg < 2; ++leg) {
      const float from = leg == 0 ? 1.0f : kPulseScale;
      const float to = leg == 0 ? kPulseScale : 1.0f;
      double elapsed = 0;
      while (elapsed + 1e-9 < kPulseSeconds) {
        co_await engine::NextFrame{};
        // The item may be destroyed during any wait, so its members are not touched before this
        // test.
        if (!self) co_return;
        // Unscaled time keeps the tick at a real second whatever the time scale.
        elapsed += self->world().time().unscaledDeltaTime();
        const float f = static_cast<float>(std::min(elapsed / kPulseSeconds, 1.0));
        if (engine::SceneObject* d = self->digitalTimer.get())
          d->transform().setLocalScale(engine::Vec3(from + (to - from) * f));
      }
      // The number changes at the peak of the pulse. For a duration of 3 it reads "0:2" after
      // about 0.5 s and "0:0" after about 2.5 s, and the effect ends at about 3 s.
      if (leg == 0) {
        if (engine::ui::Text* t = self->timerTxt.get()) t->text = clockText(duration - i);
        if (engine::ui::Text* t = self->pulseTxt.get()) t->text = clockText(duration - i);
      }
    }
  }
  self->switchEffect(false);
  self->_isRunning = false;
}

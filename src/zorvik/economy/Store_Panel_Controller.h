#pragma once
// The store: its main page with the stock, the way to the power-ups and the free-diamonds
// video, and the power-ups page with the eight bundles (each confirmed in the purchase
// dialog). Opened from the HUD's store button, the store-redirect panel and the lives
// shortfall; not while a power-up launch runs.
#include <string>

#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"
#include "zorvik/ui/Panel_Controller.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class Store_Panel_Controller : public Panel_Controller {
  ZK_COMPONENT(Store_Panel_Controller)

 public:
  static constexpr double kWatchSeconds = 5;
  static constexpr int kFreeDiamonds = 15;

  engine::ObjectHandle bodyStore, bodyPowerUps, backBtn, freeDiamondsSeparatorPanel, fDBShockwave;
  engine::ComponentHandle<engine::ui::Button> freeDiamondsBtn;
  engine::ComponentHandle<engine::ui::Text> titleTxt, timeSlowesStoreDisplayTxt, pathShowersStoreDisplayTxt,
      powerUpsBtnTxt, timeSlowersTitleTxt, pathShowersTitleTxt, freeDiamondsBtnTxt, newTagTxt;
  // Price and count texts of the bundles, time slowers A to D then path showers A to D.
  engine::ComponentHandle<engine::ui::Text> costTxt[8], countTxt[8];
  std::string page;
  bool _isFreeDiamondsRunning = false;
  bool _isFreeDiamondsWatchRunning = false;

  static void describe(engine::ComponentTypeBuilder<Store_Panel_Controller>& type);
  void awake() override;
  void start() override;

  // "Store" (the main page) or "PowerUps".
  void Activate(const std::string& _option);
  void ActivateStore() { Activate("Store"); }
  void ActivatePowerUps() { Activate("PowerUps"); }
  void Close_Panel();
  // Shut at once: the reward flow and the watch stop with their flags, and the watch starts
  // again (it runs for the whole session).
  void closeNow() override;
  void Buy_TimeSlowers_Bundle_A();
  void Buy_TimeSlowers_Bundle_B();
  void Buy_TimeSlowers_Bundle_C();
  void Buy_TimeSlowers_Bundle_D();
  void Buy_PathShowers_Bundle_A();
  void Buy_PathShowers_Bundle_B();
  void Buy_PathShowers_Bundle_C();
  void Buy_PathShowers_Bundle_D();
  void FreeDiamonds_Action();
  void WatchFreeDiamonds();
  // The stock texts of the main page.
  void showStock(const std::string& timeSlowers, const std::string& pathShowers);

 private:
  using Self = engine::ComponentHandle<Store_Panel_Controller>;
  static engine::Routine freeDiamondsWatch(Self self);
  void fillBundles();
  void forward(int bundle);
  void showHighlightIfReady();
};

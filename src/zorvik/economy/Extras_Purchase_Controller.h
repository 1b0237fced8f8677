#pragma once
// The confirmation of a power-up bundle: "You will be getting 5 Time Slowers for 235
// diamonds." with the price, opened only when the balance covers it (otherwise the
// store-redirect panel says how many diamonds are missing). One confirm per opening: taps
// during the close animation buy nothing more.
#include <string>

#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "zorvik/economy/ExtrasManagerClass.h"
#include "zorvik/ui/Panel_Controller.h"

namespace engine::ui {
class Text;
}

class Extras_Purchase_Controller : public Panel_Controller {
  ZK_COMPONENT(Extras_Purchase_Controller)

 public:
  ExtrasManagerClass::ExtrasManOperation selectedOperation = ExtrasManagerClass::ExtrasManOperation::Buy;
  ExtrasManagerClass::ExtrasManItem selectedItem = ExtrasManagerClass::ExtrasManItem::TimeSlowers_Bundle_A;
  std::string Item_Name;
  int Item_Count = 0;
  int Diamonds_Count = 0;
  engine::ComponentHandle<engine::ui::Text> msgTxt, diamondsCountTxt, okBtnTxt;

  static void describe(engine::ComponentTypeBuilder<Extras_Purchase_Controller>& type);
  void awake() override;
  void start() override;

  void Buy_TimeSlowers_Bundle_A() { prepare(ExtrasManagerClass::ExtrasManItem::TimeSlowers_Bundle_A); }
  void Buy_TimeSlowers_Bundle_B() { prepare(ExtrasManagerClass::ExtrasManItem::TimeSlowers_Bundle_B); }
  void Buy_TimeSlowers_Bundle_C() { prepare(ExtrasManagerClass::ExtrasManItem::TimeSlowers_Bundle_C); }
  void Buy_TimeSlowers_Bundle_D() { prepare(ExtrasManagerClass::ExtrasManItem::TimeSlowers_Bundle_D); }
  void Buy_PathShowers_Bundle_A() { prepare(ExtrasManagerClass::ExtrasManItem::PathShowers_Bundle_A); }
  void Buy_PathShowers_Bundle_B() { prepare(ExtrasManagerClass::ExtrasManItem::PathShowers_Bundle_B); }
  void Buy_PathShowers_Bundle_C() { prepare(ExtrasManagerClass::ExtrasManItem::PathShowers_Bundle_C); }
  void Buy_PathShowers_Bundle_D() { prepare(ExtrasManagerClass::ExtrasManItem::PathShowers_Bundle_D); }
  // The bundle of `item` prepared and the dialog opened (or the shortfall shown).
  void prepare(ExtrasManagerClass::ExtrasManItem item);
  void Confirm_Action();
  void Close_Panel();

  bool confirmedThisOpening() const { return _confirmed; }

 private:
  bool _confirmed = false;
};

#pragma once
// The power-up stock of the player record: bundles bought for diamonds, one power-up taken
// per launch. Every change is saved at once and the stock and diamond displays follow.
#include <optional>
#include <string>
#include <string_view>

class Game_Manager;
struct ConstantsClass;

class ExtrasManagerClass {
 public:
  enum class ExtrasManOperation { Consume = 0, Buy = 1 };
  enum class ExtrasManItem {
    TimeSlower = 0,
    PathShower = 1,
    TimeSlowers_Bundle_A = 2,
    TimeSlowers_Bundle_B = 3,
    TimeSlowers_Bundle_C = 4,
    TimeSlowers_Bundle_D = 5,
    PathShowers_Bundle_A = 6,
    PathShowers_Bundle_B = 7,
    PathShowers_Bundle_C = 8,
    PathShowers_Bundle_D = 9,
  };
  enum class Kind { TimeSlowers, PathShowers };
  // What a purchase came to.
  enum class Outcome { Done, OverLimit, TooFewDiamonds, Unreadable };

  // A bundle's kind, count and price as the constants give them now.
  struct Bundle {
    Kind kind = Kind::TimeSlowers;
    int count = 0;
    int price = 0;
  };

  explicit ExtrasManagerClass(Game_Manager& manager) : _manager(manager) {}

  // The enumeration's name ("TimeSlowers_Bundle_A"), which the player sees in the toast.
  static std::string_view itemName(ExtrasManItem item);
  // The bundle of `item`; nothing for the two single items or unreadable constants.
  static std::optional<Bundle> bundle(ExtrasManItem item, const ConstantsClass& constants);
  // The stock of a kind in the record; nothing when the text is not a number.
  static std::optional<int> stock(Kind kind);

  Outcome Work(ExtrasManOperation _operation, ExtrasManItem _item);
  // Adds the bundle and takes its price, refusing (nothing changed, nothing saved) when the
  // stock would pass its limit or the balance is short of the price.
  Outcome BuyExtras(ExtrasManItem _item);
  void ConsumeExtras(ExtrasManItem _item);

 private:
  void saveAndRefresh();
  void toast(const std::string& message);
  Game_Manager& _manager;
};

#pragma once
// The local game-services stand-in's settings: the "gameServices" section of
// "standIns.json" and the flags --game-services=MODE, --game-services-delay=S.
//
//   {"gameServices": {"mode": "answers", "delaySeconds": 1, "userName": "Zoë",
//                     "userId": "g0123", "interactiveAnswer": "ask"}}
//
// "interactiveAnswer": "ask" shows the sign-in dialog, "yes" and "no" answer it at once
// (for bots and headless runs).
#include <string>
#include <string_view>

#include "platform/standin/StandInBehaviour.h"

struct GameServicesSettings {
  static constexpr const char* kSection = "gameServices";
  static constexpr const char* kFlag = "game-services";
  enum class InteractiveAnswer { Ask, Yes, No };

  StandInBehaviour behaviour;
  std::string userName = "Zorvik Player";
  std::string userId = "g07311946528";
  InteractiveAnswer interactiveAnswer = InteractiveAnswer::Ask;

  static GameServicesSettings load(const std::string& dataFolder, GameServicesSettings defaults);
  bool applyFlag(std::string_view argument) { return behaviour.applyFlag(argument, kFlag); }
};

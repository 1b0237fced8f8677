#pragma once
// The analytics and remote-configuration stand-ins' settings, from "standIns.json":
//
//   {"analytics": {"mode": "answers", "delaySeconds": 0.5},
//    "remoteConfig": {"mode": "answers", "delaySeconds": 2, "source": "http://127.0.0.1/rc.json"}}
//
// and the flags --analytics=MODE, --analytics-delay=S, --remote-config=MODE,
// --remote-config-delay=S, --remote-config-source=ADDRESS. Without a source the remote
// configuration is "remote-config.json" in the data folder.
#include <string>
#include <string_view>

#include "platform/standin/StandInBehaviour.h"

struct AnalyticsSettings {
  static constexpr const char* kSection = "analytics";
  static constexpr const char* kFlag = "analytics";
  static constexpr const char* kFileName = "analytics.jsonl";

  StandInBehaviour behaviour;

  static AnalyticsSettings load(const std::string& dataFolder, AnalyticsSettings defaults);
  bool applyFlag(std::string_view argument) { return behaviour.applyFlag(argument, kFlag); }
};

struct RemoteConfigSettings {
  static constexpr const char* kSection = "remoteConfig";
  static constexpr const char* kFlag = "remote-config";
  static constexpr const char* kFileName = "remote-config.json";

  StandInBehaviour behaviour;
  std::string source;  // "", a file:// or an http(s):// address

  static RemoteConfigSettings load(const std::string& dataFolder, RemoteConfigSettings defaults);
  bool applyFlag(std::string_view argument);
};

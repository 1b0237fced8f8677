#include "zorvik/data/PlayerFileLayout.h"

#include <array>

namespace {

using L = PlayerFileLayout;

constexpr L::Member kPlayer[] = {
    {"creationDateTime", L::String, L::Player},
    {"latestUnlockedLevel", L::String, L::Player},
    {"latestUnlockedChapter", L::String, L::Player},
    {"overallScore", L::String, L::Player},
    {"overallStars", L::String, L::Player},
    {"playerName", L::String, L::Player},
    {"remainingLives", L::String, L::Player},
    {"latestLostLifeDateTime", L::String, L::Player},
    {"livesRecoveryStartDateTime", L::String, L::Player},
    {"livesRecoverySwitch", L::String, L::Player},
    {"diamonds", L::String, L::Player},
    {"extras", L::Class, L::Extras},
    {"chapterLockingEnabled", L::String, L::Player},
    {"levelDetails", L::SystemClass, L::LevelList},
    {"fileLog", L::Class, L::FileLog},
};
constexpr L::Member kExtras[] = {
    {"timeSlowers", L::String, L::Extras},
    {"pathShowers", L::String, L::Extras},
};
constexpr L::Member kLevelList[] = {
    {"_items", L::Class, L::LevelArray},
    {"_size", L::Primitive, L::LevelList},
    {"_version", L::Primitive, L::LevelList},
};
constexpr L::Member kLevel[] = {
    {"num", L::Primitive, L::Level},
    {"score", L::String, L::Level},
    {"stars", L::String, L::Level},
    {"matchTime", L::String, L::Level},
    {"firstCompletion_dateTime", L::String, L::Level},
};
constexpr L::Member kFileLog[] = {
    {"rateGame", L::Class, L::RateGame},
    {"lastLoginDateTime", L::String, L::FileLog},
    {"fileStatus", L::String, L::FileLog},
    {"playerNameChanges", L::Class, L::NameChanges},
};
constexpr L::Member kRateGame[] = {
    {"status", L::String, L::RateGame},
    {"lastRequestDateTime", L::String, L::RateGame},
    {"counter", L::String, L::RateGame},
};
constexpr L::Member kNameChanges[] = {
    {"changedBefore", L::String, L::NameChanges},
    {"details", L::SystemClass, L::DetailsList},
};
constexpr L::Member kDetailsList[] = {
    {"_items", L::Class, L::DetailsArray},
    {"_size", L::Primitive, L::DetailsList},
    {"_version", L::Primitive, L::DetailsList},
};
constexpr L::Member kDetail[] = {
    {"previousName", L::String, L::Detail},
    {"newName", L::String, L::Detail},
    {"changeDateTime", L::String, L::Detail},
};

const std::array<L::ClassLayout, L::kClassCount> kLayouts = {{
    {L::Player, "playerDataClass", false, kPlayer},
    {L::Extras, "ExtrasClass", false, kExtras},
    {L::LevelList, "", true, kLevelList},
    {L::Level, "LevelClass", false, kLevel},
    {L::FileLog, "FileLogClass", false, kFileLog},
    {L::RateGame, "RateGameClass", false, kRateGame},
    {L::NameChanges, "LogFile_PlayerNameChangesClass", false, kNameChanges},
    {L::DetailsList, "", true, kDetailsList},
    {L::Detail, "LogFile_PlayerNameChanges_DetailsClass", false, kDetail},
}};

constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";

}  // namespace

const PlayerFileLayout::ClassLayout& PlayerFileLayout::layout(Kind kind) { return kLayouts.at(kind); }

std::string_view PlayerFileLayout::elementClassName(Kind listOrArray) {
  return (listOrArray == LevelList || listOrArray == LevelArray) ? layout(Level).name : layout(Detail).name;
}

std::string PlayerFileLayout::listClassName(Kind list, std::string_view libraryName) {
  std::string name(kListPrefix);
  name += elementClassName(list);
  name += ", ";
  name += libraryName;
  name += "]]";
  return name;
}

std::string PlayerFileLayout::arrayClassName(Kind list) { return std::string(elementClassName(list)) + "[]"; }

bool PlayerFileLayout::matchListClassName(std::string_view name, Kind& list) {
  if (!name.starts_with(kListPrefix) || !name.ends_with("]]")) return false;
  std::string_view inner = name.substr(kListPrefix.size(), name.size() - kListPrefix.size() - 2);
  auto comma = inner.find(',');
  if (comma == std::string_view::npos) return false;
  std::string_view element = inner.substr(0, comma);
  // The element's library may carry any name, but no further type arguments.
  if (inner.find('[') != std::string_view::npos || inner.find(']') != std::string_view::npos) return false;
  if (element == layout(Level).name) {
    list = LevelList;
    return true;
  }
  if (element == layout(Detail).name) {
    list = DetailsList;
    return true;
  }
  return false;
}

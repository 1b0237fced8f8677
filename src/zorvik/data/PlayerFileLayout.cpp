/*
 * Turns the field lists of the record classes into the member tables that the save file's writer
 * and reader both look up, and builds or recognises the names of the two list classes. The game
 * class tables are computed at compile time from the same field lists that give access to the
 * data, so names, order and types cannot drift apart from the record. The two lists have tables
 * laid out by hand.
 */
#include "zorvik/data/PlayerFileLayout.h"

#include "zorvik/data/playerDataClass.h"

#include <array>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace {

using L = PlayerFileLayout;

// A game class's members are its field lists: texts are strings, whole numbers 32-bit
// integers, nested classes references, and vectors the system list of their element.
template <class Owner, class Type>
constexpr L::Member memberOf(std::string_view name) {
  if constexpr (std::is_same_v<Type, NullableText>)
    return {name, L::String, L::kindOf<Owner>()};
  else if constexpr (std::is_same_v<Type, std::int32_t>)
    return {name, L::Primitive, L::kindOf<Owner>()};
  else if constexpr (SavedRecordList<Type>)
    return {name, L::SystemClass, L::listKindOf<typename Type::value_type>()};
  else
    return {name, L::Class, L::kindOf<Type>()};
}

template <SavedRecord Record>
constexpr auto membersOf() {
  // One slot per field, filled in field list order. The reader counts on that order when it hands
  // values back to fields by position.
  std::array<L::Member, recordFieldCount<Record>()> members{};
  size_t i = 0;
  forEachField<Record>([&](const auto& field) {
    using Type = std::remove_cvref_t<decltype(std::declval<const Record&>().*field.member)>;
    members[i++] = memberOf<Record, Type>(field.name);
  });
  return members;
}

template <SavedRecord Record>
constexpr auto kMembers = membersOf<Record>();

// The members of System.Collections.Generic.List<T>, in ListMember order.
constexpr std::array<L::Member, 3> listMembers(L::Kind list, L::Kind array) {
  return {{{"_items", L::Class, array}, {"_size", L::Primitive, list}, {"_version", L::Primitive, list}}};
}
constexpr auto kLevelList = listMembers(L::LevelList, L::LevelArray);
constexpr auto kDetailsList = listMembers(L::DetailsList, L::DetailsArray);

// layout() uses the kind as an index, so the rows must stand in the order of Kind. The member
// columns are spans over the constants above, which live as long as the program.
const std::array<L::ClassLayout, L::kClassCount> kLayouts = {{
    {L::Player, "playerDataClass", false, kMembers<playerDataClass>},
    {L::Extras, "ExtrasClass", false, kMembers<ExtrasClass>},
    {L::LevelList, "", true, kLevelList},
    {L::Level, "LevelClass", false, kMembers<LevelClass>},
    {L::FileLog, "FileLogClass", false, kMembers<FileLogClass>},
    {L::RateGame, "RateGameClass", false, kMembers<RateGameClass>},
    {L::NameChanges, "LogFile_PlayerNameChangesClass", false, kMembers<LogFile_PlayerNameChangesClass>},
    {L::DetailsList, "", true, kDetailsList},
    {L::Detail, "LogFile_PlayerNameChanges_DetailsClass", false,
     kMembers<LogFile_PlayerNameChanges_DetailsClass>},
}};

constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";

}  // namespace

const PlayerFileLayout::ClassLayout& PlayerFileLayout::layout(Kind kind) { return kLayouts.at(kind); }

std::string_view PlayerFileLayout::elementClassName(Kind listOrArray) {
  // A kind outside the level pair is taken for the details pair, so callers must pass only a list
  // or array kind.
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

// Sets list only when it returns true; after false the caller must not read it.
bool PlayerFileLayout::matchListClassName(std::string_view name, Kind& list) {
  if (!name.starts_with(kListPrefix) || !name.ends_with("]]")) return false;
  // The prefix ends in "[[", which cannot overlap the closing "]]", so the subtraction cannot
  // wrap. For a name ending in "[[LevelClass, Lib]]", inner is "LevelClass, Lib" and element is
  // "LevelClass".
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

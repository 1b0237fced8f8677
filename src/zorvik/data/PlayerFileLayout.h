#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

struct playerDataClass;
struct ExtrasClass;
struct LevelClass;
struct FileLogClass;
struct RateGameClass;
struct LogFile_PlayerNameChangesClass;
struct LogFile_PlayerNameChanges_DetailsClass;

// What the save file holds: the record kinds of the binary object-graph format we use
// and the member layout of every class of the player record. Shared by the writer and
// the reader so that both agree on names, order and types. The members of the game
// classes are their field lists (RecordField.h); only the two lists are laid out here.
class PlayerFileLayout {
 public:
  // Record types of the format (only those the player file can contain are used).
  enum Record : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
  };
  // Member binary types.
  enum BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
  };
  static constexpr std::uint8_t kPrimitiveInt32 = 8;
  static constexpr std::uint8_t kArraySingle = 0;

  // The objects of the graph. The first nine are classes; the last two the arrays that
  // hold the entries of the two lists.
  enum Kind : std::uint8_t {
    Player,
    Extras,
    LevelList,
    Level,
    FileLog,
    RateGame,
    NameChanges,
    DetailsList,
    Detail,
    LevelArray,
    DetailsArray,
  };
  static constexpr int kClassCount = 9;
  // Members of the two list classes, by position.
  enum ListMember : std::uint8_t { ListItems, ListSize, ListVersion };

  // The kind of a game class; the list and the array that hold a class's entries.
  template <class Record>
  static constexpr Kind kindOf();
  template <class Element>
  static constexpr Kind listKindOf();
  template <class Element>
  static constexpr Kind arrayKindOf();

  struct Member {
    std::string_view name;
    BinaryType type;
    Kind target;  // for Class and SystemClass members: the kind referred to
  };
  struct ClassLayout {
    Kind kind;
    std::string_view name;  // record name of game classes; empty for the two lists
    bool isList;            // written as a system class
    std::span<const Member> members;
  };

  static const ClassLayout& layout(Kind kind);

  // The library every game class of our files belongs to.
  static constexpr std::string_view kLibraryName =
      "ZorvikGame, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
  static constexpr std::int32_t kLibraryId = 2;

  // "System.Collections.Generic.List`1[[LevelClass, <library>]]" for a list kind.
  static std::string listClassName(Kind list, std::string_view libraryName);
  // The element class of a list or array kind ("LevelClass", ...).
  static std::string_view elementClassName(Kind listOrArray);
  // The array class named in the list's "_items" member ("LevelClass[]", ...).
  static std::string arrayClassName(Kind list);
  // Kind of a list class name written by any library, or nothing.
  static bool matchListClassName(std::string_view name, Kind& list);
};

template <class Record>
constexpr PlayerFileLayout::Kind PlayerFileLayout::kindOf() {
  if constexpr (std::is_same_v<Record, playerDataClass>)
    return Player;
  else if constexpr (std::is_same_v<Record, ExtrasClass>)
    return Extras;
  else if constexpr (std::is_same_v<Record, LevelClass>)
    return Level;
  else if constexpr (std::is_same_v<Record, FileLogClass>)
    return FileLog;
  else if constexpr (std::is_same_v<Record, RateGameClass>)
    return RateGame;
  else if constexpr (std::is_same_v<Record, LogFile_PlayerNameChangesClass>)
    return NameChanges;
  else if constexpr (std::is_same_v<Record, LogFile_PlayerNameChanges_DetailsClass>)
    return Detail;
  else
    static_assert(!sizeof(Record*), "not a class of the player record");
}

template <class Element>
constexpr PlayerFileLayout::Kind PlayerFileLayout::listKindOf() {
  static_assert(kindOf<Element>() == Level || kindOf<Element>() == Detail, "no list of this class is saved");
  return kindOf<Element>() == Level ? LevelList : DetailsList;
}

template <class Element>
constexpr PlayerFileLayout::Kind PlayerFileLayout::arrayKindOf() {
  return listKindOf<Element>() == LevelList ? LevelArray : DetailsArray;
}

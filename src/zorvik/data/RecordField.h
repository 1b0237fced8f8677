#pragma once
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

// One saved field of a record class: the name it is saved under and the member that holds
// it. Every saved class lists its fields once, in declared order, in a
// `static constexpr auto fields()`; the save file writer, its reader and the JSON form all
// walk that list, so a field is added, renamed or reordered in one place.
template <class Record, class Type>
struct RecordField {
  std::string_view name;
  Type Record::*member;
};

template <class Record, class Type>
constexpr RecordField<Record, Type> recordField(std::string_view name, Type Record::*member) {
  return {name, member};
}

// A class with a field list.
template <class T>
concept SavedRecord = requires { T::fields(); };

// A field that holds a list of records.
template <class T>
concept SavedRecordList =
    SavedRecord<typename T::value_type> && std::is_same_v<T, std::vector<typename T::value_type>>;

template <class Record>
constexpr size_t recordFieldCount() {
  return std::tuple_size_v<decltype(Record::fields())>;
}

// Calls `visit(field)` for every field of `Record`, in declared order.
template <SavedRecord Record, class Visit>
constexpr void forEachField(Visit&& visit) {
  std::apply([&](const auto&... field) { (visit(field), ...); }, Record::fields());
}

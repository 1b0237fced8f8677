/*
 * Encodes a player record as the binary object graph the reader expects. The root is written
 * first. Each nested record, list or array it meets gets an id and a place in a queue, and only a
 * reference is put in the stream at that point. The queue is then emptied in order, with each
 * object able to add more. Texts are written in place at their first use and by reference
 * afterwards.
 */
#include "zorvik/data/PlayerFileWriter.h"

#include "zorvik/data/PlayerFileLayout.h"
#include "zorvik/data/RecordField.h"

#include <array>
#include <deque>
#include <unordered_map>

namespace {

using L = PlayerFileLayout;

class Encoder {
 public:
  explicit Encoder(std::string_view libraryName) : _library(libraryName) {}

  std::string run(const playerDataClass& record) {
    _out.reserve(4096 + 64 * record.levelDetails.size());
    u8(L::SerializedStreamHeader);
    i32(1);   // root object id
    i32(-1);  // header id
    i32(1);   // major version
    i32(0);   // minor version
    u8(L::BinaryLibrary);
    i32(L::kLibraryId);
    lps(_library);
    _nextId = 3;  // 1 is the root, 2 the library

    // The id must be the root id given in the header above, as the reader starts there.
    writeRecord(1, record);
    // Objects follow in the order they were first referred to.
    while (!_queue.empty()) {
      // Copied out and removed before the call, because writing the object may push new entries
      // onto the queue.
      Pending p = _queue.front();
      _queue.pop_front();
      (this->*p.write)(p.id, p.object);
    }
    u8(L::MessageEnd);
    return std::move(_out);
  }

 private:
  // Holds the address of a part of the caller's record with its type erased, together with the one
  // function that knows the type. The record must stay unchanged until run() returns.
  struct Pending {
    std::int32_t id;
    void (Encoder::*write)(std::int32_t id, const void* object);
    const void* object;
  };

  void u8(std::uint8_t v) { _out.push_back(static_cast<char>(v)); }
  void i32(std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) u8(static_cast<std::uint8_t>(u >> (8 * i)));
  }
  void lps(std::string_view s) {
    auto n = static_cast<std::uint32_t>(s.size());
    // Runs at least once, so an empty text still gets its length byte 0. A length of 300 is
    // written as AC 02: the low seven bits with the high bit set, then the rest.
    do {
      std::uint8_t b = n & 0x7F;
      n >>= 7;
      u8(n ? (b | 0x80) : b);
    } while (n);
    _out.append(s);
  }

  void text(const NullableText& value) {
    if (!value) {
      u8(L::ObjectNull);
      return;
    }
    // The next id is stored only if the text is new, and is used up only in the branch that writes
    // it. Equal texts in different fields thus share one record.
    auto [it, isNew] = _strings.try_emplace(*value, _nextId);
    if (!isNew) {
      u8(L::MemberReference);
      i32(it->second);
      return;
    }
    u8(L::BinaryObjectString);
    i32(_nextId++);
    lps(*value);
  }

  template <class T, void (Encoder::*Write)(std::int32_t, const T&)>
  void writeErased(std::int32_t id, const void* object) {
    (this->*Write)(id, *static_cast<const T*>(object));
  }

  // Members that are objects are written later, as a reference now.
  template <class T, void (Encoder::*Write)(std::int32_t, const T&)>
  void reference(const T& object) {
    // The id is fixed now, though the object's own record follows later, so the reference can be
    // written at once.
    std::int32_t id = _nextId++;
    _queue.push_back({id, &Encoder::writeErased<T, Write>, &object});
    u8(L::MemberReference);
    i32(id);
  }

  // The first object of a class carries the member layout; later ones point to it.
  void beginObject(L::Kind kind, std::int32_t id) {
    // Zero means the class has not been written yet; object ids start at 1, so it cannot be
    // mistaken for one. Arrays have no entry here and must not be passed.
    std::int32_t& metadata = _metadataId[kind];
    if (metadata) {
      u8(L::ClassWithId);
      i32(id);
      i32(metadata);
      return;
    }
    metadata = id;
    const L::ClassLayout& layout = L::layout(kind);
    u8(layout.isList ? L::SystemClassWithMembersAndTypes : L::ClassWithMembersAndTypes);
    i32(id);
    lps(layout.isList ? L::listClassName(kind, _library) : std::string(layout.name));
    i32(static_cast<std::int32_t>(layout.members.size()));
    for (const L::Member& m : layout.members) lps(m.name);
    for (const L::Member& m : layout.members) u8(m.type);
    // Follows the order of the type bytes just written. Texts add nothing here, and the reader
    // consumes exactly these extras for each type.
    for (const L::Member& m : layout.members) {
      if (m.type == L::Primitive) {
        u8(L::kPrimitiveInt32);
      } else if (m.type == L::SystemClass) {
        lps(L::listClassName(m.target, _library));
      } else if (m.type == L::Class) {
        if (m.target == L::LevelArray || m.target == L::DetailsArray)
          lps(L::arrayClassName(kind));
        else
          lps(L::layout(m.target).name);
        i32(L::kLibraryId);
      }
    }
    if (!layout.isList) i32(L::kLibraryId);
  }

  template <SavedRecord T>
  void writeRecord(std::int32_t id, const T& record) {
    beginObject(L::kindOf<T>(), id);
    // Values must come in the order of the names in the layout; both are drawn from the same field
    // list.
    forEachField<T>([&](const auto& field) { member(record.*field.member); });
  }

  void member(const NullableText& value) { text(value); }
  void member(std::int32_t value) { i32(value); }
  template <SavedRecord T>
  void member(const T& nested) {
    reference<T, &Encoder::writeRecord<T>>(nested);
  }
  template <class T>
  void member(const std::vector<T>& items) {
    reference<std::vector<T>, &Encoder::writeList<T>>(items);
  }

  template <class T>
  void writeList(std::int32_t id, const std::vector<T>& items) {
    beginObject(L::listKindOf<T>(), id);
    // The list and its array are two objects in the file but one vector here, so the same address
    // is queued again with another write function. The three values follow ListMember order.
    reference<std::vector<T>, &Encoder::writeArray<T>>(items);
    i32(static_cast<std::int32_t>(items.size()));
    i32(0);  // change counter; it means nothing outside a running program
  }

  template <class T>
  void writeArray(std::int32_t id, const std::vector<T>& items) {
    u8(L::BinaryArray);
    i32(id);
    u8(L::kArraySingle);
    i32(1);  // rank
    // The array is exactly as long as the list, so there are no spare slots and no null runs to
    // write.
    i32(static_cast<std::int32_t>(items.size()));
    u8(L::Class);
    lps(L::layout(L::kindOf<T>()).name);
    i32(L::kLibraryId);
    for (const T& item : items) reference<T, &Encoder::writeRecord<T>>(item);
  }

  // A view that is used until run() ends, so the name's owner must outlive the encoder.
  std::string_view _library;
  std::string _out;
  std::int32_t _nextId = 3;
  std::unordered_map<std::string, std::int32_t> _strings;
  std::array<std::int32_t, L::kClassCount> _metadataId{};
  std::deque<Pending> _queue;
};

}  // namespace

std::string PlayerFileWriter::encode(const playerDataClass& record) {
  return encode(record, PlayerFileLayout::kLibraryName);
}

// The name goes into both the library record and the list class names, which keeps the two in
// agreement.
std::string PlayerFileWriter::encode(const playerDataClass& record, std::string_view libraryName) {
  return Encoder(libraryName).run(record);
}

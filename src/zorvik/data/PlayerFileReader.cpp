/*
 * Decodes a save file in two passes. The first walks the records of the stream, checks each class
 * against the shared layout and files objects and texts under their ids, with references still
 * unresolved. The second starts at the root id from the header, follows the references and copies
 * the values into a new player record. This split is needed because a reference may name an object
 * that comes later in the stream. A failed check in either pass throws, and decode() turns that
 * into a reason without a record.
 */
#include "zorvik/data/PlayerFileReader.h"

#include "zorvik/data/PlayerFileLayout.h"
#include "zorvik/data/RecordField.h"

#include "engine/text/Utf8.h"

#include <fmt/format.h>

#include <array>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

using L = PlayerFileLayout;

// Carries the reason for a refusal from any depth of the decoder up to decode(), where it is
// caught, so the methods between need no error results.
struct Refused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A member value as read: resolved once the whole stream is in.
struct Value {
  // The tag says how v is to be read: Int holds the number itself, while Text and Ref hold an id
  // to look up among the texts or the objects.
  enum Tag : std::uint8_t { Null, Int, Text, Ref } tag = Null;
  std::int32_t v = 0;
};

// Kept under the id of the first object of a class, so that later ClassWithId records can read
// their members without repeating names and types.
struct ClassMeta {
  L::Kind kind;
  std::vector<std::uint8_t> canonical;  // stream member i -> index in the layout
};

struct Object {
  L::Kind kind;
  std::vector<Value> members;                                  // classes, in layout order
  std::int32_t length = 0;                                     // arrays
  std::vector<std::pair<std::int32_t, std::int32_t>> entries;  // arrays: (index, object id), non-null only
};

// Bounds what a declared member count can make the reader allocate, and sizes the table that
// detects repeated names.
constexpr int kMaxMembers = 64;

class Decoder {
 public:
  // Keeps a view, not a copy. The stored texts are views into the same bytes, so the input must
  // outlive the decoder.
  explicit Decoder(std::string_view in) : _in(in) {}

  playerDataClass run() {
    readStream();
    _pos = _in.size();  // errors from here on concern the graph, not a byte position
    return buildPlayer();
  }

 private:
  // ---- bytes ----

  [[noreturn]] void fail(const std::string& reason) const {
    // Once run() has moved the position to the end after a complete stream, a byte offset would
    // say nothing, so only the bare reason is given.
    if (_pos >= _in.size() && _streamRead) throw Refused(reason);
    throw Refused(fmt::format("{} (at byte {})", reason, _pos));
  }
  void need(size_t n, const char* what) {
    // _pos never passes the end of the input, so this difference cannot wrap. Adding n to _pos
    // instead could overflow.
    if (_in.size() - _pos < n) fail(fmt::format("file ends inside {}", what));
  }
  std::uint8_t u8(const char* what) {
    need(1, what);
    return static_cast<std::uint8_t>(_in[_pos++]);
  }
  std::int32_t i32(const char* what) {
    need(4, what);
    std::uint32_t u = 0;
    // Least significant byte first, whatever the byte order of the machine: 2C 01 00 00 gives 300.
    for (int i = 0; i < 4; ++i)
      u |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(_in[_pos + i])) << (8 * i);
    _pos += 4;
    return static_cast<std::int32_t>(u);
  }
  std::string_view lps(const char* what) {
    std::uint32_t length = 0;
    // The length comes in groups of seven bits, lowest first, with the high bit set while more
    // follow: AC 02 gives 44 + (2 << 7) = 300. The fifth byte may hold only three bits and no
    // continuation mark, which ends the loop and keeps the length within 2^31 - 1.
    for (int shift = 0;; shift += 7) {
      std::uint8_t b = u8(what);
      if (shift == 28 && (b & 0xF8)) fail(fmt::format("bad length of {}", what));
      length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) break;
    }
    // Must come before substr, which would silently shorten the text if the declared length ran
    // past the end.
    if (length > _in.size() - _pos)
      fail(fmt::format("{} is longer ({} bytes) than the rest of the file", what, length));
    std::string_view s = _in.substr(_pos, length);
    _pos += length;
    return s;
  }

  // Libraries, classes, arrays and texts share one range of ids, so a repeat is refused even
  // between different sorts. Later emplace calls rely on this: they would otherwise drop the
  // second object without notice.
  void defineId(std::int32_t id, const char* what) {
    if (id == 0) fail(fmt::format("{} has object id 0", what));
    if (!_ids.insert(id).second) fail(fmt::format("object id {} is used twice", id));
  }

  // ---- records ----

  void readStream() {
    if (u8("the stream header") != L::SerializedStreamHeader) {
      // Puts the offset back to the start, so the message points at the wrong byte and not behind
      // it.
      _pos = 0;
      fail("not a save file (no stream header)");
    }
    _rootId = i32("the stream header");
    i32("the stream header");  // header id, unused
    std::int32_t major = i32("the stream header");
    std::int32_t minor = i32("the stream header");
    if (major != 1 || minor != 0) fail(fmt::format("unsupported format version {}.{}", major, minor));

    // Leaves only at the end record or through fail(). Input that stops early is caught by the
    // read of the next record type.
    for (;;) {
      size_t start = _pos;
      std::uint8_t type = u8("a record type");
      switch (type) {
        case L::BinaryLibrary: {
          std::int32_t id = i32("a library record");
          lps("a library name");
          defineId(id, "a library");
          _libraries.insert(id);
          break;
        }
        case L::ClassWithMembersAndTypes:
          readClassRecord(false);
          break;
        case L::SystemClassWithMembersAndTypes:
          readClassRecord(true);
          break;
        case L::ClassWithId: {
          std::int32_t id = i32("an object record");
          std::int32_t metadataId = i32("an object record");
          // The layout must already have been read, since a class's members cannot be split into
          // values without it. References between objects, by contrast, may point forward.
          auto meta = _metadata.find(metadataId);
          if (meta == _metadata.end())
            fail(fmt::format("object {} refers to unknown class layout {}", id, metadataId));
          defineId(id, "an object");
          readMembers(id, meta->second);
          break;
        }
        case L::BinaryArray:
          readArray();
          break;
        case L::MessageEnd:
          // Bytes after the end record are not part of the graph; other writers that did
          // not truncate the file leave them, and readers of the format ignore them.
          _streamRead = true;
          return;
        case L::SystemClassWithMembers:
        case L::ClassWithMembers:
          _pos = start;
          fail("class records without member types are not supported");
        default:
          _pos = start;
          fail(fmt::format("unexpected record type {}", type));
      }
    }
  }

  void readClassRecord(bool system) {
    std::int32_t id = i32("a class record");
    std::string_view name = lps("a class name");
    std::int32_t count = i32("a member count");
    L::Kind kind;
    if (!classKind(name, system, kind)) fail(fmt::format("unknown class '{}'", printable(name)));
    const L::ClassLayout& layout = L::layout(kind);
    if (count < 0 || count > kMaxMembers)
      fail(fmt::format("class '{}' declares {} members", layout.name.empty() ? "list" : layout.name, count));

    // The stream holds all names first, then all type bytes, then the extra type information in
    // member order, so three passes over the members are needed.
    std::vector<std::string_view> names;
    names.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) names.push_back(lps("a member name"));
    std::vector<std::uint8_t> types;
    types.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) types.push_back(u8("a member type"));

    ClassMeta meta{kind, {}};
    meta.canonical.assign(static_cast<size_t>(count), 0);
    std::array<bool, kMaxMembers> seen{};
    for (int i = 0; i < count; ++i) {
      // Members are matched by name, so another writer may put them in a different order. If the
      // stream's first member is third in the layout, canonical[0] becomes 2 and its value goes to
      // that slot.
      size_t canonical = 0;
      while (canonical < layout.members.size() && layout.members[canonical].name != names[i]) ++canonical;
      if (canonical == layout.members.size())
        fail(fmt::format("class '{}' has an unknown member '{}'", className(kind), printable(names[i])));
      if (seen[canonical]) fail(fmt::format("class '{}' names member '{}' twice", className(kind), names[i]));
      seen[canonical] = true;
      meta.canonical[i] = static_cast<std::uint8_t>(canonical);
      readMemberType(kind, layout.members[canonical], types[i]);
    }
    // Unknown and repeated names are already refused, so an equal count proves that each layout
    // member is present.
    if (static_cast<size_t>(count) != layout.members.size())
      fail(fmt::format("class '{}' has {} members, expected {}", className(kind), count,
                       layout.members.size()));
    // Only game classes name a library here; a list record goes straight on to its values.
    if (!system) requireLibrary(i32("a library id"));

    // The class record is also the first object of its class, so one id serves both the layout and
    // the object whose values follow.
    defineId(id, "a class");
    auto [it, isNew] = _metadata.emplace(id, std::move(meta));
    (void)isNew;
    readMembers(id, it->second);
  }

  // Checks a member's declared type (and reads its extra type information).
  void readMemberType(L::Kind owner, const L::Member& expected, std::uint8_t type) {
    if (type != expected.type)
      fail(fmt::format("member '{}' of '{}' has type {}, expected {}", expected.name, className(owner), type,
                       static_cast<int>(expected.type)));
    switch (expected.type) {
      case L::Primitive:
        if (u8("a primitive type") != L::kPrimitiveInt32)
          fail(fmt::format("member '{}' of '{}' is not a 32-bit integer", expected.name, className(owner)));
        break;
      case L::SystemClass: {
        std::string_view name = lps("a member class name");
        L::Kind list;
        if (!L::matchListClassName(name, list) || list != expected.target)
          fail(fmt::format("member '{}' has unexpected class '{}'", expected.name, printable(name)));
        break;
      }
      case L::Class: {
        std::string_view name = lps("a member class name");
        bool isArray = expected.target == L::LevelArray || expected.target == L::DetailsArray;
        // Only the two lists have array members, so the owner is the list kind that
        // arrayClassName() expects.
        bool matches = isArray ? name == L::arrayClassName(owner) : name == L::layout(expected.target).name;
        if (!matches)
          fail(fmt::format("member '{}' has unexpected class '{}'", expected.name, printable(name)));
        requireLibrary(i32("a library id"));
        break;
      }
      default:
        break;
    }
  }

  void readMembers(std::int32_t id, const ClassMeta& meta) {
    const L::ClassLayout& layout = L::layout(meta.kind);
    // Slots start as Null and are filled by layout position, while the loop below runs in stream
    // order.
    Object object{meta.kind, std::vector<Value>(layout.members.size()), 0, {}};
    for (std::uint8_t canonical : meta.canonical) {
      const L::Member& m = layout.members[canonical];
      Value& v = object.members[canonical];
      // Integers stand in the stream as four bare bytes. Other members begin with a record type
      // byte.
      if (m.type == L::Primitive) {
        v = {Value::Int, i32("an integer member")};
        continue;
      }
      size_t start = _pos;
      std::uint8_t record = u8("a member value");
      if (record == L::ObjectNull) {
        v = {Value::Null, 0};
      } else if (record == L::MemberReference) {
        // The declared member type decides where the id will be looked up. Whether it exists is
        // not checked until the graph is built, as its record may still be to come.
        v = {m.type == L::String ? Value::Text : Value::Ref, i32("a reference")};
      } else if (record == L::BinaryObjectString && m.type == L::String) {
        v = {Value::Text, readString()};
      } else {
        _pos = start;
        fail(fmt::format("member '{}' of '{}' holds record type {}", m.name, className(meta.kind), record));
      }
    }
    _objects.emplace(id, std::move(object));
  }

  std::int32_t readString() {
    std::int32_t id = i32("a text record");
    std::string_view text = lps("a text");
    if (!engine::text::Utf8::isValid(text)) fail(fmt::format("text {} is not valid UTF-8", id));
    defineId(id, "a text");
    // Stores a view into the input; a string is made only when a field takes the text.
    _strings.emplace(id, text);
    return id;
  }

  void readArray() {
    std::int32_t id = i32("an array record");
    if (u8("an array record") != L::kArraySingle) fail("only single-dimension arrays are supported");
    std::int32_t rank = i32("an array rank");
    if (rank != 1) fail(fmt::format("array of rank {}", rank));
    std::int32_t length = i32("an array length");
    if (length < 0) fail(fmt::format("array of negative length {}", length));
    if (u8("an array element type") != L::Class) fail("array elements are not game objects");
    std::string_view element = lps("an array element class");
    L::Kind arrayKind;
    if (element == L::layout(L::Level).name)
      arrayKind = L::LevelArray;
    else if (element == L::layout(L::Detail).name)
      arrayKind = L::DetailsArray;
    else
      fail(fmt::format("array of unknown class '{}'", printable(element)));
    requireLibrary(i32("a library id"));
    defineId(id, "an array");

    // Slots are not allocated from the declared length: only entries present in the
    // input are kept, and runs of nulls just move the index on.
    Object array{arrayKind, {}, length, {}};
    // Counts slots passed, nulls included, so entry indices rise strictly from zero. The list
    // reader depends on that order.
    std::int32_t filled = 0;
    while (filled < length) {
      size_t start = _pos;
      std::uint8_t record = u8("an array entry");
      // Wide enough for both count forms, so the checks below compare without conversion loss.
      std::int64_t nulls = 0;
      switch (record) {
        case L::MemberReference:
          array.entries.emplace_back(filled, i32("a reference"));
          ++filled;
          continue;
        case L::ObjectNull:
          nulls = 1;
          break;
        case L::ObjectNullMultiple256:
          nulls = u8("a null count");
          break;
        case L::ObjectNullMultiple:
          nulls = i32("a null count");
          break;
        default:
          _pos = start;
          fail(fmt::format("array {} holds record type {}", id, record));
      }
      // A run of zero is refused as well, so each round moves forward. With length 5 and two
      // references read, a run of 3 ends the array and a run of 4 is refused.
      if (nulls <= 0 || nulls > length - filled)
        fail(fmt::format("run of {} nulls does not fit array {} of length {}", nulls, id, length));
      filled += static_cast<std::int32_t>(nulls);
    }
    _objects.emplace(id, std::move(array));
  }

  // The library record must come earlier in the stream than the first record that names it.
  void requireLibrary(std::int32_t id) {
    if (!_libraries.count(id)) fail(fmt::format("library {} is not declared", id));
  }

  // A list name is accepted only in a system record and a game class name only in an ordinary one.
  static bool classKind(std::string_view name, bool system, L::Kind& kind) {
    if (system) return L::matchListClassName(name, kind);
    for (int k = 0; k < L::kClassCount; ++k) {
      const L::ClassLayout& layout = L::layout(static_cast<L::Kind>(k));
      if (!layout.isList && layout.name == name) {
        kind = layout.kind;
        return true;
      }
    }
    return false;
  }
  static std::string_view className(L::Kind kind) {
    const L::ClassLayout& layout = L::layout(kind);
    return layout.isList ? std::string_view("list") : layout.name;
  }
  // Names from a damaged file go into messages: keep them short and printable.
  static std::string printable(std::string_view s) {
    std::string out;
    // Bytes outside printable ASCII become '?', including those of multi-byte characters.
    for (char c : s.substr(0, 80)) out += (c >= 0x20 && c < 0x7F) ? c : '?';
    if (s.size() > 80) out += "...";
    return out;
  }

  // ---- graph ----

  const Object* claim(const Value& v, L::Kind kind, std::string_view what) {
    // Null is left to the caller to interpret. The other checks end in fail(), so a non-null value
    // yields an object of the wanted kind that was not taken before.
    if (v.tag == Value::Null) return nullptr;
    auto it = _objects.find(v.v);
    if (it == _objects.end() || v.tag != Value::Ref)
      fail(fmt::format("{} refers to object {}, which is not in the file", what, v.v));
    if (it->second.kind != kind) fail(fmt::format("{} refers to object {} of the wrong class", what, v.v));
    // The record is a tree: an object reached twice is a damaged (or hostile) graph.
    if (!_claimed.insert(v.v).second) fail(fmt::format("object {} is used twice", v.v));
    return &it->second;
  }

  NullableText text(const Value& v, std::string_view what) {
    if (v.tag == Value::Null) return std::nullopt;
    auto it = _strings.find(v.v);
    if (it == _strings.end()) fail(fmt::format("{} refers to {}, which is not a text", what, v.v));
    // Counts each use of a text, not each stored text, because each use makes a copy. A text of 1
    // MiB referred to 17 times passes the 16 MiB limit on the last use.
    _decodedText += it->second.size();
    if (_decodedText > PlayerFileReader::kMaxDecodedTextBytes)
      fail("the texts of the record are too long in total");
    return std::string(it->second);
  }

  template <SavedRecord T>
  T build(const Object& object) {
    T out;
    size_t i = 0;
    // Walks the same field list the layout was made from, so the i-th member belongs to the i-th
    // field. Each field's type selects the read() overload.
    forEachField<T>([&](const auto& field) { read(out.*field.member, object.members[i++], field.name); });
    return out;
  }

  void read(NullableText& out, const Value& v, std::string_view name) { out = text(v, name); }
  void read(std::int32_t& out, const Value& v, std::string_view) { out = v.v; }
  template <SavedRecord T>
  void read(T& out, const Value& v, std::string_view name) {
    // A null nested record reads as a newly built one, as the game never holds null there.
    if (const Object* nested = claim(v, L::kindOf<T>(), name)) out = build<T>(*nested);
  }
  template <class T>
  void read(std::vector<T>& out, const Value& v, std::string_view name) {
    out.clear();
    const Object* list = claim(v, L::listKindOf<T>(), name);
    if (!list) return;
    // The declared type of this member was checked to be an integer, so v is the count itself.
    std::int32_t size = list->members[L::ListSize].v;
    const Object* array = claim(list->members[L::ListItems], L::arrayKindOf<T>(), name);
    if (!array) {
      if (size != 0) fail(fmt::format("{} has {} entries but no storage", name, size));
      return;
    }
    // Storage may be larger than the list: 3 entries in an array of length 4 are fine, and a slot
    // beyond the size is ignored.
    if (size < 0 || size > array->length)
      fail(fmt::format("{} has {} entries in storage for {}", name, size, array->length));
    // Entries arrive in index order; the first `size` must all be present.
    if (array->entries.size() < static_cast<size_t>(size) ||
        (size > 0 && array->entries[static_cast<size_t>(size) - 1].first != size - 1))
      fail(fmt::format("{} has an empty entry", name));
    // Since the indices rise strictly, finding size - 1 at position size - 1 proves there is no
    // gap. For size 3, indices 0, 1, 3 fail because the third is 3 and not 2.
    out.reserve(static_cast<size_t>(size));
    for (std::int32_t i = 0; i < size; ++i) {
      const Object* element =
          claim({Value::Ref, array->entries[static_cast<size_t>(i)].second}, L::kindOf<T>(), name);
      out.push_back(build<T>(*element));
    }
  }

  playerDataClass buildPlayer() {
    // A Ref value never makes claim() return null, so the result can be dereferenced at once. The
    // same holds for the list elements above.
    return build<playerDataClass>(*claim({Value::Ref, _rootId}, L::Player, "the stream header"));
  }

  std::string_view _in;
  size_t _pos = 0;
  bool _streamRead = false;
  std::int32_t _rootId = 0;
  std::unordered_set<std::int32_t> _ids;
  std::unordered_set<std::int32_t> _libraries;
  std::unordered_map<std::int32_t, ClassMeta> _metadata;
  std::unordered_map<std::int32_t, Object> _objects;
  std::unordered_map<std::int32_t, std::string_view> _strings;
  // Ids already placed in the record; claim() fills it to keep an object from being used twice.
  std::unordered_set<std::int32_t> _claimed;
  size_t _decodedText = 0;
};

}  // namespace

// Checks the size before any parsing. The returned record owns its texts, so the caller may
// release the bytes afterwards.
PlayerFileReader::Result PlayerFileReader::decode(std::string_view bytes) {
  if (bytes.size() > kMaxFileBytes)
    return {std::nullopt, fmt::format("file too large ({} bytes, at most {})", bytes.size(), kMaxFileBytes)};
  if (bytes.empty()) return {std::nullopt, "file is empty"};
  try {
    return {Decoder(bytes).run(), {}};
  } catch (const Refused& e) {
    return {std::nullopt, e.what()};
  } catch (const std::bad_alloc&) {
    return {std::nullopt, "out of memory while reading the file"};
  }
}

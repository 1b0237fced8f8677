/*
 * Converts the player record to JSON text and back, driven by the fields() list that each record
 * type declares. RecordWriter and RecordReader choose an overload of value() by the member's type
 * and recurse through nested records and lists, so a new field of a supported type needs an entry
 * in fields() and no change here. Reading fills a fresh record and refuses the whole text on the
 * first value of a wrong kind; keys that no field names are ignored.
 */
#include "zorvik/data/PlayerDataJson.h"

#include "zorvik/data/RecordField.h"

#include "engine/text/Utf8.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <stdexcept>
#include <utility>

namespace {

// ---- writing ----

void appendString(std::string& out, std::string_view raw) {
  // Texts normally are valid UTF-8 already; anything else would make the copy unreadable.
  std::string clean =
      engine::text::Utf8::isValid(raw) ? std::string(raw) : engine::text::Utf8::sanitized(raw);
  out += '"';
  for (char c : clean) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20)
          out += fmt::format("\\u{:04x}", static_cast<unsigned>(static_cast<unsigned char>(c)));
        else
          out += c;
    }
  }
  out += '"';
}

// Writes the opening brace when built and the closing one when destroyed, so its scope must end
// before anything that follows the object is appended.
class ObjectWriter {
 public:
  explicit ObjectWriter(std::string& out) : _out(out) { _out += '{'; }
  ~ObjectWriter() { _out += '}'; }
  ObjectWriter(const ObjectWriter&) = delete;
  ObjectWriter& operator=(const ObjectWriter&) = delete;

  // Returns the output so that the caller can append the value right after the colon; each key
  // must be followed by exactly one value.
  std::string& key(std::string_view name) {
    if (!_first) _out += ',';
    _first = false;
    appendString(_out, name);
    _out += ':';
    return _out;
  }

 private:
  std::string& _out;
  bool _first = true;
};

// Objects in field order; "num" and the other whole numbers as numbers.
struct RecordWriter {
  template <SavedRecord T>
  static void value(std::string& out, const T& record) {
    ObjectWriter w(out);
    forEachField<T>([&](const auto& field) { value(w.key(field.name), record.*field.member); });
  }
  // An unset text is written as "", so it reads back as an empty text and no longer as unset.
  static void value(std::string& out, const NullableText& text) { appendString(out, text.value_or("")); }
  static void value(std::string& out, std::int32_t number) { out += std::to_string(number); }
  template <class T>
  static void value(std::string& out, const std::vector<T>& items) {
    out += '[';
    for (size_t i = 0; i < items.size(); ++i) {
      if (i) out += ',';
      value(out, items[i]);
    }
    out += ']';
  }
};

// ---- reading ----

using nlohmann::json;

// Thrown from any depth of the reader and turned into the failure reason by fromJson.
struct Refused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

const json* member(const json& object, std::string_view key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// Missing keys leave a field as it is; a value of the wrong kind refuses the whole text.
struct RecordReader {
  template <SavedRecord T>
  static void fields(const json& object, T& out) {
    forEachField<T>([&](const auto& field) { value(object, field.name, out.*field.member); });
  }

  static void value(const json& object, std::string_view key, NullableText& out) {
    const json* v = member(object, key);
    if (!v) return;
    // An explicit null unsets the text, whereas a missing key keeps the default.
    if (v->is_null()) {
      out.reset();
    } else if (v->is_string()) {
      out = v->get<std::string>();
    } else {
      throw Refused(fmt::format("\"{}\" is not a text", key));
    }
  }

  static void value(const json& object, std::string_view key, std::int32_t& out) {
    const json* v = member(object, key);
    if (!v) return;
    if (!v->is_number_integer()) throw Refused(fmt::format("\"{}\" is not a whole number", key));
    // The library stores non-negative parsed integers as unsigned, so these are compared unsigned
    // first; reading a huge one as int64 could wrap to a negative number. 2147483647 passes,
    // 2147483648 is refused.
    bool inRange = v->is_number_unsigned()
                       ? v->get<std::uint64_t>() <= 0x7FFFFFFFu
                       : v->get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                             v->get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
    if (!inRange) throw Refused(fmt::format("\"{}\" is out of range", key));
    out = static_cast<std::int32_t>(v->get<std::int64_t>());
  }

  template <SavedRecord T>
  static void value(const json& object, std::string_view key, T& out) {
    const json* v = member(object, key);
    // Unlike for a text, null here acts like a missing key and leaves the nested record at its
    // defaults.
    if (!v || v->is_null()) return;
    if (!v->is_object()) throw Refused(fmt::format("\"{}\" is not an object", key));
    fields(*v, out);
  }

  template <class T>
  static void value(const json& object, std::string_view key, std::vector<T>& out) {
    const json* v = member(object, key);
    if (!v || v->is_null()) return;
    if (!v->is_array()) throw Refused(fmt::format("\"{}\" is not a list", key));
    // A list in the text replaces the default entries, so [] empties it; a missing or null list
    // keeps them.
    out.clear();
    out.reserve(v->size());
    for (const json& item : *v) {
      if (!item.is_object()) throw Refused(fmt::format("an entry of \"{}\" is not an object", key));
      // Each entry starts from its type's defaults, which remain for keys the item lacks.
      fields(item, out.emplace_back());
    }
  }
};

}  // namespace

std::string PlayerDataJson::toJson(const playerDataClass& r) {
  std::string out;
  // Only a size estimate to save reallocations; a longer text still grows as needed.
  out.reserve(1024 + 128 * r.levelDetails.size());
  RecordWriter::value(out, r);
  return out;
}

PlayerDataJson::ReadResult PlayerDataJson::fromJson(std::string_view text) {
  // Checked before parsing, so an oversized text costs no parse; exactly kMaxTextBytes is still
  // accepted.
  if (text.size() > kMaxTextBytes)
    return {std::nullopt,
            fmt::format("the text is too long ({} bytes, at most {})", text.size(), kMaxTextBytes)};
  try {
    json root = json::parse(text.begin(), text.end());
    if (!root.is_object()) throw Refused("the text is not a JSON object");
    // The record is local until it is complete, so a refusal halfway never hands out a partly
    // filled one.
    playerDataClass record;
    RecordReader::fields(root, record);
    return {std::move(record), {}};
  } catch (const json::exception& e) {
    return {std::nullopt, e.what()};
  } catch (const Refused& e) {
    return {std::nullopt, e.what()};
  }
}

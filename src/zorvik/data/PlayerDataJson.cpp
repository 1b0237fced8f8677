#include "zorvik/data/PlayerDataJson.h"

#include "zorvik/data/Utf8.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <stdexcept>

namespace {

// ---- writing ----

void appendString(std::string& out, std::string_view raw) {
  // Texts normally are valid UTF-8 already; anything else would make the copy unreadable.
  std::string clean = Utf8::isValid(raw) ? std::string(raw) : Utf8::sanitized(raw);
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

class ObjectWriter {
 public:
  explicit ObjectWriter(std::string& out) : _out(out) { _out += '{'; }
  ~ObjectWriter() { _out += '}'; }
  ObjectWriter(const ObjectWriter&) = delete;
  ObjectWriter& operator=(const ObjectWriter&) = delete;

  std::string& key(std::string_view name) {
    if (!_first) _out += ',';
    _first = false;
    appendString(_out, name);
    _out += ':';
    return _out;
  }
  void text(std::string_view name, const NullableText& value) { appendString(key(name), value.value_or("")); }

 private:
  std::string& _out;
  bool _first = true;
};

void writeLevel(std::string& out, const LevelClass& level) {
  ObjectWriter w(out);
  w.key("num") += std::to_string(level.num);
  w.text("score", level.score);
  w.text("stars", level.stars);
  w.text("matchTime", level.matchTime);
  w.text("firstCompletion_dateTime", level.firstCompletion_dateTime);
}

void writeDetail(std::string& out, const LogFile_PlayerNameChanges_DetailsClass& d) {
  ObjectWriter w(out);
  w.text("previousName", d.previousName);
  w.text("newName", d.newName);
  w.text("changeDateTime", d.changeDateTime);
}

template <class T, class F>
void writeArray(std::string& out, const std::vector<T>& items, F writeItem) {
  out += '[';
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) out += ',';
    writeItem(out, items[i]);
  }
  out += ']';
}

void writeFileLog(std::string& out, const FileLogClass& log) {
  ObjectWriter w(out);
  {
    ObjectWriter r(w.key("rateGame"));
    r.text("status", log.rateGame.status);
    r.text("lastRequestDateTime", log.rateGame.lastRequestDateTime);
    r.text("counter", log.rateGame.counter);
  }
  w.text("lastLoginDateTime", log.lastLoginDateTime);
  w.text("fileStatus", log.fileStatus);
  ObjectWriter c(w.key("playerNameChanges"));
  c.text("changedBefore", log.playerNameChanges.changedBefore);
  writeArray(c.key("details"), log.playerNameChanges.details, writeDetail);
}

// ---- reading ----

using nlohmann::json;

struct Refused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

const json* member(const json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

void readText(const json& object, const char* key, NullableText& field) {
  const json* v = member(object, key);
  if (!v) return;
  if (v->is_null()) {
    field.reset();
  } else if (v->is_string()) {
    field = v->get<std::string>();
  } else {
    throw Refused(fmt::format("\"{}\" is not a text", key));
  }
}

const json* readObject(const json& object, const char* key) {
  const json* v = member(object, key);
  if (!v || v->is_null()) return nullptr;
  if (!v->is_object()) throw Refused(fmt::format("\"{}\" is not an object", key));
  return v;
}

template <class T, class F>
void readArray(const json& object, const char* key, std::vector<T>& out, F readItem) {
  const json* v = member(object, key);
  if (!v || v->is_null()) return;
  if (!v->is_array()) throw Refused(fmt::format("\"{}\" is not a list", key));
  out.clear();
  out.reserve(v->size());
  for (const json& item : *v) {
    if (!item.is_object()) throw Refused(fmt::format("an entry of \"{}\" is not an object", key));
    out.push_back(readItem(item));
  }
}

LevelClass readLevel(const json& o) {
  LevelClass level;
  if (const json* num = member(o, "num")) {
    if (!num->is_number_integer()) throw Refused("\"num\" is not a whole number");
    bool inRange = num->is_number_unsigned()
                       ? num->get<std::uint64_t>() <= 0x7FFFFFFFu
                       : num->get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                             num->get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
    if (!inRange) throw Refused("\"num\" is out of range");
    level.num = static_cast<std::int32_t>(num->get<std::int64_t>());
  }
  readText(o, "score", level.score);
  readText(o, "stars", level.stars);
  readText(o, "matchTime", level.matchTime);
  readText(o, "firstCompletion_dateTime", level.firstCompletion_dateTime);
  return level;
}

LogFile_PlayerNameChanges_DetailsClass readDetail(const json& o) {
  LogFile_PlayerNameChanges_DetailsClass d;
  readText(o, "previousName", d.previousName);
  readText(o, "newName", d.newName);
  readText(o, "changeDateTime", d.changeDateTime);
  return d;
}

playerDataClass readRecord(const json& root) {
  if (!root.is_object()) throw Refused("the text is not a JSON object");
  playerDataClass r;
  readText(root, "creationDateTime", r.creationDateTime);
  readText(root, "latestUnlockedLevel", r.latestUnlockedLevel);
  readText(root, "latestUnlockedChapter", r.latestUnlockedChapter);
  readText(root, "overallScore", r.overallScore);
  readText(root, "overallStars", r.overallStars);
  readText(root, "playerName", r.playerName);
  readText(root, "remainingLives", r.remainingLives);
  readText(root, "latestLostLifeDateTime", r.latestLostLifeDateTime);
  readText(root, "livesRecoveryStartDateTime", r.livesRecoveryStartDateTime);
  readText(root, "livesRecoverySwitch", r.livesRecoverySwitch);
  readText(root, "diamonds", r.diamonds);
  if (const json* e = readObject(root, "extras")) {
    readText(*e, "timeSlowers", r.extras.timeSlowers);
    readText(*e, "pathShowers", r.extras.pathShowers);
  }
  readText(root, "chapterLockingEnabled", r.chapterLockingEnabled);
  readArray(root, "levelDetails", r.levelDetails, readLevel);
  if (const json* f = readObject(root, "fileLog")) {
    if (const json* g = readObject(*f, "rateGame")) {
      readText(*g, "status", r.fileLog.rateGame.status);
      readText(*g, "lastRequestDateTime", r.fileLog.rateGame.lastRequestDateTime);
      readText(*g, "counter", r.fileLog.rateGame.counter);
    }
    readText(*f, "lastLoginDateTime", r.fileLog.lastLoginDateTime);
    readText(*f, "fileStatus", r.fileLog.fileStatus);
    if (const json* c = readObject(*f, "playerNameChanges")) {
      readText(*c, "changedBefore", r.fileLog.playerNameChanges.changedBefore);
      readArray(*c, "details", r.fileLog.playerNameChanges.details, readDetail);
    }
  }
  return r;
}

}  // namespace

std::string PlayerDataJson::toJson(const playerDataClass& r) {
  std::string out;
  out.reserve(1024 + 128 * r.levelDetails.size());
  {  // the writer closes the object when it goes out of scope
    ObjectWriter w(out);
    w.text("creationDateTime", r.creationDateTime);
    w.text("latestUnlockedLevel", r.latestUnlockedLevel);
    w.text("latestUnlockedChapter", r.latestUnlockedChapter);
    w.text("overallScore", r.overallScore);
    w.text("overallStars", r.overallStars);
    w.text("playerName", r.playerName);
    w.text("remainingLives", r.remainingLives);
    w.text("latestLostLifeDateTime", r.latestLostLifeDateTime);
    w.text("livesRecoveryStartDateTime", r.livesRecoveryStartDateTime);
    w.text("livesRecoverySwitch", r.livesRecoverySwitch);
    w.text("diamonds", r.diamonds);
    {
      ObjectWriter e(w.key("extras"));
      e.text("timeSlowers", r.extras.timeSlowers);
      e.text("pathShowers", r.extras.pathShowers);
    }
    w.text("chapterLockingEnabled", r.chapterLockingEnabled);
    writeArray(w.key("levelDetails"), r.levelDetails, writeLevel);
    writeFileLog(w.key("fileLog"), r.fileLog);
  }
  return out;
}

PlayerDataJson::ReadResult PlayerDataJson::fromJson(std::string_view text) {
  if (text.size() > kMaxTextBytes)
    return {std::nullopt,
            fmt::format("the text is too long ({} bytes, at most {})", text.size(), kMaxTextBytes)};
  try {
    json root = json::parse(text.begin(), text.end());
    return {readRecord(root), {}};
  } catch (const json::exception& e) {
    return {std::nullopt, e.what()};
  } catch (const Refused& e) {
    return {std::nullopt, e.what()};
  }
}

/*
 * Collects helpers around the manager: time, identity, size texts, a remote file size, device
 * links and button focus. The lives methods pass the current time together with Data_Vault's
 * constants to LivesArithmetic, so the rules of recovery stay there. GetFileSize is a routine that
 * reports through a yielded number, while the other methods answer directly. Version and package
 * name are shared by the whole program, and the install referrer is kept on the manager.
 */
#include "zorvik/core/CommonMethodsClass.h"

#include "platform/device/IDeviceServices.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <memory>

#include "engine/bundles/Sha256.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/net/WebRequests.h"
#include "engine/object/World.h"
#include "engine/time/Time.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/data/Data_Vault.h"
#include "zorvik/economy/LivesArithmetic.h"
#include "zorvik/ui/focusOnMe.h"

namespace {

std::string s_version = "0.1.0";
std::string s_packageName = "com.vantor.zorvik";

// Mixed into the machine id so the game's device id cannot be matched with other programs'.
constexpr const char* kDeviceIdKey = "zorvik.device-id.v1";

}  // namespace

CommonMethodsClass::DateTime CommonMethodsClass::dateTimeNow() const {
  std::int64_t micros = _manager.world().time().utcNowMicros();
  // The frame's calendar is read when a frame begins; before the first one, ask the clock
  // (a record made then would otherwise be dated 1970, every life long due).
  if (micros == 0)
    if (auto* engine = _manager.world().service<engine::Engine>()) micros = engine->clock().utcNowMicros();
  // Whole seconds only; the fraction is dropped, so 1,999,999 microseconds gives second 1.
  return DateTime(std::chrono::seconds(micros / 1000000));
}

// The three lives methods below take their time from here, so they agree on what "now" means.
CommonMethodsClass::DateTime CommonMethodsClass::LiveDateTime() const { return dateTimeNow(); }

int CommonMethodsClass::getTotalRecoveryTime() const {
  return LivesArithmetic::totalRecoveryTime(Data_Vault::playerData, Data_Vault::constants, LiveDateTime());
}

int CommonMethodsClass::fast_get_num_of_lives_to_add() const {
  return LivesArithmetic::livesToAdd(Data_Vault::playerData, Data_Vault::constants, LiveDateTime());
}

// Changes the caller's record, whereas the two methods above read Data_Vault::playerData. All
// three use the same constants.
playerDataClass& CommonMethodsClass::processLivesRecovery_inTempData(playerDataClass& tempData) const {
  return LivesArithmetic::applyRecovery(tempData, Data_Vault::constants, LiveDateTime());
}

void CommonMethodsClass::setApplicationInfo(std::string version, std::string packageName) {
  s_version = std::move(version);
  s_packageName = std::move(packageName);
}

std::string CommonMethodsClass::GetVersionNumber() { return s_version; }
std::string CommonMethodsClass::GetPackageName() { return s_packageName; }

// Takes the first word of the machine id file and hashes it with the key, so the same machine
// gives the same identifier at each call.
std::string CommonMethodsClass::GetUniqueID() const {
  std::ifstream file("/etc/machine-id");
  std::string machineId;
  // A missing file, an unreadable one and an empty one all end here.
  if (!(file >> machineId) || machineId.empty()) {
    engine::log::warn("CommonMethodsClass : \nno machine id; the device has no identifier");
    return {};
  }
  // A SHA-256 digest is 64 hex characters, of which the first 32 are kept. Changing the key or the
  // length changes every device's identifier, and the reference ids made from it.
  return engine::sha256::hex(machineId + kDeviceIdKey).substr(0, 32);
}

std::string CommonMethodsClass::GetReferenceId() const { return referenceIdOf(GetUniqueID()); }

// For example "0123456789abcdef" gives "0123-789a-ef": the last run starts at 14 and finds only
// two characters. An empty identifier gives an empty result.
std::string CommonMethodsClass::referenceIdOf(const std::string& d) {
  // Three runs of four characters from 0, 7 and 14; a shorter identifier gives the runs
  // it has rather than failing.
  std::string out;
  for (std::size_t start : {std::size_t{0}, std::size_t{7}, std::size_t{14}}) {
    // substr throws when the start lies beyond the end, and a start exactly at the end would leave
    // a trailing dash.
    if (start >= d.size()) break;
    if (!out.empty()) out += '-';
    out += d.substr(start, 4);
  }
  return out;
}

// Chapters 2 to 5 hold ten levels each, so level 20 is in chapter 2 and level 21 in chapter 3.
// Every number outside 11 to 50 gives chapter 1, including zero and negatives.
int CommonMethodsClass::GetChapterNum(int levelNum) {
  if (levelNum >= 11 && levelNum <= 20) return 2;
  if (levelNum >= 21 && levelNum <= 30) return 3;
  if (levelNum >= 31 && levelNum <= 40) return 4;
  if (levelNum >= 41 && levelNum <= 50) return 5;
  return 1;
}

// Units step by 1024: 1023 gives "1023B", 1536 gives "1.5KB" and -1536 gives "-1.5KB".
std::string CommonMethodsClass::humanReadableSize(std::int64_t size) {
  static constexpr const char* kUnits[] = {"B", "KB", "MB", "GB", "TB", "PB", "EB"};
  if (size == 0) return "0B";
  // The magnitude as unsigned, so the most negative value has one too.
  const std::uint64_t magnitude =
      size < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(size) : static_cast<std::uint64_t>(size);
  // Picks the largest unit that the size reaches. Stopping at 6 keeps the index inside kUnits and
  // the shift at 60 bits or less. The unit is chosen before rounding, so 1048575 bytes reads
  // "1024KB", not "1MB".
  int i = 0;
  while (i < 6 && magnitude >= (std::uint64_t{1} << (10 * (i + 1)))) ++i;
  const long double scaled =
      static_cast<long double>(magnitude) / static_cast<long double>(std::uint64_t{1} << (10 * i));
  // One decimal, ties to the even digit (the default rounding mode of nearbyint).
  const long double tenths = std::nearbyint(scaled * 10);
  // Splits the rounded tenths: 1280 bytes is 1.25 KB, a tie that rounds to 12 tenths, so whole is
  // 1, decimal is 2 and the text is "1.2KB".
  const long long whole = static_cast<long long>(tenths / 10);
  const int decimal = static_cast<int>(tenths - static_cast<long double>(whole) * 10);
  std::string text = (size < 0 ? "-" : "") + std::to_string(whole);
  // A zero decimal is left out, so 1024 bytes reads "1KB".
  if (decimal != 0) text += "." + std::to_string(decimal);
  return text + kUnits[i];
}

// Each path yields exactly one std::int64_t and then ends, so the reader gets a number whatever
// happens. Keep the type exact when adding a path, since a plain -1 would be an int.
engine::Routine CommonMethodsClass::GetFileSize(std::string url) {
  engine::log::info("GetFileSize: getting file size at url: ({})", url);
  Game_Manager* manager = Game_Manager::existing();
  engine::WebRequests* requests = manager ? manager->world().service<engine::WebRequests>() : nullptr;
  if (!requests) {
    engine::log::error("SendWebRequest error : no web request system");
    engine::log::error("GetFileSize: error: SendWebRequest cant connect");
    co_yield std::int64_t{-1};
    co_return;
  }
  engine::WebRequestDef def;
  def.url = url;
  def.method = engine::WebMethod::Head;
  def.headers = {{"user-Agent", kFileSizeUserAgent}};
  // The limit is kept by the transfer itself, in real time, so a fast virtual clock
  // cannot end the wait before the server had its five seconds.
  def.timeoutSeconds = kFileSizeTimeoutSeconds;
  // def.url holds a copy, so url is still usable in the log lines after def is moved away.
  std::shared_ptr<engine::WebRequest> request = requests->send(std::move(def));
  while (!request->isDone()) co_await engine::NextFrame{};

  // Tested apart from the other failures only to log a clearer message; both yield -1.
  if (request->result() == engine::WebResult::Timeout) {
    engine::log::warn("GetFileSize: no answer within {} seconds, url: {}", kFileSizeTimeoutSeconds, url);
    co_yield std::int64_t{-1};
    co_return;
  }
  if (!request->succeeded()) {
    engine::log::warn("GetFileSize: error: ({}), responseCode: ({})", request->error(),
                      request->responseCode());
    engine::log::warn("url: {}", url);
    co_yield std::int64_t{-1};
    co_return;
  }
  const std::optional<std::string> length = request->responseHeader("Content-Length");
  // The request itself succeeded, so an unknown length is 0 and stays distinct from the -1 of a
  // failure.
  if (!length) {
    co_yield std::int64_t{0};
    co_return;
  }
  std::int64_t size = -1;
  const auto [end, ec] = std::from_chars(length->data(), length->data() + length->size(), size);
  // The whole header must be one non-negative number: "123abc" stops before the end, "-5" parses
  // but is below zero, and a value too large for 64 bits sets ec.
  if (ec != std::errc() || end != length->data() + length->size() || size < 0) {
    engine::log::warn("GetFileSize: the server sent an unreadable Content-Length ({}), url: {}", *length,
                      url);
    co_yield std::int64_t{-1};
    co_return;
  }
  co_yield size;
}

// Only a non-empty referrer is remembered; after an empty answer the device is asked again at the
// next call.
std::string CommonMethodsClass::GetInstallReferrer() {
  if (!_manager.InstallReferrer.empty()) return _manager.InstallReferrer;
  IDeviceServices* device = _manager.world().service<IDeviceServices>();
  if (!device) {
    engine::log::warn(
        "GetInstallReferrer: Problem InstallReferrer. error: no install referrer on this device");
    return {};
  }
  _manager.InstallReferrer = device->installReferrer();
  return _manager.InstallReferrer;
}

// Unlike the install referrer, the link is not kept: each call asks the device.
std::string CommonMethodsClass::readDeepLink() {
  IDeviceServices* device = _manager.world().service<IDeviceServices>();
  if (!device) {
    engine::log::warn("readDeepLink: cant get/read deeplink error: no launch link on this device");
    return {};
  }
  return device->launchLink();
}

// A null button is ignored. An existing focusOnMe is reused, so repeated calls do not pile up
// components on the button.
void CommonMethodsClass::giveFocusToButton(engine::SceneObject* _buttonGameObject) {
  if (!_buttonGameObject) return;
  auto* focus = _buttonGameObject->getComponent<focusOnMe>();
  if (!focus) focus = &_buttonGameObject->addComponent<focusOnMe>();
  if (!focus->enabled()) focus->setEnabled(true);
}

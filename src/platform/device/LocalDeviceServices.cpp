/*
 * Review requests wait in pending_ until beginFrame() advances it, then either report failure or
 * open a card whose buttons call back. Opening an address starts at once, but passes a check and a
 * confirming dialog before the opener runs. Both questions share the single dialog_ slot, so a new
 * one closes whatever was showing.
 */
#include "platform/device/LocalDeviceServices.h"

#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

extern char** environ;

LocalDeviceServices::LocalDeviceServices(engine::Engine& engine, DeviceSettings settings)
    : engine_(engine), settings_(std::move(settings)) {
  engine.world().provide<IDeviceServices>(this);
}

void LocalDeviceServices::beginFrame(engine::Engine& engine) {
  pending_.advance(engine.time().realtimeSinceStartup());
}

void LocalDeviceServices::requestReview(std::function<void(bool flowRan)> done) {
  pending_.add(settings_.review, engine_.time().realtimeSinceStartup(),
               [this, done = std::move(done)](bool ok) {
                 if (!ok) {
                   engine::log::warn("LocalDeviceServices : \nthe review flow could not start");
                   if (done) done(false);
                   return;
                 }
                 // Both buttons end in done(true), because the caller learns only that the flow
                 // ran; the chosen answer goes to the log. Each button holds its own copy of the
                 // callback, so the card can outlive this lambda.
                 auto finish = [done](const char* answer) {
                   engine::log::info("LocalDeviceServices : \nreview card answered: {}", answer);
                   if (done) done(true);
                 };
                 dialog_.close();
                 dialog_ = StandInDialog::open(
                     engine_.world(), "ReviewDialog", "Enjoying the game?\nRate it in the store.",
                     {{"Rate", [finish] { finish("rate"); }}, {"Not now", [finish] { finish("not now"); }}});
               });
}

void LocalDeviceServices::share(const std::string& subject, const std::string& text) {
  engine::log::info("LocalDeviceServices : \nshare \"{}\": {}", subject, text);
  shared_.push_back(subject + "\n" + text);
}

void LocalDeviceServices::openUrl(const std::string& url) {
  engine::log::info("LocalDeviceServices : \nopen {}", url);
  if (!(url.starts_with("http://") || url.starts_with("https://")) || url.size() > 2048 ||
      url.find_first_of("\r\n\t ") != std::string::npos) {
    engine::log::warn("LocalDeviceServices : \nonly plain http(s) addresses are opened; {} is not", url);
    return;
  }
  // Without a display the request ends here, having only been logged.
  if (!settings_.displayAvailable) return;
  dialog_.close();
  dialog_ = StandInDialog::open(engine_.world(), "OpenUrlDialog", "Open in your browser?\n" + url,
                                {{"Open",
                                  [this, url] {
                                    // The opener is looked up when the button is pressed, so one
                                    // set while the dialog is open is the one used.
                                    if (!opener_ || !opener_(url))
                                      engine::log::error("LocalDeviceServices : \ncould not open {}", url);
                                  }},
                                 {"Cancel", {}}});
}

bool LocalDeviceServices::xdgOpen(const std::string& url) {
  std::string program = "xdg-open";
  // argv needs writable char pointers and a closing null. The address is one argument of its own,
  // so characters such as & or ; in it are not interpreted by a shell.
  std::vector<char*> argv = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ) != 0) return false;
  // xdg-open hands the address on and ends at once; reap it so it leaves no zombie.
  int status = 0;
  waitpid(pid, &status, 0);
  // A non-zero exit code or death by a signal counts as failure, which openUrl() then logs.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

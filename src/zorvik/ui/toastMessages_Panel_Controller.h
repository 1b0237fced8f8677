#pragma once
#include <string>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/object/TemplateRef.h"

// One-line feedback for the player: each message is a toast built from the template
// `messagePrefab` under "messagesHolder", which fades in, stays and fades out by itself.
// Several toasts may be alive at once, each with its own timing.
class toastMessages_Panel_Controller : public engine::Component {
  ZK_COMPONENT(toastMessages_Panel_Controller)

 public:
  engine::ObjectHandle messagesHolder;
  engine::TemplateRef messagePrefab{"toastMessage"};

  static void describe(engine::ComponentTypeBuilder<toastMessages_Panel_Controller>& type);
  void awake() override;

  // Fades in 1 s, stays 2 s, fades out 1 s. An empty message is ignored.
  void toastMessage(const std::string& _message);
  // A quarter of `_fullDuration` to fade in, half to stay, a quarter to fade out, after
  // `_startDelay` seconds.
  void toastMessage(const std::string& _message, float _startDelay, float _fullDuration);

 private:
  engine::SceneObject* makeToast(const std::string& message, float fadeIn, float still, float fadeOut,
                                 float delay);
};

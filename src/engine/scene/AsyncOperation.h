#pragma once
// The progress of an asynchronous scene load. Progress stops at 0.9 while activation is
// held (allowSceneActivation false), then reaches 1 with isDone once the scene is in.
#include <string>

namespace engine {

struct AsyncOperation {
  std::string sceneName;
  float progress = 0;
  bool isDone = false;
  bool failed = false;  // unknown scene or unreadable file: done, nothing loaded
  bool allowSceneActivation = true;
};

}  // namespace engine

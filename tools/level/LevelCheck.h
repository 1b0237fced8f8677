#pragma once
// Static checks of a loaded level: every name the level code looks up exists, every
// reference resolves, every bowl has its parts. Each fault is one clear line.
#include <string>
#include <vector>

class LevelSession;

std::vector<std::string> checkLevel(LevelSession& session, const std::string& levelName);

// A text field holding the name of an object its component waits for (a collider entering,
// particles hitting it); check fails a name that nothing in the level or its templates has.
struct AwaitedName {
  const char* type;
  const char* field;
};
const std::vector<AwaitedName>& awaitedNames();

#pragma once
// Static checks of a loaded level: every name the level code looks up exists, every
// reference resolves, every bowl has its parts. Each fault is one clear line.
#include <string>
#include <vector>

class LevelSession;

std::vector<std::string> checkLevel(LevelSession& session, const std::string& levelName);

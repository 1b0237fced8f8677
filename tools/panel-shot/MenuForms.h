#pragma once
// The menu panels zorvik-panel-shot opens over the interface scene alone.
#include <string>
#include <vector>

class Game_Manager;

namespace menu_forms {

// The form names, "exit" first (the default).
std::vector<std::string> names();
// Opens the form's panel (with what it shows prepared); false for an unknown form or a
// panel the scene does not have.
bool open(Game_Manager& manager, const std::string& form);

}  // namespace menu_forms

/*
 * Connects the layout to the fonts and atlas, which are declared, and so constructed, before it.
 */
#include "engine/text/TextSystem.h"

namespace engine::text {

TextSystem::TextSystem(int atlasPageSize, int atlasMaxPages)
    : _atlas(atlasPageSize, atlasMaxPages), _layout(_fonts, _atlas) {}

}  // namespace engine::text

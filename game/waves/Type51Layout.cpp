/*
 * Looks up a layout record in the game's resources; a miss is logged and returned as null, so
 * callers must check.
 */
#include "game/waves/Type51Layout.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

const FormationLayout* FormationLayout::Load(std::string_view path) {
    const FormationLayout* layout = sky::Resources::Load<FormationLayout>(path);
    if (layout == nullptr) sky::Log::Warning("FormationLayout: no layout at \"" + std::string(path) + "\"");
    return layout;
}

/*
 * Refuses screenshots with a logged warning, since this backend keeps no pixel data.
 */
#include "engine/render/NullRenderBackend.h"

#include "engine/core/Log.h"

namespace sky {

bool NullRenderBackend::SavePng(const std::string& path) {
    Log::Warning(Log::Format("screenshot '%s' skipped: the null renderer has no pixels", path.c_str()));
    return false;
}

}  // namespace sky

#include "game/collection/RVDebug.h"

#include "game/save/CustomPrefs.h"

bool RVDebug::IsShow() { return CustomPrefs::GetBool(KEY_DEBUG_SHOW, false); }

// The switch is written without a flush; it reaches storage with the next save by anyone.
void RVDebug::Show() { CustomPrefs::SetBool(KEY_DEBUG_SHOW, true, false); }

void RVDebug::Hide() { CustomPrefs::SetBool(KEY_DEBUG_SHOW, false, false); }

void RVDebug::LogException(const std::exception& exception, const sky::Object* context) {
    if (IsShow()) sky::Log::Exception(exception.what(), context);
}

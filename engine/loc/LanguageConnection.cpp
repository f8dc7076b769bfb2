/*
 * Ends a language-change subscription through its id, where 0 means none is held.
 */
#include "engine/loc/LanguageConnection.h"

#include "engine/core/Engine.h"
#include "engine/loc/Localization.h"

namespace sky {

LanguageConnection& LanguageConnection::operator=(LanguageConnection&& o) noexcept {
    if (this != &o) {
        // Without this the listener already held would stay registered with its id lost.
        Disconnect();
        m_id = o.m_id;
        o.m_id = 0;
    }
    return *this;
}

void LanguageConnection::Disconnect() {
    if (m_id == 0) return;
    if (Engine* e = Engine::Current()) {
        if (Localization* loc = e->FindService<Localization>()) loc->RemoveListener(m_id);
    }
    m_id = 0;
}

}  // namespace sky

#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class Done_DestroyByContact;

// The base of every enemy body: the lethal electric link from this body to a partner body. The
// beam itself (drawing, the fighter test along it) belongs to the link's own step; this base keeps
// which kind of link the body runs and the partner it is linked to.
class Electric : public sky::Behaviour {
public:
    // 0: no link; 1: the link starts one frame after it is asked for; 2 or 3: at once.
    int TYPE_OF_ELECTRIC = 0;
    // The partner body; a pooled body, so a partner re-issued to another wave reads absent.
    sky::UseRef<Done_DestroyByContact> partner;

    bool IsElectricRunning() const { return m_isRunning; }

    // Starts the link at once.
    void BeginRayCast();
    // Hides the beam and forgets the partner.
    void StopElectric();

protected:
    sky::Routine DelayBeginRayCast();

private:
    bool m_isRunning = false;
};

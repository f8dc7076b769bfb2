/*
 * Turns queued input events into per-step touch, mouse, key and text state. Push and the Inject
 * calls only append to m_pending; once per step, in the engine's input phase, Sample expires the
 * previous step's edges, merges due replay entries with the pending events, records them if asked,
 * applies them in order and then works out touch movement. The getters read that finished state,
 * so it stays the same for the rest of the step. Most of them report nothing while input is
 * hidden, but the state underneath keeps being tracked.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace sky {

namespace {
// The input phase samples before anything else of the step reads input; the platform's event pump
// runs earlier still (negative order) and queues what the system delivered.
constexpr int kSampleOrder = 0;
// Finger id of the touch the left mouse button stands in for.
constexpr int kMouseFingerId = 0;

// Values outside the enum map to slot 0. Apply refuses to set that slot, so asking for an unknown
// key reads as not pressed.
size_t KeyIndex(KeyCode key) {
    auto i = static_cast<size_t>(key);
    return i < static_cast<size_t>(KeyCode::Count) ? i : 0;
}

// Unlike keys, slot 0 here is a real button: an invalid value is treated as the left one.
size_t ButtonIndex(MouseButton b) {
    auto i = static_cast<size_t>(b);
    return i < 3 ? i : 0;
}
}  // namespace

Input::Input() {
    m_engine = Engine::Current();
    // Without a current engine nothing is registered, and pushed events stay queued because
    // nothing calls Sample.
    if (m_engine != nullptr) m_systemId = m_engine->AddSystem(EnginePhase::Input, [this] { Sample(); }, kSampleOrder);
}

Input::~Input() {
    // The stored pointer is used only while that same engine is still current, since otherwise it
    // may point to a destroyed one.
    if (m_engine != nullptr && Engine::Current() == m_engine) m_engine->RemoveSystem(m_systemId);
}

Input& Input::Get() { return Engine::Get().GetService<Input>(); }

void Input::Push(const InputEvent& event) { m_pending.push_back(event); }

void Input::ReleaseAll() {
    for (const TouchRecord& r : m_touches) {
        if (r.fromMouse) continue;
        m_pending.push_back({InputEvent::Kind::TouchCancel, r.touch.fingerId, r.touch.position, {}});
    }
    for (size_t b = 0; b < m_mouseHeld.size(); ++b) {
        if (m_mouseHeld[b]) m_pending.push_back({InputEvent::Kind::MouseUp, static_cast<int>(b), m_mousePos, {}});
    }
    for (size_t k = 1; k < m_keyHeld.size(); ++k) {
        if (m_keyHeld[k]) m_pending.push_back({InputEvent::Kind::KeyUp, static_cast<int>(k), {}, {}});
    }
}

void Input::InjectTouch(int fingerId, Vec2 screenPos, TouchAction action) {
    // A non-finite position would spread into the touch's delta, so it is rejected before it is
    // queued.
    if (!screenPos.IsFinite()) {
        Log::Warning("Input::InjectTouch: non-finite position ignored");
        return;
    }
    InputEvent e;
    switch (action) {
        case TouchAction::Down: e.kind = InputEvent::Kind::TouchDown; break;
        case TouchAction::Move: e.kind = InputEvent::Kind::TouchMove; break;
        case TouchAction::Up: e.kind = InputEvent::Kind::TouchUp; break;
        case TouchAction::Cancel: e.kind = InputEvent::Kind::TouchCancel; break;
    }
    e.id = fingerId;
    e.position = screenPos;
    Get().Push(e);
}

void Input::InjectMouseButton(MouseButton button, bool down, Vec2 screenPos) {
    if (!screenPos.IsFinite()) {
        Log::Warning("Input::InjectMouseButton: non-finite position ignored");
        return;
    }
    InputEvent e;
    e.kind = down ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp;
    e.id = static_cast<int>(ButtonIndex(button));
    e.position = screenPos;
    Get().Push(e);
}

void Input::InjectMouseMove(Vec2 screenPos) {
    if (!screenPos.IsFinite()) {
        Log::Warning("Input::InjectMouseMove: non-finite position ignored");
        return;
    }
    InputEvent e;
    e.kind = InputEvent::Kind::MouseMove;
    e.position = screenPos;
    Get().Push(e);
}

void Input::InjectKey(KeyCode key, bool down) {
    if (key == KeyCode::None || key >= KeyCode::Count) return;
    InputEvent e;
    e.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    e.id = static_cast<int>(key);
    Get().Push(e);
}

void Input::InjectText(const std::string& utf8) {
    if (utf8.empty()) return;
    InputEvent e;
    e.kind = InputEvent::Kind::Text;
    e.text = utf8;
    Get().Push(e);
}

const std::string& Input::inputString() {
    Input& in = Get();
    // Returned by reference, so the empty result needs static storage. The other result, m_text,
    // is cleared at the start of each step; copy it to keep it longer.
    static const std::string kNone;
    return in.KeysHidden() ? kNone : in.m_text;
}

void Input::SetTextInputWanted(bool wanted) { Get().m_textWanted = wanted; }
bool Input::textInputWanted() { return Get().m_textWanted; }

// Overwrites both flags on each call, unlike holds, which are counted.
void Input::SetCaptured(bool pointer, bool keyboard) {
    Input& in = Get();
    in.m_pointerCaptured = pointer;
    in.m_keyboardCaptured = keyboard;
}

bool Input::pointerCaptured() { return Get().m_pointerCaptured; }
bool Input::keyboardCaptured() { return Get().m_keyboardCaptured; }

// Holds nest: two AddHold calls need two ReleaseHold calls before held() turns false.
void Input::AddHold() { ++Get().m_holds; }

void Input::ReleaseHold() {
    Input& in = Get();
    // Going below zero would let a stray release cancel a later, legitimate hold.
    if (in.m_holds == 0) {
        Log::Warning("Input::ReleaseHold without a hold");
        return;
    }
    --in.m_holds;
}

bool Input::held() { return Get().m_holds > 0; }

bool Input::RawPointerDown(Vec2& position) {
    Input& in = Get();
    for (const TouchRecord& r : in.m_touches) {
        if (r.touch.phase != TouchPhase::Began) continue;
        position = r.touch.position;
        return true;
    }
    if (!in.m_mouseDown[0]) return false;
    position = in.m_mousePos;
    return true;
}

void Input::StartRecording() {
    Input& in = Get();
    in.m_recording = true;
    // Steps are counted from the next Sample, the same origin PlayTrack uses, so a recording
    // replays with its original spacing.
    in.m_recordStep = 0;
    in.m_recorded = {};
}

InputTrack Input::StopRecording() {
    Input& in = Get();
    in.m_recording = false;
    return std::move(in.m_recorded);
}

bool Input::isRecording() { return Get().m_recording; }

void Input::PlayTrack(InputTrack track) {
    Input& in = Get();
    // Sample reads the track front to back and needs ascending steps. The sort is stable so that
    // events within one step keep their order, for example a down before its up.
    std::stable_sort(track.events.begin(), track.events.end(),
                     [](const InputTrackEntry& a, const InputTrackEntry& b) { return a.step < b.step; });
    in.m_replay = std::move(track);
    in.m_replaying = true;
    in.m_replayStep = 0;
    in.m_replayPos = 0;
}

bool Input::isReplaying() { return Get().m_replaying; }

void Input::Sample() {
    BeginStep();
    // Events pushed while applying (none expected) wait for the next step.
    m_applying.clear();
    if (m_replaying) {
        const auto& ev = m_replay.events;
        // With entries at steps 0, 0 and 2, the first Sample applies two, the second none, and the
        // third applies the last and ends the replay. So isReplaying() is already false in the
        // step that shows the final events.
        while (m_replayPos < ev.size() && ev[m_replayPos].step <= m_replayStep) {
            const InputTrackEntry& t = ev[m_replayPos++];
            m_applying.push_back(InputEvent{t.kind, t.id, {t.x, t.y}, t.text});
        }
        ++m_replayStep;
        if (m_replayPos >= ev.size()) m_replaying = false;
    }
    // Live events are not blocked during a replay; they are applied after the replayed ones of the
    // same step.
    m_applying.insert(m_applying.end(), m_pending.begin(), m_pending.end());
    m_pending.clear();
    for (const InputEvent& e : m_applying) {
        // Recorded before Apply and in the same order, replayed events included, so the track
        // holds raw input and not derived touch phases.
        if (m_recording) m_recorded.events.push_back({m_recordStep, e.kind, e.id, e.position.x, e.position.y, e.text});
        Apply(e);
    }
    if (m_recording) ++m_recordStep;
    FinishStep();
}

void Input::BeginStep() {
    // Touches that ended last step are gone now.
    m_touches.erase(std::remove_if(m_touches.begin(), m_touches.end(),
                                   [](const TouchRecord& r) {
                                       return r.touch.phase == TouchPhase::Ended || r.touch.phase == TouchPhase::Canceled;
                                   }),
                    m_touches.end());
    // Must follow the removal above: a postponed lift set to its end phase before it would be
    // erased without the game ever seeing it. The position saved here is the base for this step's
    // delta.
    for (TouchRecord& r : m_touches) {
        r.stepStart = r.touch.position;
        if (r.endNextStep) {
            // Went down and up within one step: Began was seen, the lift shows now.
            r.endNextStep = false;
            r.touch.phase = r.endPhase;
        } else {
            r.touch.phase = TouchPhase::Stationary;
        }
    }
    // Down and up flags last a single step. The held arrays are left alone, because they change
    // only when an event arrives.
    m_mouseDown.fill(false);
    m_mouseUp.fill(false);
    m_keyDown.fill(false);
    m_keyUp.fill(false);
    m_text.clear();
}

Input::TouchRecord* Input::FindLive(int fingerId, bool fromMouse) {
    for (TouchRecord& r : m_touches) {
        if (r.touch.fingerId != fingerId || r.fromMouse != fromMouse) continue;
        if (r.touch.phase == TouchPhase::Ended || r.touch.phase == TouchPhase::Canceled || r.endNextStep) continue;
        return &r;
    }
    return nullptr;
}

bool Input::HasRealTouch() const {
    return std::any_of(m_touches.begin(), m_touches.end(), [](const TouchRecord& r) { return !r.fromMouse; });
}

void Input::TouchDown(int fingerId, Vec2 pos, bool fromMouse) {
    if (TouchRecord* live = FindLive(fingerId, fromMouse)) {
        // A second down without an up (a lost event): treat it as a move.
        live->touch.position = pos;
        return;
    }
    TouchRecord r;
    r.touch.fingerId = fingerId;
    r.touch.position = pos;
    r.touch.phase = TouchPhase::Began;
    r.stepStart = pos;
    r.fromMouse = fromMouse;
    m_touches.push_back(r);
}

void Input::TouchMove(int fingerId, Vec2 pos, bool fromMouse) {
    if (TouchRecord* live = FindLive(fingerId, fromMouse)) live->touch.position = pos;
}

void Input::TouchUp(int fingerId, Vec2 pos, TouchPhase phase, bool fromMouse) {
    TouchRecord* live = FindLive(fingerId, fromMouse);
    if (live == nullptr) return;
    live->touch.position = pos;
    // During Apply, Began means the touch went down in this very step. Ending it now would hide
    // the Began, so the end is postponed: a tap inside step 5 reads Began in step 5, Ended in step
    // 6, and is gone in step 7.
    if (live->touch.phase == TouchPhase::Began) {
        live->endNextStep = true;
        live->endPhase = phase;
    } else {
        live->touch.phase = phase;
    }
}

void Input::Apply(const InputEvent& e) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::TouchDown:
            // A real finger takes over from the mouse stand-in.
            for (TouchRecord& r : m_touches) {
                if (r.fromMouse && FindLive(r.touch.fingerId, true) == &r) TouchUp(r.touch.fingerId, r.touch.position, TouchPhase::Canceled, true);
            }
            TouchDown(e.id, e.position, false);
            break;
        case K::TouchMove: TouchMove(e.id, e.position, false); break;
        case K::TouchUp: TouchUp(e.id, e.position, TouchPhase::Ended, false); break;
        case K::TouchCancel: TouchUp(e.id, e.position, TouchPhase::Canceled, false); break;
        case K::MouseDown: {
            // Events given straight to Push have not passed ButtonIndex, so the id is clamped to
            // the array: -1 becomes 0 and 7 becomes 2.
            size_t b = static_cast<size_t>(std::clamp(e.id, 0, 2));
            m_mousePos = e.position;
            // Only a change from released to held counts as a press; a repeated down sets no new
            // flag.
            if (!m_mouseHeld[b]) m_mouseDown[b] = true;
            m_mouseHeld[b] = true;
            if (b == 0 && !HasRealTouch()) TouchDown(kMouseFingerId, e.position, true);
            break;
        }
        case K::MouseUp: {
            size_t b = static_cast<size_t>(std::clamp(e.id, 0, 2));
            m_mousePos = e.position;
            if (m_mouseHeld[b]) m_mouseUp[b] = true;
            // After a press and release within one step, the down and up flags are both true while
            // held is false. Code that looks only at the held state misses such a click.
            m_mouseHeld[b] = false;
            if (b == 0) TouchUp(kMouseFingerId, e.position, TouchPhase::Ended, true);
            break;
        }
        case K::MouseMove:
            m_mousePos = e.position;
            if (m_mouseHeld[0]) TouchMove(kMouseFingerId, e.position, true);
            break;
        case K::KeyDown: {
            // Repeated key-downs from a held key pass through here too, and the held check keeps
            // them from raising the down flag again.
            size_t k = KeyIndex(static_cast<KeyCode>(e.id));
            if (k == 0) break;
            if (!m_keyHeld[k]) m_keyDown[k] = true;
            m_keyHeld[k] = true;
            break;
        }
        // Appends, because several text events can arrive in one step.
        case K::Text: m_text += e.text; break;
        case K::KeyUp: {
            size_t k = KeyIndex(static_cast<KeyCode>(e.id));
            if (k == 0) break;
            if (m_keyHeld[k]) m_keyUp[k] = true;
            m_keyHeld[k] = false;
            break;
        }
    }
}

// Runs after all events so that several moves collapse into one delta: from (100, 200) to (110,
// 195) gives (10, -5) and Moved. A touch that ended keeps its end phase but still gets its last
// delta.
void Input::FinishStep() {
    for (TouchRecord& r : m_touches) {
        if (r.touch.phase == TouchPhase::Began) {
            r.touch.deltaPosition = Vec2::Zero();
            continue;
        }
        r.touch.deltaPosition = r.touch.position - r.stepStart;
        if (r.touch.phase == TouchPhase::Stationary && (r.touch.position.x != r.stepStart.x || r.touch.position.y != r.stepStart.y)) {
            r.touch.phase = TouchPhase::Moved;
        }
    }
}

int Input::touchCount() {
    Input& in = Get();
    if (in.PointerHidden()) return 0;
    // Includes touches in the step they end, so the game can read their Ended or Canceled phase.
    return static_cast<int>(in.m_touches.size());
}

// The index is just a place in the list and shifts when an earlier touch is removed; follow a
// finger across steps by its fingerId. A bad index logs a warning and yields a default Touch.
Touch Input::GetTouch(int index) {
    Input& in = Get();
    if (in.PointerHidden() || index < 0 || index >= static_cast<int>(in.m_touches.size())) {
        Log::Warning(Log::Format("Input::GetTouch(%d): no such touch (%d down)", index, touchCount()));
        return {};
    }
    return in.m_touches[static_cast<size_t>(index)].touch;
}

// Hiding is applied on reading and not on tracking, so a button still held when the hiding ends
// reads as held again, without a new down flag.
bool Input::GetMouseButtonDown(MouseButton button) {
    Input& in = Get();
    return !in.PointerHidden() && in.m_mouseDown[ButtonIndex(button)];
}

bool Input::GetMouseButton(MouseButton button) {
    Input& in = Get();
    return !in.PointerHidden() && in.m_mouseHeld[ButtonIndex(button)];
}

bool Input::GetMouseButtonUp(MouseButton button) {
    Input& in = Get();
    return !in.PointerHidden() && in.m_mouseUp[ButtonIndex(button)];
}

// Has no hidden check, so DebugGui::RunPass can keep feeding ImGui the cursor while the pointer is
// captured.
Vec2 Input::mousePosition() { return Get().m_mousePos; }

bool Input::GetKeyDown(KeyCode key) {
    Input& in = Get();
    return !in.KeysHidden() && in.m_keyDown[KeyIndex(key)];
}

bool Input::GetKey(KeyCode key) {
    Input& in = Get();
    return !in.KeysHidden() && in.m_keyHeld[KeyIndex(key)];
}

bool Input::GetKeyUp(KeyCode key) {
    Input& in = Get();
    return !in.KeysHidden() && in.m_keyUp[KeyIndex(key)];
}

// Looks at keys alone; mouse buttons and touches do not count.
bool Input::anyKeyDown() {
    Input& in = Get();
    if (in.KeysHidden()) return false;
    return std::any_of(in.m_keyDown.begin(), in.m_keyDown.end(), [](bool b) { return b; });
}

}  // namespace sky

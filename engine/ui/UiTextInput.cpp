/*
 * Collects typing for the one focused input field in a queue that Drain empties. SDL events enter
 * through an event watch, and only while a field has focus; the Inject calls push straight into
 * the same queue, focus or not. SetFocus ties the rest together: it drops what is queued,
 * deactivates the old field, updates the input capture and turns SDL's text input on or off.
 */
#include "engine/ui/UiTextInput.h"

#include <SDL.h>

#include "engine/ui/InputField.h"
#include "engine/ui/UiInputCapture.h"

namespace sky {

UiTextInput::UiTextInput() {
    // Without SDL video (headless) there are no system events: injection only.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        SDL_AddEventWatch(&UiTextInput::Watch, this);
        m_watching = true;
    }
}

UiTextInput::~UiTextInput() {
    if (m_watching) {
        // The callback holds a raw this, so the watch has to go before the object does.
        SDL_DelEventWatch(&UiTextInput::Watch, this);
        if (SDL_IsTextInputActive() == SDL_TRUE) SDL_StopTextInput();
    }
}

UiTextInput& UiTextInput::Get() { return Engine::Get().GetService<UiTextInput>(); }

int UiTextInput::Watch(void* self, SDL_Event* e) {
    auto* in = static_cast<UiTextInput*>(self);
    // SDL ignores what an event watch returns, so 1 blocks nothing: the event still reaches the
    // normal event loop.
    if (!in->m_focus) return 1;
    switch (e->type) {
        case SDL_TEXTINPUT: in->Push({Event::Kind::Text, e->text.text, 0, EditKey::Backspace}); break;
        case SDL_TEXTEDITING: in->Push({Event::Kind::Composition, e->edit.text, e->edit.start, EditKey::Backspace}); break;
        case SDL_KEYDOWN: {
            Event k;
            k.kind = Event::Kind::Key;
            switch (e->key.keysym.sym) {
                case SDLK_BACKSPACE: k.key = EditKey::Backspace; break;
                case SDLK_DELETE: k.key = EditKey::Delete; break;
                case SDLK_LEFT: k.key = EditKey::Left; break;
                case SDLK_RIGHT: k.key = EditKey::Right; break;
                case SDLK_HOME: k.key = EditKey::Home; break;
                case SDLK_END: k.key = EditKey::End; break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER: k.key = EditKey::Submit; break;
                default: return 1;
            }
            in->Push(k);
            break;
        }
        default: break;
    }
    return 1;
}

void UiTextInput::InjectText(const std::string& utf8) { Get().Push({Event::Kind::Text, utf8, 0, EditKey::Backspace}); }

void UiTextInput::InjectComposition(const std::string& utf8, int cursor) {
    Get().Push({Event::Kind::Composition, utf8, cursor, EditKey::Backspace});
}

void UiTextInput::InjectKey(EditKey key) { Get().Push({Event::Kind::Key, {}, 0, key}); }

std::vector<UiTextInput::Event> UiTextInput::Drain() {
    std::vector<Event> out;
    // Swapping leaves m_events empty, so events pushed while the caller works through the result
    // wait for the next call.
    out.swap(m_events);
    return out;
}

InputField* UiTextInput::focus() const { return m_focus.get(); }

void UiTextInput::SetFocus(InputField* field) {
    InputField* old = m_focus.get();
    if (old == field) return;
    // Focus moves before the old field is told, so focus() already gives the new one inside
    // DeactivateInputField.
    m_focus = field;
    m_events.clear();
    if (old != nullptr) old->DeactivateInputField();
    UiInputCapture::Set(UiInputCapture::Owner::TextField, false, field != nullptr);
    if (!m_watching) return;
    if (field != nullptr) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

}  // namespace sky

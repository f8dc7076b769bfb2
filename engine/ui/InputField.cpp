/*
 * Edits one line of text while the field holds the text input focus. Each frame Update drains the
 * queued input events, applies them to the text and caret, and then places the blinking caret.
 * Changes to the text pass through Assign, which cleans, limits, redraws and then notifies. Caret
 * and limit count code points, so each edit converts to byte offsets before touching the string.
 * Unfinished composition text is kept apart and merged only for display.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/FontCache.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTextInput.h"
#include "engine/ui/Utf8.h"

namespace sky {

namespace {
constexpr float kCaretWidth = 4.0f;
constexpr double kBlinkPeriod = 1.0;

// One line of printable text: control characters (newlines, tabs, escapes) go.
std::string Clean(const std::string& s) {
    std::string out;
    for (char c : Utf8::Sanitize(s)) {
        auto u = static_cast<unsigned char>(c);
        // Working byte by byte is sound here, because every byte of a multi-byte UTF-8 character
        // is 0x80 or above and cannot match.
        if (u < 0x20 || u == 0x7F) continue;
        out.push_back(c);
    }
    return out;
}
}  // namespace

Text* InputField::textComponent() const { return m_textComponent.get(); }
Graphic* InputField::placeholder() const { return m_placeholder.get(); }

void InputField::SetTextComponent(Text* text) {
    m_textComponent = text;
    // Typed text is shown as typed: a '<' must never turn into markup.
    if (text != nullptr) text->SetSupportRichText(false);
    RefreshDisplay();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    m_placeholder = placeholder;
    RefreshDisplay();
}

int InputField::Length() const { return static_cast<int>(Utf8::CodePointCount(m_text)); }

void InputField::Assign(std::string text, bool notify) {
    text = Clean(text);
    // Cuts after cleaning, so that removed control characters do not use up the limit. A limit of
    // 0 means none.
    if (m_limit > 0) text = Utf8::Truncate(text, static_cast<size_t>(m_limit));
    bool changed = text != m_text;
    m_text = std::move(text);
    m_caret = Mathf::Clamp(m_caret, 0, Length());
    RefreshDisplay();
    // Comes last, when text, caret and display already agree, because a listener may read the
    // field, change it again or destroy it.
    if (changed && notify) m_onValueChanged.Invoke(m_text);
}

void InputField::SetText(std::string text) { Assign(std::move(text), true); }
void InputField::SetTextWithoutNotify(std::string text) { Assign(std::move(text), false); }

void InputField::SetCharacterLimit(int limit) {
    m_limit = limit < 0 ? 0 : limit;
    // Reassigning the current text applies the new limit at once; listeners hear of it only if
    // something was cut.
    Assign(m_text, true);
}

void InputField::SetCaretPosition(int position) {
    m_caret = Mathf::Clamp(position, 0, Length());
    RefreshDisplay();
}

void InputField::Insert(const std::string& typed) {
    std::string add = Clean(typed);
    if (m_limit > 0) {
        // Cuts the typed part rather than the finished text, which would lose characters at the
        // end. With limit 5, text "abcd" and the caret after "a", typing "xy" inserts just "x" and
        // gives "axbcd".
        int room = m_limit - Length();
        if (room <= 0) return;
        add = Utf8::Truncate(add, static_cast<size_t>(room));
    }
    if (add.empty()) return;
    size_t at = Utf8::ByteOffset(m_text, static_cast<size_t>(m_caret));
    std::string next = m_text;
    next.insert(at, add);
    // Moved before Assign so that the redraw and the listeners see the new position; Assign clamps
    // it against the longer text.
    m_caret += static_cast<int>(Utf8::CodePointCount(add));
    Assign(std::move(next), true);
}

void InputField::EraseBefore() {
    if (m_caret <= 0) return;
    // In "aéb" with the caret at 2, this covers bytes 1 to 3 and removes both bytes of the "é".
    size_t from = Utf8::ByteOffset(m_text, static_cast<size_t>(m_caret - 1));
    size_t to = Utf8::ByteOffset(m_text, static_cast<size_t>(m_caret));
    std::string next = m_text;
    next.erase(from, to - from);
    --m_caret;
    Assign(std::move(next), true);
}

void InputField::EraseAfter() {
    if (m_caret >= Length()) return;
    size_t from = Utf8::ByteOffset(m_text, static_cast<size_t>(m_caret));
    size_t to = Utf8::ByteOffset(m_text, static_cast<size_t>(m_caret + 1));
    std::string next = m_text;
    next.erase(from, to - from);
    Assign(std::move(next), true);
}

void InputField::ActivateInputField() {
    // A click on a field already being edited stops here, so it does not throw the caret back to
    // the end.
    if (!isActiveAndEnabled() || !IsInteractable() || m_focused) return;
    m_focused = true;
    m_caret = Length();
    UiTextInput::Get().SetFocus(this);
    RefreshDisplay();
}

void InputField::DeactivateInputField() {
    if (!m_focused) return;
    // Cleared first, so a nested call returns at once and the end-edit event fires once per focus.
    m_focused = false;
    // Composition text not yet committed is dropped, not added to the value.
    m_composition.clear();
    // Another field may have taken the focus in the meantime, and that one must keep it.
    if (UiTextInput::Get().focus() == this) UiTextInput::Get().SetFocus(nullptr);
    RefreshDisplay();
    m_onEndEdit.Invoke(m_text);
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Switching the field off while it is being edited counts as the end of the edit, so listeners
    // still get the text.
    DeactivateInputField();
}

void InputField::OnDestroy() {
    // The engine or its text input service may already be gone during shutdown, so both are looked
    // up first. No end-edit event is sent from here.
    if (Engine* e = Engine::Current(); e != nullptr && e->FindService<UiTextInput>() != nullptr) {
        if (UiTextInput::Get().focus() == this) UiTextInput::Get().SetFocus(nullptr);
    }
}

void InputField::Update() {
    Selectable::Update();
    if (!m_focused) return;
    // A field that becomes non-interactable during editing gives up the focus before any more
    // input is applied.
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    ProcessTyping();
    PlaceCaret();
}

void InputField::ProcessTyping() {
    using Kind = UiTextInput::Event::Kind;
    using Key = UiTextInput::EditKey;
    // A reference that can be tested after each event, since the raw this pointer cannot tell
    // whether the object still lives.
    Ref<InputField> self(this);
    for (const UiTextInput::Event& e : UiTextInput::Get().Drain()) {
        if (!self || !m_focused) return;  // a value-changed listener may close or destroy us
        switch (e.kind) {
            case Kind::Text:
                // The committed text replaces the composition; clearing it first keeps the redraw
                // inside Insert from showing both.
                m_composition.clear();
                Insert(e.text);
                break;
            case Kind::Composition:
                m_composition = Clean(e.text);
                RefreshDisplay();
                break;
            case Kind::Key:
                switch (e.key) {
                    case Key::Backspace: EraseBefore(); break;
                    case Key::Delete: EraseAfter(); break;
                    case Key::Left: SetCaretPosition(m_caret - 1); break;
                    // Steps past either end are clamped by SetCaretPosition.
                    case Key::Right: SetCaretPosition(m_caret + 1); break;
                    case Key::Home: SetCaretPosition(0); break;
                    case Key::End: SetCaretPosition(Length()); break;
                    // Ends the edit and drops the events left in this batch, so keys after a
                    // submit do not change the text.
                    case Key::Submit: DeactivateInputField(); return;
                }
                break;
        }
    }
}

void InputField::RefreshDisplay() {
    std::string shown = m_text;
    // Text "ab" with the caret at 1 and composition "x" displays "axb", while the stored value and
    // its listeners still have "ab".
    if (!m_composition.empty()) shown.insert(Utf8::ByteOffset(shown, static_cast<size_t>(m_caret)), m_composition);
    if (Text* t = m_textComponent.get()) t->SetText(shown);
    // The placeholder gives way as soon as the field is focused, even when it is empty.
    if (Graphic* p = m_placeholder.get()) p->SetEnabled(shown.empty() && !m_focused);
    if (!m_focused) {
        if (Image* caret = m_caretImage.get()) caret->SetEnabled(false);
    }
}

void InputField::PlaceCaret() {
    Text* t = m_textComponent.get();
    if (t == nullptr) return;
    Image* caret = m_caretImage.get();
    if (caret == nullptr) {
        // Created on first use as a child of the text, so it follows the text's transform. It
        // takes no raycasts, so a press on it still reaches the field.
        GameObject* go = GameObject::Create("Caret", t->transform());
        caret = go->AddComponent<Image>();
        caret->SetRaycastTarget(false);
        m_caretImage = caret;
    }
    caret->SetColor(t->color());
    // Lit for the first half of each period. Unscaled time keeps it blinking while game time is
    // paused.
    bool on = std::fmod(Time::unscaledTime(), kBlinkPeriod) < kBlinkPeriod * 0.5;
    caret->SetEnabled(on);
    auto* rt = caret->rectTransform();
    auto* textRt = t->rectTransform();
    if (rt == nullptr || textRt == nullptr) return;
    FontCache& fonts = FontCache::Get();
    bool bold = t->fontStyle() == Text::FontStyle::Bold;
    int size = t->usedFontSize();
    std::string shown = t->text();
    // The displayed text includes the composition, so the caret is moved past it.
    size_t caretBytes = Utf8::ByteOffset(shown, static_cast<size_t>(m_caret) + Utf8::CodePointCount(m_composition));
    float prefix = fonts.Measure(shown.substr(0, caretBytes), size, bold).x;
    float lineW = fonts.Measure(shown, size, bold).x;
    // Reads the alignment values as rows of three: remainders 0, 1 and 2 become 0, 0.5 and 1 of
    // the free width. In a box 300 wide, a line of 100 at 0.5 starts at 100, and a prefix of 40
    // puts the caret at 140.
    float hx = static_cast<float>(static_cast<int>(t->alignment()) % 3) * 0.5f;
    float x = (textRt->rect().width - lineW) * hx + prefix;
    // Anchored to the middle of the left edge, since x is measured from there.
    rt->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    rt->SetSizeDelta({kCaretWidth, static_cast<float>(fonts.LineHeight(size, bold))});
    rt->SetAnchoredPosition({x, 0.0f});
}

}  // namespace sky

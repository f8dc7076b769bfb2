#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace sky {

class Graphic;
class Image;
class Text;

// A one-line text entry (the player's name). A click focuses it; typing goes in at the caret; the
// limit counts characters (code points), never bytes, so no character is ever cut in half, and it
// applies to text set from code too. The IME's composition shows at the caret until committed.
// Control characters are dropped. While focused, the game sees no keys.
class InputField : public Selectable {
public:
    const std::string& text() const { return m_text; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    void Clear() { SetText({}); }
    // 0 means no limit.
    int characterLimit() const { return m_limit; }
    void SetCharacterLimit(int limit);
    // In code points, 0..length.
    int caretPosition() const { return m_caret; }
    void SetCaretPosition(int position);
    const std::string& compositionString() const { return m_composition; }

    bool isFocused() const { return m_focused; }
    void ActivateInputField();
    void DeactivateInputField();

    Text* textComponent() const;
    void SetTextComponent(Text* text);
    Graphic* placeholder() const;
    void SetPlaceholder(Graphic* placeholder);

    EventList<const std::string&>& onValueChanged() { return m_onValueChanged; }
    EventList<const std::string&>& onEndEdit() { return m_onEndEdit; }

    void OnPointerClick(const PointerEventData& data) override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Assign(std::string text, bool notify);
    void Insert(const std::string& typed);
    void EraseBefore();
    void EraseAfter();
    void ProcessTyping();
    void RefreshDisplay();
    void PlaceCaret();
    int Length() const;

    std::string m_text;
    std::string m_composition;
    int m_limit = 0;
    int m_caret = 0;
    bool m_focused = false;
    Ref<Text> m_textComponent;
    Ref<Graphic> m_placeholder;
    Ref<Image> m_caretImage;
    EventList<const std::string&> m_onValueChanged;
    EventList<const std::string&> m_onEndEdit;
};

}  // namespace sky

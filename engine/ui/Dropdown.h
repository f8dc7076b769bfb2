#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/Selectable.h"

namespace sky {

class GameObject;
class Text;

// A choice from a list of names. A click opens the list above everything (a full-screen blocker
// closes it on a click elsewhere); picking an entry sets the value and closes it. Each entry can
// carry its own label colour.
class Dropdown : public Selectable {
public:
    struct OptionData {
        std::string text;
        bool hasColor = false;
        Color color;
    };
    static constexpr int kListSortingOrder = 30000;

    const std::vector<OptionData>& options() const { return m_options; }
    void SetOptions(const std::vector<std::string>& names);
    void AddOptions(const std::vector<std::string>& names);
    void ClearOptions();
    // False (and a log line) for an entry that does not exist.
    bool SetOptionColor(int index, Color color);

    int value() const { return m_value; }
    // Out of range: logged, value unchanged.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    EventList<int>& onValueChanged() { return m_onValueChanged; }

    Text* captionText() const;
    void SetCaptionText(Text* text);
    float itemHeight() const { return m_itemHeight; }
    void SetItemHeight(float h);
    int itemFontSize() const { return m_itemFontSize; }
    void SetItemFontSize(int s) { m_itemFontSize = s; }

    void Show();
    void Hide();
    bool IsExpanded() const;
    // The entry objects of the open list (empty when closed), for tests and tutorials.
    std::vector<GameObject*> ItemObjects() const;
    void RefreshShownValue();

    void OnPointerClick(const PointerEventData& data) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Set(int index, bool notify);

    std::vector<OptionData> m_options;
    int m_value = 0;
    EventList<int> m_onValueChanged;
    Ref<Text> m_caption;
    Ref<GameObject> m_list;
    Ref<GameObject> m_blocker;
    std::vector<Ref<GameObject>> m_items;
    float m_itemHeight = 80.0f;
    int m_itemFontSize = 40;
};

}  // namespace sky

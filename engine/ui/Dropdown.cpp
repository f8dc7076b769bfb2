/*
 * Keeps a list of options and a selected index, mirrors the selection in a caption text, and
 * builds its popup afresh on each Show. The popup is two objects under the root canvas: a clear
 * blocker, and above it a list with one button per option. Clicking an item sets the value and
 * then hides the popup, while clicking the blocker only hides it. The handle to the list doubles
 * as the open or closed state.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace sky {

namespace {
const Color kListBackground{0.95f, 0.95f, 0.95f, 1.0f};
const Color kItemText{0.1f, 0.1f, 0.1f, 1.0f};
}  // namespace

Text* Dropdown::captionText() const { return m_caption.get(); }

void Dropdown::SetCaptionText(Text* text) {
    m_caption = text;
    RefreshShownValue();
}

void Dropdown::SetItemHeight(float h) {
    if (Mathf::IsFinite(h) && h > 0.0f) m_itemHeight = h;
}

// The selected index is kept, so it now refers to whatever option stands at that position. If the
// new list is too short for it, the caption goes blank.
void Dropdown::SetOptions(const std::vector<std::string>& names) {
    m_options.clear();
    AddOptions(names);
}

void Dropdown::AddOptions(const std::vector<std::string>& names) {
    for (const std::string& n : names) m_options.push_back({n, false, {}});
    RefreshShownValue();
}

// Goes back to index 0 without notifying listeners, and blanks the caption.
void Dropdown::ClearOptions() {
    m_options.clear();
    m_value = 0;
    RefreshShownValue();
}

bool Dropdown::SetOptionColor(int index, Color color) {
    if (index < 0 || index >= static_cast<int>(m_options.size())) {
        Log::Warning(Log::Format("Dropdown: no option %d of %zu", index, m_options.size()), gameObject());
        return false;
    }
    m_options[static_cast<size_t>(index)].hasColor = true;
    m_options[static_cast<size_t>(index)].color = color;
    RefreshShownValue();
    return true;
}

void Dropdown::Set(int index, bool notify) {
    if (index < 0 || index >= static_cast<int>(m_options.size())) {
        Log::Warning(Log::Format("Dropdown: no option %d of %zu; value kept", index, m_options.size()), gameObject());
        return;
    }
    // Choosing the current index again does nothing, so listeners hear of real changes only.
    if (index == m_value) return;
    // Stored before the listeners run, so one that reads value() sees the new index.
    m_value = index;
    RefreshShownValue();
    if (notify) m_onValueChanged.Invoke(m_value);
}

void Dropdown::SetValue(int index) { Set(index, true); }
void Dropdown::SetValueWithoutNotify(int index) { Set(index, false); }

void Dropdown::RefreshShownValue() {
    Text* caption = m_caption.get();
    if (caption == nullptr) return;
    if (m_value < 0 || m_value >= static_cast<int>(m_options.size())) {
        caption->SetText({});
        return;
    }
    const OptionData& o = m_options[static_cast<size_t>(m_value)];
    caption->SetText(o.text);
    if (o.hasColor) caption->SetColor(o.color);
}

bool Dropdown::IsExpanded() const { return m_list.get() != nullptr; }

std::vector<GameObject*> Dropdown::ItemObjects() const {
    std::vector<GameObject*> out;
    for (const Ref<GameObject>& r : m_items) {
        if (GameObject* g = r.get(); g != nullptr && !g->IsPendingDestroy()) out.push_back(g);
    }
    return out;
}

void Dropdown::Show() {
    // An empty list never opens, nor does a second popup over an open one.
    if (IsExpanded() || !IsInteractable() || m_options.empty()) return;
    Canvas* canvas = GetComponentInParent<Canvas>();
    auto* self = GetComponent<RectTransform>();
    if (canvas == nullptr || self == nullptr) return;
    Canvas* root = canvas->rootCanvas();
    Transform* rootT = root->transform();

    // A clear full-screen blocker under the list: a click anywhere else closes it.
    GameObject* blocker = GameObject::Create("Blocker", rootT);
    // Canvas::Awake adds a RectTransform when there is none, so the canvas goes on before the
    // rectangle is fetched.
    auto* blockerCanvas = blocker->AddComponent<Canvas>();
    blockerCanvas->SetOverrideSorting(true);
    // One below the list, so the items stay clickable while the blocker catches everything lower
    // in the order.
    blockerCanvas->SetSortingOrder(kListSortingOrder - 1);
    blocker->GetComponent<RectTransform>()->StretchToParent();
    // Invisible, but it gives the pointer raycast a graphic to hit.
    auto* blockerImage = blocker->AddComponent<Image>();
    blockerImage->SetColor(Color::Clear());
    auto* blockerButton = blocker->AddComponent<Button>();
    blockerButton->SetTransition(Selectable::Transition::None);
    Ref<Dropdown> ref(this);
    blockerButton->onClick().AddListener(this, [ref] {
        if (Dropdown* d = ref.get()) d->Hide();
    });
    m_blocker = blocker;

    GameObject* list = GameObject::Create("Dropdown List", rootT);
    auto* listCanvas = list->AddComponent<Canvas>();
    listCanvas->SetOverrideSorting(true);
    listCanvas->SetSortingOrder(kListSortingOrder);
    auto* listRt = list->GetComponent<RectTransform>();
    float width = self->rect().width;
    float height = m_itemHeight * static_cast<float>(m_options.size());
    listRt->SetSizeDelta({width, height});
    // With the pivot at the top centre, placing the list places its top edge, and it grows
    // downwards.
    listRt->SetPivot({0.5f, 1.0f});
    // Hang the list from the dropdown's bottom edge.
    Vec3 corners[4];
    self->GetWorldCorners(corners);
    Vec3 bottomMid = (corners[0] + corners[3]) * 0.5f;
    list->transform()->SetPosition(bottomMid);
    auto* bg = list->AddComponent<Image>();
    bg->SetColor(kListBackground);
    m_list = list;
    m_items.clear();
    for (size_t i = 0; i < m_options.size(); ++i) {
        const OptionData& o = m_options[i];
        // Offset of the item's centre from the middle of the list, first item on top. Three items
        // of height 80 make a height of 240 and offsets of 80, 0 and -80.
        float y = -m_itemHeight * (static_cast<float>(i) + 0.5f) + height * 0.5f;
        Button* item = UiBuilder::CreateButton("Item " + std::to_string(i) + ": " + o.text, list->transform(), o.text,
                                               {width, m_itemHeight}, {0.0f, y}, kListBackground);
        if (Text* label = item->GetComponentInChildren<Text>()) {
            label->SetFontSize(m_itemFontSize);
            label->SetColor(o.hasColor ? o.color : kItemText);
        }
        int index = static_cast<int>(i);
        item->onClick().AddListener(this, [ref, index] {
            if (Dropdown* d = ref.get()) {
                // Picking the option already selected changes nothing here, but the list still
                // closes.
                d->SetValue(index);
                d->Hide();
            }
        });
        m_items.emplace_back(item->gameObject());
    }
}

void Dropdown::Hide() {
    if (GameObject* l = m_list.get()) GameObject::Destroy(l);
    if (GameObject* b = m_blocker.get()) GameObject::Destroy(b);
    // Cleared at once, so IsExpanded is false even if the objects linger until the engine removes
    // them. With nothing open the whole method has no effect, so OnDisable and OnDestroy can both
    // call it.
    m_list.Reset();
    m_blocker.Reset();
    m_items.clear();
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    if (IsExpanded()) {
        Hide();
    } else {
        Show();
    }
}

// The popup hangs under the root canvas rather than under the dropdown, so it would stay on screen
// if it were not closed here.
void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

void Dropdown::OnDestroy() { Hide(); }

}  // namespace sky

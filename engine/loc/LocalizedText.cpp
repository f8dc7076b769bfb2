/*
 * Setters store their value at once but call Refresh only while the component is active and
 * enabled; changes made while it is off show up when OnEnable runs Refresh. Refresh translates,
 * upper-cases if asked, and pushes the result to the text component. The language connection lasts
 * from OnEnable to OnDisable.
 */
#include "engine/loc/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/loc/LocalizeTarget.h"

namespace sky {

void LocalizedText::SetTerm(std::string term) {
    m_term = std::move(term);
    if (isActiveAndEnabled()) Refresh();
}

void LocalizedText::SetParameter(const std::string& name, std::string value) {
    m_params[name] = std::move(value);
    if (isActiveAndEnabled()) Refresh();
}

void LocalizedText::ClearParameters() {
    m_params.clear();
    if (isActiveAndEnabled()) Refresh();
}

void LocalizedText::SetUpperCase(bool upper) {
    m_upperCase = upper;
    if (isActiveAndEnabled()) Refresh();
}

void LocalizedText::Refresh() {
    if (m_term.empty()) return;
    std::string text = Localization::Get().Translate(m_term, m_params);
    m_text = m_upperCase ? Localization::ToUpper(text) : std::move(text);
    LocalizeTarget* target = GetComponent<LocalizeTarget>();
    if (target == nullptr) {
        // Warned about once per component, since Refresh runs on each change; m_text is already
        // updated, so text() works without a target.
        if (!m_reportedNoTarget) Log::Warning("LocalizedText: no text component to show \"" + m_term + "\"", gameObject());
        m_reportedNoTarget = true;
        return;
    }
    target->SetText(m_text);
}

void LocalizedText::OnEnable() {
    // The handler re-resolves this component: it may be destroyed before the connection goes.
    Ref<LocalizedText> self(this);
    m_connection = Localization::Get().OnLanguageChanged([self] {
        if (LocalizedText* t = self.get(); t != nullptr && t->isActiveAndEnabled()) t->Refresh();
    });
    Refresh();
}

void LocalizedText::OnDisable() { m_connection.Disconnect(); }

}  // namespace sky

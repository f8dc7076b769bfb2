#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/loc/LanguageConnection.h"
#include "engine/loc/Localization.h"

namespace sky {

class LocalizeTarget;

// Binds a term to the text shown by a LocalizeTarget on the same object (the UI text, a world
// text). The text is refreshed on enable, when the term or a parameter changes, and on every
// language change while enabled.
class LocalizedText : public Behaviour {
public:
    LocalizedText() { m_receivesUpdates = false; }
    explicit LocalizedText(std::string term) : LocalizedText() { m_term = std::move(term); }

    const std::string& term() const { return m_term; }
    void SetTerm(std::string term);
    // Named parameters ("VALUE", "VALUE_1", ...) fill {VALUE}-style placeholders.
    void SetParameter(const std::string& name, std::string value);
    void ClearParameters();
    const LocalizationParams& parameters() const { return m_params; }
    // Titles are shown upper-cased in every language.
    void SetUpperCase(bool upper);

    // The text as it is shown now.
    const std::string& text() const { return m_text; }
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;

private:
    std::string m_term;
    LocalizationParams m_params;
    bool m_upperCase = false;
    std::string m_text;
    LanguageConnection m_connection;
    bool m_reportedNoTarget = false;
};

}  // namespace sky

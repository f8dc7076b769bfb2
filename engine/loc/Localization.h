#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/loc/LanguageConnection.h"

namespace sky {

// Named parameters of a translation: {"VALUE", "12"} fills "{VALUE}".
using LocalizationParams = std::map<std::string, std::string>;

struct LanguageInfo {
    std::string code;         // folder name under Localization/ ("en", "vi")
    std::string displayName;  // shown in the language drop-down, in its own language
};

// Terms to texts, one table per language. Tables are JSON objects {"term": "text"} loaded from
// Localization/<code>.json and every Localization/<code>/*.json (in file-name order, so several
// teams can each own a file); the language list and the default come from
// Localization/languages.json. A missing term translates to itself and is logged once.
class Localization : public EngineService {
public:
    Localization();

    static Localization& Get() { return Engine::Get().GetService<Localization>(); }

    const std::string& language() const { return m_language; }
    // Switches and refreshes every listener (bound texts). False (logged) for an unknown language.
    bool SetLanguage(const std::string& code);
    const std::vector<LanguageInfo>& Languages() const { return m_languages; }
    std::string DisplayName(const std::string& code) const;

    std::string Translate(const std::string& term);
    std::string Translate(const std::string& term, const LocalizationParams& params);
    bool HasTerm(const std::string& term);

    // Merges a table (JSON text {"term": "text"}) into a language, e.g. one fetched at run time.
    // False (logged, nothing merged) on malformed text.
    bool AddTable(const std::string& language, std::string_view jsonText, const std::string& sourceName);
    // Drops the loaded tables; they load again from the resources on next use.
    void Reload();

    // Called after the language changed. Listeners run over a snapshot.
    LanguageConnection OnLanguageChanged(std::function<void()> fn);
    void RemoveListener(int id);

    // "{NAME}" is replaced by params["NAME"]; numbered placeholders like {0} and unknown names are
    // left for the caller. Replacements are not scanned again.
    static std::string FillParameters(std::string_view text, const LocalizationParams& params);
    // Upper case for UTF-8 text, covering the letters of the shipped languages (Latin-1, Latin
    // Extended-A/B, Vietnamese, basic Greek and Cyrillic). Invalid bytes pass through unchanged.
    static std::string ToUpper(std::string_view utf8);

private:
    using Table = std::map<std::string, std::string>;
    void LoadLanguageList();
    Table& TableFor(const std::string& language);
    void LoadFile(const std::string& language, const std::string& relativePath, Table& into);
    bool MergeJson(const std::string& language, std::string_view text, const std::string& source, Table& into);

    std::string m_language;
    std::vector<LanguageInfo> m_languages;
    std::map<std::string, Table> m_tables;
    std::set<std::string> m_loaded;
    std::set<std::pair<std::string, std::string>> m_reportedMissing;
    struct Listener {
        int id;
        std::function<void()> fn;
    };
    std::vector<Listener> m_listeners;
    int m_nextListener = 1;
};

}  // namespace sky

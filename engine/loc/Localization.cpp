/*
 * Keeps a term-to-text table per language and answers lookups from the current one. Construction
 * reads only the language list and picks the starting language; TableFor reads a language's files
 * the first time it is asked for them, and lookups and run-time additions go through it. Files and
 * added tables merge by the same routine, so later text replaces earlier. A language switch loads
 * the new table before the listeners run. Placeholder filling and upper-casing are static and use
 * none of this state.
 */
#include "engine/loc/Localization.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace sky {

namespace {

constexpr const char* kFolder = "Localization";
constexpr const char* kLanguageList = "Localization/languages.json";
constexpr const char* kFallbackLanguage = "en";

// False means the file could not be opened, and `out` is then unchanged. Binary mode keeps the
// bytes as stored.
bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// ---- UTF-8 --------------------------------------------------------------------------------------

// Decodes one code point at `i`; returns 0 bytes consumed for an invalid sequence.
size_t Decode(std::string_view s, size_t i, uint32_t& cp) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    // The high bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes. A continuation
    // byte in lead position matches no pattern and gives 0.
    size_t len = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) return 0;
    if (len == 1) {
        cp = b0;
        return 1;
    }
    // The mask strips the length bits, leaving 0x1F for two bytes. For C3 A9 this gives 3, and the
    // loop makes (3 << 6) | 0x29 = 0xE9.
    cp = b0 & (0x7F >> len);
    for (size_t k = 1; k < len; ++k) {
        unsigned char b = byte(i + k);
        // Continuation bytes must start with bits 10. `cp` may be half built by now, so callers
        // must ignore it when 0 is returned.
        if ((b >> 6) != 0x2) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    return len;
}

// Picks the shortest form for the value: 0xC9 becomes C3 89. The last branch takes everything from
// 0x10000 up without a range check.
void Encode(uint32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool In(uint32_t c, uint32_t lo, uint32_t hi) { return c >= lo && c <= hi; }

// Maps one code point to one code point, so a letter without a single-character capital in these
// ranges, such as 0xDF, comes back unchanged.
uint32_t UpperOf(uint32_t c) {
    if (In(c, 'a', 'z')) return c - 32;
    if (c < 0x80) return c;
    // Latin-1 supplement.
    if (In(c, 0xE0, 0xFE) && c != 0xF7) return c - 32;
    if (c == 0xFF) return 0x178;
    // Latin Extended-A: pairs, upper case first.
    if (In(c, 0x100, 0x137) && (c & 1)) return c - 1;
    // Parity flips in this stretch: capitals are odd, so 0x13A goes to 0x139. The same holds for
    // 0x179 to 0x17E.
    if (In(c, 0x139, 0x148) && !(c & 1)) return c - 1;
    if (In(c, 0x14A, 0x177) && (c & 1)) return c - 1;
    if (In(c, 0x179, 0x17E) && !(c & 1)) return c - 1;
    // Latin Extended-B: the Vietnamese horned letters and the caron vowels.
    if (c == 0x1A1 || c == 0x1B0) return c - 1;
    if (In(c, 0x1CE, 0x1DC) && !(c & 1)) return c - 1;
    // Latin Extended Additional (Vietnamese tone marks live at 1EA0-1EF9): pairs, upper first.
    if (In(c, 0x1E00, 0x1E95) && (c & 1)) return c - 1;
    if (In(c, 0x1EA0, 0x1EFF) && (c & 1)) return c - 1;
    // Greek.
    if (c == 0x3C2) return 0x3A3;
    // Final sigma had to return earlier, since 0x3C2 - 32 is 0x3A2, which is no letter. Ordinary
    // sigma, 0x3C3, correctly gives 0x3A3.
    if (In(c, 0x3B1, 0x3C9)) return c - 32;
    if (c == 0x3AC) return 0x386;
    // Accented Greek vowels lie at other distances from their capitals: 0x3AD - 37 is 0x388, and
    // below 0x3CD - 63 is 0x38E.
    if (In(c, 0x3AD, 0x3AF)) return c - 37;
    if (c == 0x3CC) return 0x38C;
    if (In(c, 0x3CD, 0x3CE)) return c - 63;
    // Cyrillic.
    if (In(c, 0x430, 0x44F)) return c - 32;
    // This block sits 80 above its capitals, not 32: 0x451 goes to 0x401.
    if (In(c, 0x450, 0x45F)) return c - 80;
    return c;
}

}  // namespace

Localization::Localization() { LoadLanguageList(); }

// Whatever the file holds, this ends with at least one language listed and m_language naming a
// listed one.
void Localization::LoadLanguageList() {
    m_languages.clear();
    std::string defaultCode;
    std::string text;
    std::string path = Paths::Join(Paths::ResourceRoot(), kLanguageList);
    if (ReadFile(path, text)) {
        // The false argument turns exceptions off; malformed text yields a discarded value, tested
        // next.
        nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            Log::Errorf("Localization: %s is not a JSON object; no language list", kLanguageList);
        } else {
            if (j.contains("default") && j["default"].is_string()) defaultCode = j["default"].get<std::string>();
            if (j.contains("languages") && j["languages"].is_array()) {
                for (const auto& entry : j["languages"]) {
                    if (!entry.is_object() || !entry.contains("code") || !entry["code"].is_string()) {
                        Log::Warningf("Localization: a language entry without a code in %s is skipped", kLanguageList);
                        continue;
                    }
                    LanguageInfo info;
                    info.code = entry["code"].get<std::string>();
                    info.displayName = entry.contains("name") && entry["name"].is_string()
                                           ? entry["name"].get<std::string>()
                                           : info.code;
                    m_languages.push_back(std::move(info));
                }
            }
        }
    } else {
        Log::Warningf("Localization: %s is missing; only \"%s\" is known", kLanguageList, kFallbackLanguage);
    }
    // Also guarantees that front() below has an element to return.
    if (m_languages.empty()) m_languages.push_back({kFallbackLanguage, "English"});
    bool known = std::any_of(m_languages.begin(), m_languages.end(),
                             [&](const LanguageInfo& l) { return l.code == defaultCode; });
    // The default counts only if it is listed. With languages vi and en and a default of fr, the
    // start is vi.
    m_language = known ? defaultCode : m_languages.front().code;
}

std::string Localization::DisplayName(const std::string& code) const {
    for (const LanguageInfo& l : m_languages) {
        if (l.code == code) return l.displayName;
    }
    return code;
}

bool Localization::SetLanguage(const std::string& code) {
    bool known = std::any_of(m_languages.begin(), m_languages.end(), [&](const LanguageInfo& l) { return l.code == code; });
    if (!known) {
        Log::Warningf("Localization: unknown language \"%s\"; staying with \"%s\"", code.c_str(), m_language.c_str());
        return false;
    }
    // Choosing the current language succeeds without calling the listeners.
    if (code == m_language) return true;
    m_language = code;
    // Called for its loading effect, so the files are read before listeners start asking for
    // texts.
    TableFor(m_language);
    // A callback may add or remove listeners, which would invalidate iteration over m_listeners
    // itself.
    std::vector<Listener> snapshot = m_listeners;
    for (const Listener& l : snapshot) {
        // A listener removed by an earlier callback is skipped, as what it refers to may be gone.
        // One added during the loop waits for the next change.
        bool stillThere = std::any_of(m_listeners.begin(), m_listeners.end(), [&](const Listener& x) { return x.id == l.id; });
        if (stillThere && l.fn) l.fn();
    }
    return true;
}

std::string Localization::Translate(const std::string& term) {
    const Table& table = TableFor(m_language);
    auto it = table.find(term);
    if (it != table.end()) return it->second;
    // The insert succeeds only the first time for a language and term, so a term missing in two
    // languages is logged once for each.
    if (m_reportedMissing.insert({m_language, term}).second) {
        Log::Warningf("Localization: missing term \"%s\" in \"%s\"", term.c_str(), m_language.c_str());
    }
    return term;
}

std::string Localization::Translate(const std::string& term, const LocalizationParams& params) {
    // A missing term comes back as itself, and placeholders inside it are still filled.
    return FillParameters(Translate(term), params);
}

bool Localization::HasTerm(const std::string& term) {
    const Table& table = TableFor(m_language);
    return table.find(term) != table.end();
}

// The reference stays valid while other languages are added, because map nodes do not move, but
// Reload ends its life.
Localization::Table& Localization::TableFor(const std::string& language) {
    Table& table = m_tables[language];
    // Marked before reading, so a language without files does not go back to the disk on each
    // lookup.
    if (!m_loaded.insert(language).second) return table;
    LoadFile(language, std::string(kFolder) + "/" + language + ".json", table);
    std::string dir = Paths::Join(Paths::ResourceRoot(), std::string(kFolder) + "/" + language);
    std::error_code ec;
    // The error code keeps a missing folder from throwing; a language held in one file ends here.
    if (!std::filesystem::is_directory(dir, ec)) return table;
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.is_regular_file(ec) && entry.path().extension() == ".json") files.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified. Sorting fixes which duplicate wins: with a.json and b.json,
    // the text in b.json.
    std::sort(files.begin(), files.end());
    for (const std::string& f : files) LoadFile(language, std::string(kFolder) + "/" + language + "/" + f, table);
    if (table.empty()) Log::Warningf("Localization: no terms found for \"%s\"", language.c_str());
    return table;
}

void Localization::LoadFile(const std::string& language, const std::string& relativePath, Table& into) {
    std::string text;
    // An absent file is skipped silently, since the single file and the folder are both optional.
    if (!ReadFile(Paths::Join(Paths::ResourceRoot(), relativePath), text)) return;
    MergeJson(language, text, relativePath, into);
}

// Returns false only when the text as a whole is unusable, before `into` is touched. Entries that
// are not strings are skipped and the result is still true.
bool Localization::MergeJson(const std::string& language, std::string_view text, const std::string& source,
                             Table& into) {
    nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Errorf("Localization: %s is not a JSON object of terms; skipped", source.c_str());
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!it.value().is_string()) {
            Log::Warningf("Localization: term \"%s\" in %s is not a text; skipped", it.key().c_str(), source.c_str());
            continue;
        }
        auto [pos, inserted] = into.insert_or_assign(it.key(), it.value().get<std::string>());
        if (!inserted) {
            Log::Warningf("Localization: term \"%s\" of \"%s\" defined again in %s; the later text wins",
                          it.key().c_str(), language.c_str(), source.c_str());
        }
    }
    return true;
}

bool Localization::AddTable(const std::string& language, std::string_view jsonText, const std::string& sourceName) {
    // Loads the language's files first, so the added texts override them. The language need not be
    // in m_languages.
    Table& table = TableFor(language);
    // Merged into a copy that replaces the live table only on success.
    Table merged = table;
    if (!MergeJson(language, jsonText, sourceName, merged)) return false;
    table = std::move(merged);
    return true;
}

// m_loaded must be cleared along with the tables, or TableFor would hand out empty ones. Texts
// merged by AddTable are lost too, and listeners are not called.
void Localization::Reload() {
    m_tables.clear();
    m_loaded.clear();
    m_reportedMissing.clear();
}

// The caller must keep the returned connection: discarding it runs its destructor, which removes
// the listener at once.
LanguageConnection Localization::OnLanguageChanged(std::function<void()> fn) {
    // Ids count up from 1, leaving 0 to mean "not connected".
    int id = m_nextListener++;
    m_listeners.push_back({id, std::move(fn)});
    return LanguageConnection(id);
}

void Localization::RemoveListener(int id) {
    m_listeners.erase(std::remove_if(m_listeners.begin(), m_listeners.end(), [id](const Listener& l) { return l.id == id; }),
                      m_listeners.end());
}

// Copies text up to each placeholder, then its value. With VALUE = 12, "Got {VALUE} of {0}"
// becomes "Got 12 of {0}".
std::string Localization::FillParameters(std::string_view text, const LocalizationParams& params) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        size_t open = text.find('{', i);
        if (open == std::string_view::npos) break;
        size_t close = text.find('}', open + 1);
        // An unclosed brace ends the scan, and the rest is copied as it stands after the loop.
        if (close == std::string_view::npos) break;
        open = text.rfind('{', close);  // "{ {VALUE}" still fills the inner placeholder
        out.append(text.substr(i, open - i));
        std::string name(text.substr(open + 1, close - open - 1));
        // Numbered placeholders belong to the caller's own formatting.
        bool numbered = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
        // A numbered name counts as unknown even if params has such a key.
        auto it = numbered ? params.end() : params.find(name);
        if (it != params.end()) {
            out += it->second;
        } else {
            out.append(text.substr(open, close - open + 1));
        }
        i = close + 1;
    }
    // Adds what follows the last placeholder, or the whole text if there was none.
    out.append(text.substr(std::min(i, text.size())));
    return out;
}

std::string Localization::ToUpper(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        uint32_t cp = 0;
        size_t len = Decode(utf8, i, cp);
        if (len == 0) {
            // Copying a single byte and retrying at the next one finds the following valid
            // character again.
            out += utf8[i];
            ++i;
            continue;
        }
        Encode(UpperOf(cp), out);
        // Steps by the length read, not the length written.
        i += len;
    }
    return out;
}

}  // namespace sky

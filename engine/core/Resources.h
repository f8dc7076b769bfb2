#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Json.h"

namespace sky {

// Read-only assets under the resource root (see Paths::ResourceRoot), addressed by a path relative
// to it, without extension for data records ("Data/FighterData" is Data/FighterData.json).
//
// A record that loads is cached for the rest of the run and handed out as const: static data never
// changes while the game runs, and code that must change one works on its own copy. A missing asset
// is logged and gives null without being cached, so the next use tries again; a malformed one logs
// its path and the parse error and gives null too, and so does an object with none of the record's
// fields. Values that do not fit their field follow the record rules of Json (logged, default kept).
class Resources {
public:
    // Checks a record of type T after it loads and returns the problems found (one text each);
    // they are logged with the asset's path and the record is still handed out.
    template <class T>
    using Validator = std::function<std::vector<std::string>(const T&)>;

    // The file's bytes, by its path with extension ("Loc/English.txt"); nothing (logged) when missing.
    static std::optional<std::string> LoadText(std::string_view path);

    // A JSON document by path without extension, cached like a record.
    static const JsonValue* LoadJson(std::string_view path);

    // A data record declared with SKY_RECORD, read from path + ".json". Keys missing from the file
    // keep the record's defaults.
    template <class T>
    static const T* Load(std::string_view path);

    template <class T>
    static void SetValidator(Validator<T> validator) {
        SetErasedValidator(std::type_index(typeid(T)),
                           [validator = std::move(validator)](const void* record) {
                               return validator(*static_cast<const T*>(record));
                           });
    }

    // The full file name of the first of `extensions` that exists for the path
    // ("Sprites/Icons/coin" with {".svg", ".png"}); an empty list takes the path as it is.
    // "" (logged) when none exists.
    static std::string ResolvePath(std::string_view path, std::initializer_list<std::string_view> extensions);

    // Registers an asset for the asset check (--check-assets); declaring the same one twice is fine.
    template <class T>
    static void Declare(std::string_view path) {
        DeclareErased(std::string(path), std::type_index(typeid(T)),
                      [](const std::string& p) { return Load<T>(p) != nullptr; });
    }
    // Loads every declared asset; returns the paths that failed, in declaration order.
    static std::vector<std::string> CheckDeclared();

private:
    struct Cached {
        virtual ~Cached() = default;
    };
    template <class T>
    struct CachedValue : Cached {
        T value{};
    };
    using ErasedValidator = std::function<std::vector<std::string>(const void*)>;
    // The cache, validators and declarations; they live for the whole process, as handed-out
    // records are never freed.
    struct Tables;
    static Tables& State();

    // Where a path lives on disk, or "" (logged) for a path that would leave the resource root.
    static std::string FileFor(std::string_view path, std::string_view extension);
    static const void* FindCached(std::type_index type, const std::string& file);
    static const void* StoreCached(std::type_index type, const std::string& file,
                                   std::unique_ptr<Cached> value, const void* payload);
    // Reads and parses; logs (with the asset's path) and returns false when missing or malformed.
    static bool ReadJsonFile(std::string_view path, const std::string& file, JsonValue& out);
    static void SetErasedValidator(std::type_index type, ErasedValidator validator);
    static void Validate(std::type_index type, const void* record, std::string_view path);
    static void DeclareErased(std::string path, std::type_index type,
                              std::function<bool(const std::string&)> load);
};

template <class T>
const T* Resources::Load(std::string_view path) {
    static_assert(json_detail::Record<T>,
                  "Resources::Load reads data records: declare the type with SKY_RECORD");
    std::string file = FileFor(path, ".json");
    if (file.empty()) return nullptr;
    const std::type_index type(typeid(T));
    if (const void* hit = FindCached(type, file)) return static_cast<const T*>(hit);
    JsonValue json;
    if (!ReadJsonFile(path, file, json)) return nullptr;
    if (!json.is_object()) {
        Log::Error("Resources: '" + std::string(path) + "' (" + file + ") is not a JSON object");
        return nullptr;
    }
    auto holder = std::make_unique<CachedValue<T>>();
    // An object that names none of the record's fields is some other file, not this record.
    if (auto [known, declared] = json_detail::KnownFields(json, holder->value); known == 0 && declared > 0) {
        Log::Error("Resources: '" + std::string(path) + "' (" + file + ") holds none of the record's fields");
        return nullptr;
    }
    if (int refused = Json::FromJson(json, holder->value); refused > 0) {
        Log::Errorf("Resources: '%.*s' (%s) has %d value(s) that do not fit; those keep their defaults",
                    static_cast<int>(path.size()), path.data(), file.c_str(), refused);
    }
    Validate(type, &holder->value, path);
    const T* record = &holder->value;
    return static_cast<const T*>(StoreCached(type, file, std::move(holder), record));
}

}  // namespace sky

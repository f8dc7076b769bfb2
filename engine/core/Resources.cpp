/*
 * Finds, reads and caches asset files, and runs the checks on them. A request for a record or JSON
 * document goes through FileFor to a disk path and then to the cache; on a miss the file is read,
 * parsed and stored, and the caller gets a pointer into the stored holder. The cache, validators
 * and declarations share one mutex, held for table access but not while a file is read or a
 * validator or declared load runs.
 */
#include "engine/core/Resources.h"

#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <sstream>
#include <utility>

#include "engine/core/Paths.h"

namespace sky {
namespace {

struct Declared {
    std::string path;
    std::type_index type;
    std::function<bool(const std::string&)> load;
};

// A path stays inside the resource root: no absolute paths, no ".." segments.
bool IsSafeRelative(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        std::string_view segment =
            path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Only a whole segment counts: "a/../b" is refused, while "a/b..c" passes.
        if (segment == "..") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

bool ReadFile(const std::string& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    // An empty file sets the fail bit on buffer, not on in, so it still reads as a success with
    // empty text.
    buffer << in.rdbuf();
    if (in.bad()) return false;
    out = std::move(buffer).str();
    return true;
}

}  // namespace

struct Resources::Tables {
    std::mutex mutex;
    // Keyed by type as well as file, so one file can be held both as a JsonValue and as a record.
    // The holder owns the value; the bare pointer beside it leads to the value inside, which the
    // type-erased holder has no way to give.
    std::map<std::pair<std::type_index, std::string>, std::pair<std::unique_ptr<Cached>, const void*>> cache;
    std::map<std::type_index, ErasedValidator> validators;
    std::vector<Declared> declared;
};

Resources::Tables& Resources::State() {
    static Tables tables;
    return tables;
}

std::string Resources::FileFor(std::string_view path, std::string_view extension) {
    if (!IsSafeRelative(path)) {
        Log::Errorf("Resources: '%.*s' is not a path inside the resources", static_cast<int>(path.size()),
                    path.data());
        // The empty name is the refusal signal that callers test for; they need not log again.
        return {};
    }
    std::string file = Paths::Join(Paths::ResourceRoot(), path);
    file += extension;
    return file;
}

const void* Resources::FindCached(std::type_index type, const std::string& file) {
    Tables& t = State();
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.cache.find({type, file});
    // The pointer stays good after the lock is released: entries are not erased or replaced, and
    // each value sits in its own heap allocation.
    return it == t.cache.end() ? nullptr : it->second.second;
}

const void* Resources::StoreCached(std::type_index type, const std::string& file,
                                   std::unique_ptr<Cached> value, const void* payload) {
    Tables& t = State();
    std::lock_guard<std::mutex> lock(t.mutex);
    // try_emplace leaves an existing entry alone, and the losing value is destroyed on return.
    // Callers must therefore use the returned pointer, not the payload they passed in.
    auto it = t.cache.try_emplace({type, file}, std::move(value), payload).first;
    // Two loads raced: the first one stored wins, so every caller sees one record.
    return it->second.second;
}

bool Resources::ReadJsonFile(std::string_view path, const std::string& file, JsonValue& out) {
    std::string text;
    if (!Paths::IsFile(file) || !ReadFile(file, text)) {
        Log::Warningf("Resources: missing asset '%.*s' (%s)", static_cast<int>(path.size()), path.data(),
                      file.c_str());
        return false;
    }
    std::string what = "asset '" + std::string(path) + "' (" + file + ")";
    return Json::Parse(text, out, what);
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    // The path already carries its extension. The text is not cached, so each call reads the disk
    // again.
    std::string file = FileFor(path, "");
    if (file.empty()) return std::nullopt;
    std::string text;
    if (!Paths::IsFile(file) || !ReadFile(file, text)) {
        Log::Warningf("Resources: missing asset '%.*s' (%s)", static_cast<int>(path.size()), path.data(),
                      file.c_str());
        return std::nullopt;
    }
    return text;
}

const JsonValue* Resources::LoadJson(std::string_view path) {
    std::string file = FileFor(path, ".json");
    if (file.empty()) return nullptr;
    const std::type_index type(typeid(JsonValue));
    if (const void* hit = FindCached(type, file)) return static_cast<const JsonValue*>(hit);
    auto holder = std::make_unique<CachedValue<JsonValue>>();
    if (!ReadJsonFile(path, file, holder->value)) return nullptr;
    // Taken before the call below, because argument evaluation order is unspecified and holder is
    // moved from there.
    const JsonValue* json = &holder->value;
    return static_cast<const JsonValue*>(StoreCached(type, file, std::move(holder), json));
}

std::string Resources::ResolvePath(std::string_view path,
                                   std::initializer_list<std::string_view> extensions) {
    std::string base = FileFor(path, "");
    if (base.empty()) return {};
    if (extensions.size() == 0) {
        if (Paths::IsFile(base)) return base;
    }
    // The order of the list is the priority: with {".svg", ".png"} the .png is used only when
    // there is no .svg.
    for (std::string_view ext : extensions) {
        std::string file = base + std::string(ext);
        if (Paths::IsFile(file)) return file;
    }
    Log::Warningf("Resources: missing asset '%.*s' under %s", static_cast<int>(path.size()), path.data(),
                  Paths::ResourceRoot().c_str());
    return {};
}

void Resources::SetErasedValidator(std::type_index type, ErasedValidator validator) {
    Tables& t = State();
    std::lock_guard<std::mutex> lock(t.mutex);
    // A later validator for the type replaces the earlier one. Records already cached are not
    // checked again, since Load validates only on a cache miss.
    t.validators.insert_or_assign(type, std::move(validator));
}

void Resources::Validate(std::type_index type, const void* record, std::string_view path) {
    ErasedValidator validator;
    {
        Tables& t = State();
        std::lock_guard<std::mutex> lock(t.mutex);
        auto it = t.validators.find(type);
        if (it == t.validators.end()) return;
        // Copied so that it runs without the lock; a validator that loads another asset would
        // otherwise lock the same non-recursive mutex twice.
        validator = it->second;
    }
    for (const std::string& problem : validator(record)) {
        Log::Warningf("Resources: '%.*s': %s", static_cast<int>(path.size()), path.data(), problem.c_str());
    }
}

void Resources::DeclareErased(std::string path, std::type_index type,
                              std::function<bool(const std::string&)> load) {
    Tables& t = State();
    std::lock_guard<std::mutex> lock(t.mutex);
    for (const Declared& d : t.declared) {
        if (d.path == path && d.type == type) return;
    }
    t.declared.push_back(Declared{std::move(path), type, std::move(load)});
}

std::vector<std::string> Resources::CheckDeclared() {
    std::vector<Declared> declared;
    {
        Tables& t = State();
        std::lock_guard<std::mutex> lock(t.mutex);
        // The loads run on a copy because each one takes this mutex again through FindCached.
        declared = t.declared;
    }
    std::vector<std::string> failed;
    for (const Declared& d : declared) {
        if (!d.load(d.path)) failed.push_back(d.path);
    }
    return failed;
}

}  // namespace sky

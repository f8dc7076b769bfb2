#pragma once

#include <string>
#include <utility>

#include "engine/core/Resources.h"

namespace Tovrin::Collection {

// A data record read by resource path on first use. A record that loads is kept for the rest of
// the run (the resource cache never frees it, so the pointer stays good); a missing one gives null
// and is tried again at the next use, so an asset that appears later is still found.
template <class T>
class ResourceAsset {
public:
    // Loads nothing: record classes build their handles during static initialisation.
    explicit ResourceAsset(std::string path) : m_path(std::move(path)) {}

    const std::string& path() const { return m_path; }

    const T* Value() {
        if (m_asset == nullptr) m_asset = sky::Resources::Load<T>(m_path);
        return m_asset;
    }

private:
    std::string m_path;
    const T* m_asset = nullptr;
};

}  // namespace Tovrin::Collection

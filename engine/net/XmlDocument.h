#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/XmlNode.h"

namespace sky {

// An XML document read from untrusted text (network answers). Documents with a DTD or entity
// declarations are refused outright, no external entity is ever fetched, and text larger than the
// limit is refused before parsing. A failed parse leaves the document empty: no partial result.
class XmlDocument {
public:
    static constexpr size_t kDefaultMaxBytes = 1024u * 1024u;

    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;

    // True on success. On failure the document is empty, `Error()` says why and one line is logged.
    bool Parse(std::string_view text, size_t maxBytes = kDefaultMaxBytes);

    bool IsLoaded() const { return m_loaded; }
    const std::string& Error() const { return m_error; }

    XmlNode Root() const;
    // Elements at an absolute path of element names: "/moregames/app" gives every <app> under the
    // <moregames> root, in document order.
    std::vector<XmlNode> SelectNodes(std::string_view path) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    bool m_loaded = false;
    std::string m_error;
};

}  // namespace sky

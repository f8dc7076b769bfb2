#pragma once

#include <string>
#include <vector>

namespace pugi {
struct xml_node_struct;
}

namespace sky {

// A read-only view of one element of an XmlDocument; valid while the document lives. An empty
// node (from a failed lookup) answers every query with empty results.
class XmlNode {
public:
    XmlNode() = default;
    explicit XmlNode(pugi::xml_node_struct* node) : m_node(node) {}

    bool IsEmpty() const { return m_node == nullptr; }
    explicit operator bool() const { return m_node != nullptr; }

    std::string Name() const;
    // The first child element of that name, or an empty node.
    XmlNode Child(const std::string& name) const;
    std::vector<XmlNode> Children(const std::string& name = {}) const;
    // The text inside the element (its character data and CDATA, children's text included), trimmed.
    std::string InnerText() const;
    std::string Attribute(const std::string& name, const std::string& fallback = {}) const;

private:
    pugi::xml_node_struct* m_node = nullptr;
};

}  // namespace sky

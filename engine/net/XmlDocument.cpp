/*
 * Parses XML text with pugixml and answers read-only lookups on the resulting tree. Parse checks
 * size, then forbidden declarations, then syntax, root element and nesting depth, and a failure at
 * any stage empties the tree. The nodes handed out are raw pointers into that tree, so parsing
 * again or destroying the document leaves them dangling.
 */
#include "engine/net/XmlDocument.h"

#include <pugixml.hpp>

#include <cctype>

#include "engine/core/Log.h"

namespace sky {

// Defined here so that the header needs no pugixml include.
struct XmlDocument::Impl {
    pugi::xml_document doc;
};

namespace {

// Case-insensitive search for a markup declaration ("<!DOCTYPE", "<!ENTITY").
bool ContainsDeclaration(std::string_view text, std::string_view word) {
    // The 2 stands for "<!". Adding it on the left avoids text.size() - 2, which would wrap round
    // for very short text.
    for (size_t i = 0; i + 2 + word.size() <= text.size(); ++i) {
        if (text[i] != '<' || text[i + 1] != '!') continue;
        bool same = true;
        for (size_t k = 0; k < word.size() && same; ++k) {
            // Only the text is folded, so the word must be passed in upper case. The scan knows no
            // context: a "<!DOCTYPE" inside a comment or CDATA section counts as well.
            same = std::toupper(static_cast<unsigned char>(text[i + 2 + k])) == word[k];
        }
        if (same) return true;
    }
    return false;
}

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    // Text of nothing but whitespace ends here; past this point the second search is sure to find
    // a character.
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// Depth-first walk without recursion, so a deeply nested hostile document cannot exhaust the stack.
template <class Fn>
void WalkDescendants(pugi::xml_node root, Fn&& fn) {
    // Visits nodes in document order, parents before children. The root itself is not passed to
    // the callback, and its children have depth 1.
    pugi::xml_node n = root.first_child();
    int depth = 1;
    while (n && depth > 0) {
        fn(n, depth);
        if (n.first_child()) {
            n = n.first_child();
            ++depth;
            continue;
        }
        // Climbs until some ancestor has a next sibling. Arriving back at the root brings depth to
        // 0, which ends the walk before it could stray into the root's own siblings.
        while (n && depth > 0 && !n.next_sibling()) {
            n = n.parent();
            --depth;
        }
        if (n && depth > 0) n = n.next_sibling();
    }
}

void AppendText(pugi::xml_node node, std::string& out) {
    WalkDescendants(node, [&out](pugi::xml_node c, int) {
        // Comments and other node types add nothing to the text.
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
    });
}

int MaxDepth(pugi::xml_node root) {
    int deepest = 0;
    WalkDescendants(root, [&deepest](pugi::xml_node, int depth) { deepest = depth > deepest ? depth : deepest; });
    return deepest;
}

// Text nodes count as a level: measured from the document, "<a>x</a>" is 2 deep.
constexpr int kMaxDepth = 256;

}  // namespace

XmlDocument::XmlDocument() : m_impl(std::make_unique<Impl>()) {}
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

bool XmlDocument::Parse(std::string_view text, size_t maxBytes) {
    // A moved-from document has lost its Impl, so it gets a new one before being used again.
    if (!m_impl) m_impl = std::make_unique<Impl>();
    m_impl->doc.reset();
    m_loaded = false;
    m_error.clear();
    if (text.size() > maxBytes) {
        m_error = Log::Format("document of %zu bytes is over the %zu-byte limit", text.size(), maxBytes);
    } else if (ContainsDeclaration(text, "DOCTYPE") || ContainsDeclaration(text, "ENTITY")) {
        m_error = "document type and entity declarations are not accepted";
    } else {
        // Standard entities and character references only; no DTD handling at all.
        unsigned options = (pugi::parse_default | pugi::parse_cdata) & ~pugi::parse_doctype;
        // load_buffer works on its own copy, so the caller's text need not outlive this call. The
        // encoding is fixed as UTF-8 rather than detected.
        pugi::xml_parse_result result = m_impl->doc.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
        if (!result) {
            m_error = Log::Format("%s at offset %td", result.description(), result.offset);
        } else if (!m_impl->doc.document_element()) {
            m_error = "no root element";
        } else if (MaxDepth(m_impl->doc) > kMaxDepth) {
            m_error = Log::Format("elements nested deeper than %d levels", kMaxDepth);
        }
    }
    // m_error doubles as the failure flag: each check above reports by filling it, and a tree that
    // parsed but is too deep is discarded here.
    if (!m_error.empty()) {
        m_impl->doc.reset();
        Log::Warning("XML: " + m_error);
        return false;
    }
    m_loaded = true;
    return true;
}

XmlNode XmlDocument::Root() const {
    if (!m_loaded) return {};
    return XmlNode(m_impl->doc.document_element().internal_object());
}

std::vector<XmlNode> XmlDocument::SelectNodes(std::string_view path) const {
    std::vector<XmlNode> out;
    // A relative path selects nothing.
    if (!m_loaded || path.empty() || path.front() != '/') return out;
    std::vector<std::string> steps;
    size_t pos = 1;
    while (pos <= path.size()) {
        size_t next = path.find('/', pos);
        if (next == std::string_view::npos) next = path.size();
        // Empty steps are dropped, so "/a//b" and "/a/b/" both mean "/a/b".
        if (next > pos) steps.emplace_back(path.substr(pos, next - pos));
        pos = next + 1;
    }
    if (steps.empty()) return out;
    std::vector<pugi::xml_node> level;
    // The first step is matched against the document's own children, so it has to name the root
    // element.
    for (pugi::xml_node c = m_impl->doc.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element && steps[0] == c.name()) level.push_back(c);
    }
    // Each pass replaces the matched elements with their children named by the next step. For
    // "/moregames/app" the level goes from the root to its <app> children; taking parents in order
    // keeps document order.
    for (size_t s = 1; s < steps.size(); ++s) {
        std::vector<pugi::xml_node> next;
        for (pugi::xml_node n : level) {
            for (pugi::xml_node c = n.child(steps[s].c_str()); c; c = c.next_sibling(steps[s].c_str())) next.push_back(c);
        }
        level.swap(next);
    }
    for (pugi::xml_node n : level) out.emplace_back(n.internal_object());
    return out;
}

std::string XmlNode::Name() const { return m_node ? pugi::xml_node(m_node).name() : std::string(); }

XmlNode XmlNode::Child(const std::string& name) const {
    if (m_node == nullptr) return {};
    pugi::xml_node c = pugi::xml_node(m_node).child(name.c_str());
    return c ? XmlNode(c.internal_object()) : XmlNode();
}

std::vector<XmlNode> XmlNode::Children(const std::string& name) const {
    std::vector<XmlNode> out;
    if (m_node == nullptr) return out;
    for (pugi::xml_node c = pugi::xml_node(m_node).first_child(); c; c = c.next_sibling()) {
        // An empty name accepts every child element; text and comments are still skipped.
        if (c.type() == pugi::node_element && (name.empty() || name == c.name())) out.emplace_back(c.internal_object());
    }
    return out;
}

std::string XmlNode::InnerText() const {
    if (m_node == nullptr) return {};
    std::string text;
    AppendText(pugi::xml_node(m_node), text);
    return Trim(text);
}

std::string XmlNode::Attribute(const std::string& name, const std::string& fallback) const {
    if (m_node == nullptr) return fallback;
    pugi::xml_attribute a = pugi::xml_node(m_node).attribute(name.c_str());
    // The fallback is for a missing attribute only; one that is present but empty gives an empty
    // string.
    return a ? std::string(a.value()) : fallback;
}

}  // namespace sky

#pragma once

namespace sky {

// A subscription to language changes. Disconnects when destroyed or on Disconnect(); safe to keep
// after the engine (and its Localization) is gone.
class LanguageConnection {
public:
    LanguageConnection() = default;
    explicit LanguageConnection(int id) : m_id(id) {}
    LanguageConnection(LanguageConnection&& o) noexcept : m_id(o.m_id) { o.m_id = 0; }
    LanguageConnection& operator=(LanguageConnection&& o) noexcept;
    LanguageConnection(const LanguageConnection&) = delete;
    LanguageConnection& operator=(const LanguageConnection&) = delete;
    ~LanguageConnection() { Disconnect(); }

    void Disconnect();
    bool IsConnected() const { return m_id != 0; }

private:
    int m_id = 0;
};

}  // namespace sky

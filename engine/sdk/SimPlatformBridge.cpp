/*
 * Answers platform calls from a table keyed by class and method name, and logs each call with the
 * answer it got. SetAnswer must come before the Call it is meant for; a second one for the same
 * pair replaces the first.
 */
#include "engine/sdk/SimPlatformBridge.h"

#include "engine/sdk/SdkEventLog.h"

namespace sky {

SimPlatformBridge::SimPlatformBridge() { SdkEventLog::Get(); }

SimPlatformBridge& SimPlatformBridge::Get() { return Engine::Get().GetService<SimPlatformBridge>(); }

void SimPlatformBridge::SetAnswer(const std::string& className, const std::string& method, std::string answer) {
    m_answers[{className, method}] = std::move(answer);
}

std::string SimPlatformBridge::Call(const std::string& className, const std::string& method, const std::string& argument) {
    auto it = m_answers.find({className, method});
    std::string answer = it == m_answers.end() ? std::string(kNotAvailable) : it->second;
    SdkEventLog::Get().Call("bridge", "call", {{"class", className}, {"method", method}, {"argument", argument}, {"answer", answer}});
    return answer;
}

}  // namespace sky

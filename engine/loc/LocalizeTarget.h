#pragma once

#include <string>

namespace sky {

// Anything that shows a localised text (UI text, world text). A LocalizedText on the same object
// finds it and pushes the translation whenever the term, its parameters or the language change.
class LocalizeTarget {
public:
    virtual ~LocalizeTarget() = default;
    virtual void SetText(std::string text) = 0;
};

}  // namespace sky

#pragma once

#include <string>

class UImeBase;

// An engine a language state offers, with the icon name and the translated
// tip of the input-method tool button. Whoever takes the engine owns it;
// an empty item (no engine, no texts) keeps the current engine.
struct UImeItem
{
    UImeBase* m_pIme = nullptr;
    std::string mImeIconName;
    std::string mImeTip;

    bool IsEmpty() const { return m_pIme == nullptr && mImeIconName.empty() && mImeTip.empty(); }
};

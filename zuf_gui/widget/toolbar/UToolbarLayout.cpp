#include "UToolbarLayout.h"

#include "UEnvironmentConfigParser.h"
#include "UException.h"
#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "UFuncToolButton.h"
#include "UFuncToolButtonSpec.h"
#include "UXMLParser.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"
#include "UZufGuiConfigManager.h"

#include <utility>

namespace
{
std::string TextIdOfFunction(int funcId)
{
    const UFuncItem funcitem = UFuncLibrary::GetInstance()->GetFuncItem(funcId);
    if (funcitem.GetId().IsEmpty())
    {
        UException::Assert("funcitem.GetId()", "", __FILE__, __LINE__);
        return std::string();
    }
    return funcitem.GetId().CStr();
}

// The names of a sequence element's children, in document order.
std::vector<std::string> SequenceOf(UXmlElement* sequence)
{
    std::vector<std::string> names;
    for (UXmlElement* item = sequence->GetFirstElementChild(); item != nullptr; item = item->GetNextElementSibling())
        names.push_back(item->GetAttribute("func-name"));
    return names;
}

template <class T, class TextOf>
void SortBy(const std::vector<std::string>& sequence, std::vector<T*>& items, TextOf textOf)
{
    // Nothing to order by: no texts are asked for.
    if (sequence.empty())
        return;
    std::vector<std::string> texts;
    texts.reserve(items.size());
    for (T* item : items)
        texts.push_back(textOf(item));
    std::vector<bool> taken(items.size(), false);
    std::vector<T*> sorted;
    sorted.reserve(items.size());
    for (const std::string& name : sequence)
    {
        for (size_t i = 0; i < items.size(); ++i)
        {
            if (!taken[i] && texts[i] == name)
            {
                taken[i] = true;
                sorted.push_back(items[i]);
                break;
            }
        }
    }
    for (size_t i = 0; i < items.size(); ++i)
        if (!taken[i])
            sorted.push_back(items[i]);
    items = std::move(sorted);
}
} // namespace

UToolbarLayout* UToolbarLayout::GetInstance()
{
    static UToolbarLayout* const s_instance = [] {
        auto* layout = new UToolbarLayout;
        UEnvironmentConfigParser* config = UZufGuiConfigManager::GetEnvironmentConfig();
        layout->Load(config != nullptr ? config->GetLocation("SystoolBarLayout", true) : nullptr);
        return layout;
    }();
    return s_instance;
}

bool UToolbarLayout::Load(const char* path)
{
    mBarSequence.clear();
    mExpandSequence.clear();
    if (path == nullptr || *path == '\0')
        return false;
    UXMLParser parser;
    return parser.Parse(path) && Read(parser.GetDocument());
}

bool UToolbarLayout::LoadText(const char* text)
{
    mBarSequence.clear();
    mExpandSequence.clear();
    UXMLParser parser;
    return text != nullptr && parser.ParseString(text) && Read(parser.GetDocument());
}

bool UToolbarLayout::Read(UXmlDocument* document)
{
    UXmlElement* root = document != nullptr ? document->GetRootNode() : nullptr;
    if (root == nullptr)
        return false;
    for (UXmlElement* child = root->GetFirstElementChild(); child != nullptr; child = child->GetNextElementSibling())
    {
        const std::string tag = child->GetTagName();
        if (tag == "bar-sequence")
            mBarSequence = SequenceOf(child);
        else if (tag == "expand-sequence")
            mExpandSequence = SequenceOf(child);
    }
    return true;
}

std::string UToolbarLayout::FuncIdText(UToolButton* button)
{
    // Function buttons and every kind derived from them.
    const auto* func = dynamic_cast<const UFuncToolButton*>(button);
    if (func == nullptr)
    {
        ZUF_ASSERT(0);
        return std::string();
    }
    return TextIdOfFunction(func->FuncId());
}

std::string UToolbarLayout::FuncIdText(const UToolButtonSpec* spec)
{
    const auto* func = dynamic_cast<const UFuncToolButtonSpec*>(spec);
    if (func == nullptr || (spec->GetType() != SPEC_FUNC_TOOL_BUTTON && spec->GetType() != SPEC_EXPAND_BUTTON))
    {
        ZUF_ASSERT(0);
        return std::string();
    }
    return TextIdOfFunction(func->GetFuncId());
}

void UToolbarLayout::SortBarButtons(std::vector<UToolButton*>& buttons) const
{
    SortBy(mBarSequence, buttons, [](UToolButton* b) { return FuncIdText(b); });
}

void UToolbarLayout::SortExpandSpecs(std::vector<UToolButtonSpec*>& specs) const
{
    SortBy(mExpandSequence, specs, [](UToolButtonSpec* s) { return FuncIdText(s); });
}

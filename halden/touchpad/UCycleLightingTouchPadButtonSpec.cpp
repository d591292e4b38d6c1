/*
 * Reads a layout element into a spec and later creates buttons from it. The spec holds either a
 * request index, for lists fetched at run time, or two fixed lists, depending on the dynamic flag.
 * Creating a control copies these settings to a new button and ends with the button's own
 * initialisation.
 */
#include "UCycleLightingTouchPadButtonSpec.h"

#include "UCycleLightingTouchPadButton.h"
#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "UXmlNode.h"

#include <string>

namespace
{
// Splits at single blanks, so "5  7" with two blanks gives three pieces, the middle one empty.
// Pieces are added behind what the list already holds; it is not cleared first.
bool ReadIntList(UXmlNode* node, const char* name, std::vector<int64_t>& list)
{
    const std::string text = node->GetAttribute(name);
    if (text.empty())
        return false;
    std::string::size_type start = 0;
    while (true)
    {
        const std::string::size_type blank = text.find(' ', start);
        const std::string piece = text.substr(start, blank == std::string::npos ? std::string::npos : blank - start);
        list.push_back(static_cast<int64_t>(UTouchPadCtrlAbstractSpec::ToDecimalInt(piece)));
        if (blank == std::string::npos)
            break;
        start = blank + 1;
    }
    return true;
}
} // namespace

UCycleLightingTouchPadButtonSpec::UCycleLightingTouchPadButtonSpec(int ctrlId, int x, int y, int width, int height)
    : UParamTouchPadButtonSpec(ctrlId, x, y, width, height)
{
    InitSpecType("UCycleLightingTouchPadButtonSpec");
}

UCycleLightingTouchPadButtonSpec::~UCycleLightingTouchPadButtonSpec() = default;

UWidget* UCycleLightingTouchPadButtonSpec::CreateCtrl(UObject* parent)
{
    auto* button = new UCycleLightingTouchPadButton(parent, 0, GetX(), GetY(), GetWidth(), GetHeight());
    InitButton(button);
    return button;
}

UTouchPadCtrlSpec* UCycleLightingTouchPadButtonSpec::Clone() const
{
    // The copy constructor takes over lists and flags, so changes to the clone leave this spec
    // alone.
    return new UCycleLightingTouchPadButtonSpec(*this);
}

void UCycleLightingTouchPadButtonSpec::InitSpecByXmlNode(UXmlNode* node)
{
    // These three calls receive the node even when it is null; the check below guards only the
    // attributes read here.
    InitPositionByXmlNode(node);
    InitFuncDestByXmlNode(node);
    InitParamMapByXmlNode(node);
    if (node == nullptr)
        return;
    m_bDynamicParse = GetBooleanValue(node, "DynamicParse", false);
    // Only one source is read: a dynamic element's "param" and "lighting" are ignored, and so is
    // "index" on a fixed one.
    if (m_bDynamicParse)
    {
        m_nRequestIndex = GetRequestIndex(node);
    }
    else
    {
        GetParamList(node, m_ParamList);
        GetLightingList(node, m_LightingList);
    }
    m_bCheckEnable = GetBooleanValue(node, "IsCheckEnable", false);
    m_bTitleVisible = GetBooleanValue(node, "TitleVisible", true);
    m_bParamVisible = GetBooleanValue(node, "ParamVisible", true);
}

bool UCycleLightingTouchPadButtonSpec::GetParamList(UXmlNode* node, std::vector<int64_t>& list)
{
    return ReadIntList(node, "param", list);
}

bool UCycleLightingTouchPadButtonSpec::GetLightingList(UXmlNode* node, std::vector<int64_t>& list)
{
    return ReadIntList(node, "lighting", list);
}

int UCycleLightingTouchPadButtonSpec::GetRequestIndex(UXmlNode* node)
{
    const std::string text = node->GetAttribute("index");
    if (text.empty())
        return 0;
    const int index = ToDecimalInt(text);
    return index < 0 ? 0 : index;
}

// Style and icon are set only when the parameters contain them. InitParam has to come last, since
// it queries the owner and uses the function id, the lists and the flags set before it.
void UCycleLightingTouchPadButtonSpec::InitButton(UCycleLightingTouchPadButton* button)
{
    std::string text;
    if (ParseParamToString("ICOFileName", text))
        button->SetIcoFileName(text);
    if (ParseParamToString("UiStyle", text))
        button->SetAppUiStyle(text);
    button->SetFuncId(GetFuncID());
    button->SetParamToStr(GetParamToStr());
    const UFuncItem item = UFuncLibrary::GetInstance()->GetFuncItem(GetFuncID());
    // The function library supplies the destination id to subscribe to; it is not stored in this
    // spec.
    button->SetSubscribeId(item.GetDestId());
    button->SetDynamicParse(m_bDynamicParse);
    if (m_bDynamicParse)
    {
        button->SetDynamicRequestIndex(m_nRequestIndex);
    }
    else
    {
        // An empty value list is ignored by the button, while an empty lighting list does replace
        // the old one.
        button->SetParamList(m_ParamList);
        button->SetLightingList(m_LightingList);
    }
    button->SetCheckEnableState(m_bCheckEnable);
    button->SetTitleVisable(m_bTitleVisible);
    button->SetParamVisible(m_bParamVisible);
    button->InitParam();
}

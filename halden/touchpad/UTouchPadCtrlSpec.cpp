/*
 * Holds a control's id and rectangle, set directly or read from an XML node with each value
 * bounded by the touch panel's size. CreateCtrl gives null here, so a derived description has to
 * override it to put a control on the panel.
 */
#include "UTouchPadCtrlSpec.h"

#include "UXmlNode.h"
#include "UZufGuiDataExchangeCenter.h"

#include <strings.h>

UTouchPadCtrlSpec::UTouchPadCtrlSpec(int ctrlId, int x, int y, int width, int height)
    : m_nCtrlId(ctrlId), m_nX(x), m_nY(y), m_nWidth(width), m_nHeight(height)
{
    InitSpecType("UTouchPadCtrlSpec");
}

UTouchPadCtrlSpec::~UTouchPadCtrlSpec() = default;

UWidget* UTouchPadCtrlSpec::CreateCtrl(UObject*)
{
    return nullptr;
}

// The caller owns the copy. A derived class must override this as well, or its clone is cut down
// to this base.
UTouchPadCtrlSpec* UTouchPadCtrlSpec::Clone() const
{
    return new UTouchPadCtrlSpec(*this);
}

void UTouchPadCtrlSpec::SetPosition(int x, int y, int width, int height)
{
    m_nX = x;
    m_nY = y;
    m_nWidth = width;
    m_nHeight = height;
}

void UTouchPadCtrlSpec::InitPositionByXmlNode(UXmlNode* node)
{
    // Without a node the rectangle keeps its former values.
    if (node == nullptr)
        return;
    const ZufLayoutInfo* layout = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo();
    const int width = layout->GetSecondScreenWidth();
    const int height = layout->GetSecondScreenHeight();
    m_nX = GetIntValue(node, "x", 0, width);
    m_nY = GetIntValue(node, "y", 0, height);
    m_nWidth = GetIntValue(node, "width", 0, width);
    m_nHeight = GetIntValue(node, "height", 0, height);
}

int UTouchPadCtrlSpec::GetIntValue(UXmlNode* node, const char* name, int minimum, int maximum)
{
    return ReadIntAttribute(node, name, minimum, maximum);
}

bool UTouchPadCtrlSpec::GetBooleanValue(UXmlNode* node, const char* name, bool defaultValue)
{
    const std::string text = node->GetAttribute(name);
    if (strcasecmp(text.c_str(), "yes") == 0)
        return true;
    if (strcasecmp(text.c_str(), "no") == 0)
        return false;
    return defaultValue;
}

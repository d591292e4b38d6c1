/*
 * Describes a button together with the controls of its box, and makes either the landscape or the
 * folder button from that description. The child descriptions are held as raw owning pointers:
 * they come in through AddChildWidget, are cloned when the description is copied, and are deleted
 * with it. Create hands over only the geometry, the function id and the formatter, not the
 * children.
 */
#include "UTouchPadSpreadLandscapeButtonSpec.h"

#include "UTouchPadSpreadFolderButton.h"
#include "UTouchPadSpreadLandscapeButton.h"
#include "UWidgetInfo.h"

// The two -1 arguments fill the base's page index and position number, which this description does
// not take from its caller.
UTouchPadSpreadLandscapeButtonSpec::UTouchPadSpreadLandscapeButtonSpec(int funcId, ETouchType type,
                                                                       UParamToStr* formatter, int firstExtra,
                                                                       int secondExtra, int x, int y, int width,
                                                                       int height)
    : UTouchPadPresetWidgetInfo(funcId, type, formatter, firstExtra, secondExtra, x, y, width, height, -1, -1)
{
}

// Each child is cloned because both descriptions delete their children; sharing the pointers would
// delete them twice.
UTouchPadSpreadLandscapeButtonSpec::UTouchPadSpreadLandscapeButtonSpec(const UTouchPadSpreadLandscapeButtonSpec& other)
    : UTouchPadPresetWidgetInfo(other)
{
    for (const UWidgetInfo* child : other.m_Children)
        m_Children.push_back(child->Clone());
}

UTouchPadSpreadLandscapeButtonSpec& UTouchPadSpreadLandscapeButtonSpec::operator=(
    const UTouchPadSpreadLandscapeButtonSpec& other)
{
    if (this == &other)
        return *this;
    // The clones are made before the old children are freed, so this description keeps its own
    // list until the new one is complete.
    std::vector<UWidgetInfo*> copies;
    for (const UWidgetInfo* child : other.m_Children)
        copies.push_back(child->Clone());
    UTouchPadPresetWidgetInfo::operator=(other);
    FreeChildren();
    m_Children = std::move(copies);
    return *this;
}

UTouchPadSpreadLandscapeButtonSpec::~UTouchPadSpreadLandscapeButtonSpec()
{
    FreeChildren();
}

void UTouchPadSpreadLandscapeButtonSpec::FreeChildren()
{
    for (UWidgetInfo* child : m_Children)
        delete child;
    m_Children.clear();
}

void UTouchPadSpreadLandscapeButtonSpec::AddChildWidget(UWidgetInfo* child)
{
    if (child != nullptr)
        m_Children.push_back(child);
}

UWidgetInfo* UTouchPadSpreadLandscapeButtonSpec::Clone() const
{
    return new UTouchPadSpreadLandscapeButtonSpec(*this);
}

UWidget* UTouchPadSpreadLandscapeButtonSpec::Create(UGraphObject* parent)
{
    UTouchPadSpreadLandscapeButton* button = nullptr;
    if (GetETouchType() == TouchSpreadLandscapeButton)
        button = new UTouchPadSpreadLandscapeButton(parent, 0, GetX(), GetY(), GetWidth(), GetHeight());
    else if (GetETouchType() == TouchSpreadFolderButton)
        button = new UTouchPadSpreadFolderButton(parent, 0, GetX(), GetY(), GetWidth(), GetHeight());
    if (button == nullptr)
        return nullptr;
    button->SetFuncId(GetFuncid());
    button->SetParamToStr(GetParamToStr());
    return button;
}

#include "UTouchpadEditAddPageBase.h"

UTouchpadEditAddPageBase::UTouchpadEditAddPageBase(int id) : UAbstractPage(id)
{
    SetPasteImgName("TouchPanel_Background_ImageParameters", STATE_MAX);
}

UTouchpadEditAddPageBase::~UTouchpadEditAddPageBase() = default;

int UTouchpadEditAddPageBase::GetType() const
{
    return kType;
}

void UTouchpadEditAddPageBase::Construct() {}

int UTouchpadEditAddPageBase::InquiryButtonIndex(int id) const
{
    for (size_t i = 0; i < m_Buttons.size(); ++i)
    {
        if (m_Buttons[i] != nullptr && m_Buttons[i]->GetId() == id)
            return static_cast<int>(i);
    }
    return -1;
}

#include "UTouchpadEditWidgetInfoSubstitute.h"

#include "UException.h"
#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "UNewWidgetInfo.h"
#include "UTouchPadFunctionAssistantManager.h"
#include "UTouchpadEditSubstituteButton.h"

#include <cstring>

namespace
{
constexpr int kNoFunction = -10;
} // namespace

UTouchpadEditWidgetInfoSubstitute::UTouchpadEditWidgetInfoSubstitute(UObject* parent, int id, int x, int y,
                                                                     int width, int height)
    : UTouchPadButton(parent, id, x, y, width, height)
{
    SetEditable(true);
    SetTextVMargin(UTouchpadEditSubstituteButton::kTextVMargin);
    SetTextAlign(Align_HCenter, Align_Top);
    SetPasteImgName("TouchPanel_Button_Normal", STATE_MAX);
}

UTouchpadEditWidgetInfoSubstitute::~UTouchpadEditWidgetInfoSubstitute() = default;

int UTouchpadEditWidgetInfoSubstitute::GetType() const
{
    return kType;
}

UString UTouchpadEditWidgetInfoSubstitute::GetWidgetType()
{
    return UString("UTouchpadEditWidgetInfoSubstitute");
}

void UTouchpadEditWidgetInfoSubstitute::GenerateWidgetInfo(UNewWidgetInfo& info)
{
    const UNewWidgetInfo& widget_info = GetSubstituteWidgetInfo();
    ZUF_ASSERT(widget_info.IsValid());
    info = widget_info;
}

UString UTouchpadEditWidgetInfoSubstitute::GetPropertyValue(const UString& name)
{
    for (const UNewWidgetInfo::Pair& pair : GetSubstituteWidgetInfo().m_specialProperties)
    {
        if (std::strcmp(pair.first.CStr(), name.CStr()) == 0)
            return pair.second;
    }
    return UString("");
}

void UTouchpadEditWidgetInfoSubstitute::SetWidgetProperty(const UString& name, const UString& value)
{
    UTouchPadButton::SetWidgetProperty(name, value);
    if (std::strcmp(name.CStr(), kTitleKey) != 0)
        return;
    const UFuncDesc desc = UTouchPadFunctionAssistantManager::Instance()->GetPossibleFunctionDesc(value.CStr());
    const UFuncItem item = UFuncLibrary::GetInstance()->GetFuncItem(desc.m_nId);
    if (item.GetFuncId() != kNoFunction)
        SetCaption(item.GetName().CStr());
}

void UTouchpadEditWidgetInfoSubstitute::ShowIco()
{
    UTouchpadEditSubstituteButton::ShowSubstituteIcons(*this);
}

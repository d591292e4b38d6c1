#include "UMeasResultViewWidgetInfoPreprocessTool.h"

#include "NLSTranslate.h"
#include "UID.h"
#include "UMeasResultViewCopyPictureUserDel.h"
#include "UMeasResultViewUIProxy.h"
#include "UNewWidgetInfo.h"
#include "UPoint.h"
#include "UString.h"
#include "UWidget.h"
#include "UWidgetBuildAndEditToolkit.h"
#include "UWidgetBuildFactory.h"
#include "UWidgetInfoTool.h"

#include <string>

namespace
{
constexpr const char* kWidgetType = "UWidget";
constexpr const char* kCopyPictureTitle = "UMeasWidgetUseCopyPicutre";

UString TrimmedType(const UNewWidgetInfo& info)
{
    UString str_type = info.GetWidgetType();
    str_type.Trim();
    return str_type;
}

bool IsCopyPicture(const UNewWidgetInfo& info)
{
    return std::string(UMeasResultViewWidgetInfoPreprocessTool::PropertyOf(info, "func_serialize_title").CStr()) ==
           kCopyPictureTitle;
}
} // namespace

UMeasResultViewWidgetInfoPreprocessTool::UMeasResultViewWidgetInfoPreprocessTool(UMeasResultViewUIProxy* p_owner)
    : m_pOwner(p_owner != nullptr ? p_owner : UMeasResultViewUIProxy::Default())
{
}

UString UMeasResultViewWidgetInfoPreprocessTool::PropertyOf(const UNewWidgetInfo& info, const char* sz_key)
{
    for (const UNewWidgetInfo::Pair& pair : info.m_specialProperties)
    {
        if (std::string(pair.first.CStr()) == sz_key)
            return pair.second;
    }
    return UString();
}

bool UMeasResultViewWidgetInfoPreprocessTool::CanCreatWidget(const UNewWidgetInfo& info, UGraphObject*)
{
    if (std::string(TrimmedType(info).CStr()) != kWidgetType)
        return true;
    if (IsCopyPicture(info) || !PropertyOf(info, "page_number").IsEmpty() || !PropertyOf(info, "caption_nls").IsEmpty())
        return false;
    return true;
}

UGraphObject* UMeasResultViewWidgetInfoPreprocessTool::CreatSubstituteWidget(const UNewWidgetInfo& info,
                                                                            UGraphObject* p_parent)
{
    const UString str_type = TrimmedType(info);
    const UString str_position = info.GetPosition();
    UPoint point;
    int n_width = 0;
    int n_height = 0;
    UWidgetInfoTool* p_info_tool = UWidgetBuildAndEditToolkit::GetWidgetInfoTool();
    if (p_info_tool == nullptr || !p_info_tool->GetPositionValue(str_position, point, n_width, n_height))
        return nullptr;
    if (!PropertyOf(info, "page_number").IsEmpty())
    {
        m_pOwner->SetPosition(point.GetX(), point.GetY());
        m_pOwner->Resize(n_width, n_height);
    }
    const int n_id = UID::GetInstance()->GetNewLocalID();
    UGraphObject* p_object =
        UWidgetBuildFactory::Instance()->CreateWidget(str_type, p_parent, n_id, point.GetX(), point.GetY(),
                                                     static_cast<short>(n_width), static_cast<short>(n_height), nullptr);
    if (p_object == nullptr)
    {
        UID::GetInstance()->ReleaseID(n_id, nullptr);
        return nullptr;
    }
    UID::GetInstance()->RegisterID(n_id, p_object);
    auto* p_widget = dynamic_cast<UWidget*>(p_object);
    if (p_widget == nullptr)
        return p_object;
    if (IsCopyPicture(info))
    {
        p_widget->SetTransparentToParent(true);
        p_widget->SetForcePaintBackGround(true);
        p_widget->SetClipImgName("RectGenerator_Pic");
        p_widget->SetUserDefUIDelegate(new UMeasResultViewCopyPictureUserDel);
    }
    else
    {
        const UString str_caption = PropertyOf(info, "caption_nls");
        if (!str_caption.IsEmpty())
            p_widget->SetCaption(NLSTranslate(const_cast<char*>(str_caption.CStr())));
    }
    return p_object;
}

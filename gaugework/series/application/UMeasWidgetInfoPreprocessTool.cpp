/*
 * Turns one widget description from a layout file into a live widget. CreatSubstituteWidget parses
 * the position, takes a local id, creates the widget, settles the id, informs the extend interface
 * and only then applies the special treatment for lists, picture areas and the result-window
 * switch. Its return value tells the builder whether to go on with the widget, so null does not
 * always mean that nothing was made.
 */
#include "UMeasWidgetInfoPreprocessTool.h"

#include "UCopyPictureUserDel.h"
#include "UFuncDesc.h"
#include "UID.h"
#include "UMeasWidgetInfoPreprocessToolInterface.h"
#include "UNewWidgetInfo.h"
#include "UPoint.h"
#include "UPopingListBottomButton.h"
#include "UString.h"
#include "UTouchMeasResultWindowOnOffButtonFunc.h"
#include "UTouchPadButtonUIDel.h"
#include "UTouchPadFunctionAssistantManager.h"
#include "UWidget.h"
#include "UWidgetBuildAndEditToolkit.h"
#include "UWidgetBuildFactory.h"
#include "UWidgetInfoConstants.h"
#include "UWidgetInfoTool.h"

#include <string>

namespace
{
constexpr const char* kResultWindowSwitch = "Meas_FLC_Hide";
constexpr const char* kCopyPictureTitle = "UMeasWidgetUseCopyPicutre";
constexpr int kNoFunction = -10;

std::string Trimmed(const std::string& text)
{
    // Strips blanks and line ends at both ends, so " UWidget\r\n" becomes "UWidget"; text made
    // only of such characters becomes empty.
    const char* sz_space = " \t\r\n";
    const std::string::size_type n_first = text.find_first_not_of(sz_space);
    if (n_first == std::string::npos)
        return std::string();
    return text.substr(n_first, text.find_last_not_of(sz_space) - n_first + 1);
}
} // namespace

UMeasWidgetInfoPreprocessTool::~UMeasWidgetInfoPreprocessTool() = default;

bool UMeasWidgetInfoPreprocessTool::CanCreatWidget(const UNewWidgetInfo&, UGraphObject*) { return false; }

UGraphObject* UMeasWidgetInfoPreprocessTool::CreatSubstituteWidget(const UNewWidgetInfo& info, UGraphObject* parent)
{
    // The raw type is kept for the extend interface, while the trimmed one is used for comparing
    // and for the factory.
    const UString str_raw_type = info.GetPropertyValue(UString(UWidgetInfoConstants::P_TYPE));
    const std::string str_type = Trimmed(str_raw_type.CStr());
    const UString str_position = info.GetPropertyValue(UString(UWidgetInfoConstants::P_POSITION));
    const UString str_title = info.GetPropertyValue(UString(UWidgetInfoConstants::P_FUNC_SERIALIZE_TITLE));

    UPoint at;
    int n_width = 0;
    int n_height = 0;
    // Leaving here comes before an id is taken, so there is nothing to release, and the extend
    // interface hears nothing.
    if (!UWidgetBuildAndEditToolkit::GetWidgetInfoTool()->GetPositionValue(str_position, at, n_width, n_height))
        return nullptr;

    const std::string str_title_text = str_title.CStr();
    // Type and title must both match. The title is compared untrimmed, so surrounding blanks would
    // prevent a match.
    const bool b_switch = str_type == "UCmdBottomButton" && str_title_text == kResultWindowSwitch;
    UID* p_ids = UID::GetInstance();
    // The constructors need the id, so it is taken first. It is then registered with the widget
    // or, if creation failed, released again.
    const int n_id = p_ids->GetNewLocalID();
    UGraphObject* p_widget = nullptr;
    if (b_switch)
        p_widget = new UTouchMeasResultWindowOnOffButtonFunc(parent, n_id, at.GetX(), at.GetY(), n_width, n_height);
    else
        p_widget = UWidgetBuildFactory::Instance()->CreateWidget(
            UString(str_type.c_str()), parent, n_id, at.GetX(), at.GetY(),
            static_cast<short>(n_width), static_cast<short>(n_height), nullptr);
    if (p_widget != nullptr)
        p_ids->RegisterID(n_id, p_widget);
    else
        p_ids->ReleaseID(n_id, nullptr);

    // Called before the null check, so failures are reported too, and before the early return for
    // lists, which would otherwise never be announced. Delegates and list functions are not yet
    // set at this point.
    if (m_pExtendInterface != nullptr)
        m_pExtendInterface->OnWidgetCreated(str_raw_type, str_title, p_widget);

    if (p_widget == nullptr)
        return nullptr;
    if (str_type == "UPopingListBottomButton")
    {
        const UFuncDesc desc = UTouchPadFunctionAssistantManager::Instance()->GetPossibleFunctionDesc(str_title_text);
        // A title without a known function leaves the list button uninitialised, but it still
        // exists and keeps its id.
        if (desc.m_nId != kNoFunction)
            if (auto* p_list = dynamic_cast<UPopingListBottomButton*>(p_widget))
                p_list->Init(desc.m_nId, desc.m_pParamToStr);
        // The button keeps what it was made with: no description and no
        // children are applied to it.
        return nullptr;
    }
    if (str_type == "UWidget" && str_title_text == kCopyPictureTitle)
    {
        // The factory returns a general graph object, so the cast guards the widget-only calls
        // below.
        if (auto* p_view = dynamic_cast<UWidget*>(p_widget))
        {
            p_view->SetTransparentToParent(true);
            p_view->SetForcePaintBackGround(true);
            p_view->SetClipImgName("RectGenerator_Pic");
            p_view->SetUserDefUIDelegate(new UCopyPictureUserDel);
        }
    }
    else if (b_switch)
    {
        p_widget->SetUserDefUIDelegate(new UTouchPadButtonUIDel);
    }
    return p_widget;
}

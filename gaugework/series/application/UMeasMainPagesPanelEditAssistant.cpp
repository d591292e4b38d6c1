#include "UMeasMainPagesPanelEditAssistant.h"

#include "UMeasTouchEditDataAdapter.h"
#include "UMeasTouchPadAssistantInterface.h"
#include "UMeasTouchWidgetInfo.h"
#include "UNewWidgetInfo.h"
#include "UObject.h"
#include "UPoint.h"
#include "UTouchMeasItemPackageSpec.h"
#include "UTouchPadButton.h"
#include "UWidget.h"
#include "UWidgetBuildAndEditToolkit.h"
#include "UWidgetBuildTool.h"
#include "UWidgetEditSwitchTool.h"
#include "UWidgetInfoConstants.h"
#include "UWidgetInfoTool.h"

namespace
{
// The first value of a special property; empty without one.
std::string SpecialValue(const UNewWidgetInfo& info, const char* key)
{
    for (const UNewWidgetInfo::Pair& pair : info.m_specialProperties)
        if (pair.first == key)
            return pair.second.CStr();
    return std::string();
}

bool HasSpecial(const UNewWidgetInfo& info, const char* key)
{
    for (const UNewWidgetInfo::Pair& pair : info.m_specialProperties)
        if (pair.first == key)
            return true;
    return false;
}

std::string WidgetSpecial(UWidget* widget, const char* key)
{
    UNewWidgetInfo info;
    widget->GenerateWidgetInfo(info);
    return SpecialValue(info, key);
}

// Sets one property of a widget the way the widget applies its
// descriptions.
class PropertySetter : public UWidget
{
public:
    static void Set(UWidget* widget, const char* key, const std::string& value)
    {
        void (UWidget::*p_set)(const UString&, const UString&) = &PropertySetter::SetWidgetProperty;
        (widget->*p_set)(UString(key), UString(value.c_str()));
    }
};
} // namespace

UMeasMainPagesPanelEditAssistant::UMeasMainPagesPanelEditAssistant(UTouchpadMeasSaveSpecManager* data,
                                                                   UMeasTouchPadAssistantInterface* view)
    : m_pEditData(data), m_pView(view)
{
}

UMeasMainPagesPanelEditAssistant::~UMeasMainPagesPanelEditAssistant() = default;

std::string UMeasMainPagesPanelEditAssistant::StudyIdText(UTouchpadMeasSaveSpecManager* data)
{
    if (auto* p_adapter = dynamic_cast<UMeasTouchEditDataAdapter*>(data))
        return p_adapter->GetLevelId();
    if (data != nullptr && data->GetPackageSpec() != nullptr)
        return std::to_string(data->GetPackageSpec()->GetMeasId());
    return std::string();
}

bool UMeasMainPagesPanelEditAssistant::DoAdd(UWidget* widget, UNewWidgetInfo& description)
{
    if (widget == nullptr || !widget->IsEditing() || m_pEditData == nullptr)
        return false;
    if (!HasSpecial(description, UMeasTouchWidgetInfo::P_MEASTOUCH_ID))
        return false;
    const std::string str_meas_id = SpecialValue(description, UMeasTouchWidgetInfo::P_MEASTOUCH_ID);
    // Keeps the measurement id unless the preset gave the item another.
    std::string str_new_id = str_meas_id;
    if (!m_pEditData->AddFromPanel(StudyIdText(m_pEditData), str_meas_id, str_new_id))
        return false;
    UWidgetBuildAndEditToolkit::GetWidgetInfoTool()->SetSpecialProperties(
        description, UString(UMeasTouchWidgetInfo::P_MEASTOUCH_ID), UString(str_new_id.c_str()));
    UNewWidgetInfo made;
    UWidgetEditSwitchTool rules;
    if (!rules.GenerateAddWidgetInfo(widget, description, made))
        return false;
    auto* p_parent = static_cast<UGraphObject*>(widget->Parent());
    UGraphObject* p_button = UWidgetBuildAndEditToolkit::GetWidgetBuildTool()->CreatWidget(made, p_parent, nullptr);
    if (p_button != nullptr)
    {
        p_button->SetEditable(true);
        p_button->EnterEditMode();
        p_button->Show();
        p_button->MailToParent(MAIL_WIDGET_CREATED, 0, 0);
        if (auto* p_touch = dynamic_cast<UTouchPadButton*>(p_button))
            p_touch->SetEditMode(TouchpadEditMode_List);
    }
    return true;
}

bool UMeasMainPagesPanelEditAssistant::DoSwitch(UWidget* target, UWidget* dragged)
{
    if (target == nullptr || dragged == nullptr)
        return false;
    const char* sz_id = UMeasTouchWidgetInfo::P_MEASTOUCH_ID;
    const char* sz_caption = UMeasTouchWidgetInfo::P_MEASTOUCH_SHOW_CAPTION;
    const char* sz_index = UMeasTouchWidgetInfo::P_MEASTOUCH_BTN_INDEX;
    const std::string str_id_1 = WidgetSpecial(target, sz_id);
    const std::string str_index_1 = WidgetSpecial(target, sz_index);
    const std::string str_caption_1 = WidgetSpecial(target, sz_caption);
    const std::string str_id_2 = WidgetSpecial(dragged, sz_id);
    const std::string str_index_2 = WidgetSpecial(dragged, sz_index);
    const std::string str_caption_2 = WidgetSpecial(dragged, sz_caption);
    // Only a direct switch keeps both widgets; otherwise the library builds
    // new ones from descriptions and deletes these.
    UWidgetEditSwitchTool rules;
    const bool b_direct = rules.CanBeDirectSwitch(target, dragged);

    m_pSwitch = std::make_unique<SwitchRecord>(SwitchRecord{str_id_2, str_id_1});
    const bool b_done = UPagesPanelEditAssistantBase::DoSwitch(target, dragged);
    if (b_done && b_direct)
    {
        PropertySetter::Set(target, sz_id, str_id_2);
        PropertySetter::Set(dragged, sz_id, str_id_1);
        PropertySetter::Set(target, sz_caption, str_caption_2);
        PropertySetter::Set(dragged, sz_caption, str_caption_1);
        PropertySetter::Set(target, sz_index, str_index_2);
        PropertySetter::Set(dragged, sz_index, str_index_1);
    }
    m_pSwitch.reset();
    return b_done;
}

bool UMeasMainPagesPanelEditAssistant::IsEditablePanelWidgetItem(UWidget* widget)
{
    if (m_pSwitch == nullptr || m_pView == nullptr)
        return false;
    if (!m_pView->IsEditablePanelWidgetItem(widget))
        return true;
    if (m_pEditData == nullptr)
        return false;
    std::string& str_position = m_pSwitch->strSourcePosition;
    if (m_pEditData->GetInsertPosition(m_pSwitch->strTargetId, str_position) && str_position.empty())
        str_position = StudyIdText(m_pEditData) + "." + UTouchpadMeasSaveSpecManager::kLastPositionTag;
    std::string str_new_id;
    return m_pEditData->MoveItem(m_pSwitch->strTargetId, str_position, str_new_id);
}

bool UMeasMainPagesPanelEditAssistant::DoDelete(UWidget* widget)
{
    if (widget == nullptr || m_pEditData == nullptr)
        return false;
    UNewWidgetInfo info;
    widget->GenerateWidgetInfo(info);
    if (!HasSpecial(info, UMeasTouchWidgetInfo::P_MEASTOUCH_ID))
        return false;
    if (!m_pEditData->DeleteItem(SpecialValue(info, UMeasTouchWidgetInfo::P_MEASTOUCH_ID)))
        return false;
    UPoint at;
    widget->GetRelativePosi(at);
    UNewWidgetInfo blank;
    blank.m_globalProperties[UString(UWidgetInfoConstants::P_TYPE)] = UString(UMeasTouchWidgetInfo::P_MEASTOUCH_NULL_BTN);
    blank.m_globalProperties[UString(UWidgetInfoConstants::P_POSITION)] =
        UWidgetBuildAndEditToolkit::GetWidgetInfoTool()->GeneratePosition(at, widget->GetWidth(), widget->GetHeight());
    blank.m_specialProperties.emplace_back(UString(UMeasTouchWidgetInfo::P_MEASTOUCH_ID), UString(kBlankId));
    UGraphObject* p_blank = UWidgetBuildAndEditToolkit::GetWidgetBuildTool()->CreatWidget(
        blank, static_cast<UGraphObject*>(widget->Parent()), nullptr);
    if (p_blank != nullptr)
    {
        p_blank->EnterEditMode();
        p_blank->Show();
    }
    widget->Hide();
    return true;
}

void UMeasMainPagesPanelEditAssistant::NotifyEditModeChange(bool enter)
{
    {
        UObject sender(nullptr, 0);
        sender.PublishMessage(PUB_EDIT_MODE_CHANGED, 0, enter ? 0 : 1);
    }
    if (m_pView != nullptr)
        m_pView->SetEditing(enter);
    if (m_pEditData == nullptr)
        return;
    if (enter)
        m_pEditData->AfterEnterEdit();
    else
        m_pEditData->BeforeExitEdit();
}

#include "UMeasMainPanelAddAssistant.h"

#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "ULayoutInfoFile.h"
#include "UMeasMainEditAddPanel.h"
#include "UMeasTouchWidgetInfo.h"
#include "USaveSpecButtonIteratorBase.h"
#include "UTouchMeasItemBase.h"
#include "UTouchpadMeasSaveSpecManager.h"
#include "UWidget.h"
#include "UWidgetInfoConstants.h"

#include <string>

UMeasMainPanelAddAssistant::UMeasMainPanelAddAssistant(UTouchpadMeasSaveSpecManager* data) : m_pEditData(data) {}

UMeasMainPanelAddAssistant::~UMeasMainPanelAddAssistant() = default;

UNewWidgetInfo UMeasMainPanelAddAssistant::AlternativeButtonInfo(const UTouchMeasItemBase& item)
{
    UNewWidgetInfo info;
    info.m_globalProperties[UString(UWidgetInfoConstants::P_TYPE)] =
        UString(UMeasTouchWidgetInfo::P_MEASTOUCH_ALTERNATIVE_BTN);
    info.m_globalProperties[UString(UWidgetInfoConstants::P_POSITION)] = UString("0 0 0 0");
    info.m_specialProperties.emplace_back(UString(UMeasTouchWidgetInfo::P_MEASTOUCH_ID),
                                          UString(std::to_string(item.GetMeasId()).c_str()));
    const char* sz_caption = item.GetCaption();
    if (sz_caption != nullptr && *sz_caption != '\0')
        info.m_specialProperties.emplace_back(UString(UMeasTouchWidgetInfo::P_MEASTOUCH_SHOW_CAPTION),
                                              UString(sz_caption));
    info.m_specialProperties.emplace_back(UString(UMeasTouchWidgetInfo::P_MEASTOUCH_BTN_INDEX),
                                          UString(std::to_string(item.GetChildIndex()).c_str()));
    return info;
}

void UMeasMainPanelAddAssistant::CollectAddableButtons(UTouchpadMeasSaveSpecManager* data,
                                                       std::vector<UNewWidgetInfo>& out)
{
    if (data == nullptr)
        return;
    // The list stays the edit data's.
    USaveSpecButtonIteratorBase* p_list = data->GetCanBeAddedSpecs();
    if (p_list == nullptr)
        return;
    for (p_list->First(); !p_list->IsDone(); p_list->Next())
        if (const auto* p_item = static_cast<const UTouchMeasItemBase*>(p_list->CurrentItem()))
            out.push_back(AlternativeButtonInfo(*p_item));
}

void UMeasMainPanelAddAssistant::ApplyAlternativeButtonInfo(UWidget* button, const UTouchMeasItemBase* item)
{
    if (button == nullptr || item == nullptr)
        return;
    button->ApplyWidgetInfo(AlternativeButtonInfo(*item), nullptr);
}

void UMeasMainPanelAddAssistant::GetAddableWidgetInfoForApp(std::vector<UNewWidgetInfo>& addable,
                                                            std::vector<UNewWidgetInfo>&)
{
    if (m_pEditData != nullptr)
        CollectAddableButtons(m_pEditData, addable);
}

void UMeasMainPanelAddAssistant::OnOpenAddPanel(UWidget* panel, std::vector<UNewWidgetInfo>& addable)
{
    delete m_pAddPanel;
    m_pAddPanel = nullptr;
    ULayoutInfoFile* p_layout = ULayoutInfoFile::GetInstance();
    // On the touch panel's topmost layer, above the pages.
    UAbstractScreen* p_screen = RudevUrudev::GetSecondScreen();
    UGraphObject* p_layer = p_screen != nullptr ? p_screen->GetLayer(Layer_Topmost) : nullptr;
    auto* p_panel = new UMeasMainEditAddPanel(p_layer != nullptr ? p_layer : p_screen, 0,
                                              p_layout->GetKeyValue("UCommonAddPanel_X"),
                                              p_layout->GetKeyValue("UCommonAddPanel_Y"),
                                              p_layout->GetKeyValue("UCommonAddPanel_Width"),
                                              p_layout->GetKeyValue("UCommonAddPanel_Height"), panel);
    m_pAddPanel = p_panel;
    // The chosen item is mailed to the page that opened the panel.
    p_panel->SetLogicalParent(panel);
    p_panel->SetGeneralWidgetAssistant(m_pGeneralWidgetAssistant);
    p_panel->SetWidgetInfoList(addable);
    p_panel->OpenPanel();
}

#pragma once

#include "HaldenExport.h"
#include "UNewWidgetInfo.h"
#include "UObject.h"
#include "UString.h"

#include <map>
#include <vector>

class UGraphObject;
class UPageEditAssistantBase;
class UWidget;

// Builds touch-panel areas from a template file (where the pages panels
// lie, their page type and the seats of a page, and fixed widgets) and a
// data description (which controls go into which template, in order):
// one pages panel per template used, as many pages as the controls need,
// control i in seat i mod n of page i div n. The panels, pages and
// controls belong to the parent's widget tree.
class HALDEN_EXPORT UTouchPadBinderAssistant : public UObject
{
public:
    static constexpr const char* kReservation = "Reservation";
    static constexpr const char* kPanelType = "panel_type";
    static constexpr const char* kPanelPos = "panel_pos";
    static constexpr const char* kPageType = "page_type";

    UTouchPadBinderAssistant();
    ~UTouchPadBinderAssistant() override;

    void BinderToPanel(UWidget* parent, UNewWidgetInfo& data, UString temp_path, bool editable,
                       UPageEditAssistantBase* assistant);
    // One page of the data's template for the editor; null when the data
    // names no template of the last binding.
    UGraphObject* BinderToGenBlankPage(UObject* parent, UNewWidgetInfo& data, bool editable, bool enterEditMode,
                                       UPageEditAssistantBase* assistant);
    UGraphObject* GetContainerByTplName(UString name);

private:
    void GetTerminalWidgetInfo(UNewWidgetInfo& tree, std::vector<UNewWidgetInfo>& out, UString type);
    void GeneralTemplatePanel(UWidget* parent, std::vector<UNewWidgetInfo>& templates, UNewWidgetInfo& data,
                              bool editable, UPageEditAssistantBase* assistant);
    UGraphObject* GeneralWidgetToPanel(UWidget* parent, UNewWidgetInfo& tpl, UNewWidgetInfo& dataTpl, bool editable,
                                       UPageEditAssistantBase* assistant);
    UGraphObject* GeneralWidgetToPage(UObject* parent, UNewWidgetInfo& tpl, UNewWidgetInfo& dataTpl, bool editable,
                                      bool enterEditMode, UPageEditAssistantBase* assistant);
    UGraphObject* GeneralWidgetByType(UString const& type, UObject* parent, short x, short y, short width,
                                      short height);
    // Makes the control a data entry describes and puts it on the page at the
    // position its template seat names; null (nothing made) when the type is
    // unknown or the seat has no readable position.
    UGraphObject* PlaceControl(UGraphObject* page, const UNewWidgetInfo& seat, const UNewWidgetInfo& control,
                               bool editable);

    std::map<UString, UGraphObject*> mContainers;
    std::vector<UNewWidgetInfo> m_vecTemplateInfo;
    std::vector<UNewWidgetInfo> m_vecReservationInfo;
};

#include "UTouchPadBinderAssistant.h"

#include "UAppGuiAdditionalInfo.h"
#include "UAppGuiFileParser.h"
#include "UEditableTouchPadPerPage.h"
#include "UException.h"
#include "UGuiFileConstants.h"
#include "UID.h"
#include "UPageEditAssistantBase.h"
#include "UPoint.h"
#include "UTouchPadPagesPanel.h"
#include "UWidget.h"
#include "UWidgetBuildAndEditToolkit.h"
#include "UWidgetBuildFactory.h"
#include "UWidgetBuildTool.h"
#include "UWidgetInfoConstants.h"
#include "UWidgetInfoTool.h"

namespace
{
void Report(const char* condition)
{
    UException::Assert(condition, "", __FILE__, __LINE__);
}

bool IsTemplate(const UNewWidgetInfo& info)
{
    const auto found = info.m_globalProperties.find(UString(UWidgetInfoConstants::P_TYPE));
    return found != info.m_globalProperties.end() && found->second == UGuiFileConstants::A_TEMPLATE;
}

// The first ordered entry with the key, or empty.
UString FirstValue(const UNewWidgetInfo& info, const char* key)
{
    for (const UNewWidgetInfo::Pair& pair : info.m_specialProperties)
        if (pair.first == key)
            return pair.second;
    return UString();
}

// The last ordered entry with the key, or empty.
UString LastValue(const UNewWidgetInfo& info, const char* key)
{
    UString value;
    for (const UNewWidgetInfo::Pair& pair : info.m_specialProperties)
        if (pair.first == key)
            value = pair.second;
    return value;
}

bool HasName(const UNewWidgetInfo& info, const UString& name)
{
    for (const UNewWidgetInfo::Pair& pair : info.m_specialProperties)
        if (pair.first == UGuiFileConstants::A_NAME && pair.second == name)
            return true;
    return false;
}

bool ParsePosition(const UString& text, int& x, int& y, int& width, int& height)
{
    UWidgetInfoTool* tool = UWidgetBuildAndEditToolkit::GetWidgetInfoTool();
    UPoint at;
    if (tool == nullptr || !tool->GetPositionValue(text, at, width, height))
        return false;
    x = at.GetX();
    y = at.GetY();
    return true;
}

// A page of the template's page type, w x h at the origin; an editable
// page gets its number and its own copy of the page edit assistant.
UGraphObject* MakePage(const UString& type, UObject* parent, int width, int height, bool editable, int number,
                       UPageEditAssistantBase* assistant)
{
    UID* ids = UID::GetInstance();
    const int id = ids->GetNewLocalID();
    UGraphObject* page = UWidgetBuildFactory::Instance()->CreateWidget(type, parent, id, 0, 0, 0, 0, nullptr);
    if (page == nullptr)
    {
        ids->ReleaseID(id, nullptr);
        return nullptr;
    }
    ids->RegisterID(id, page);
    page->SetPosi(0, 0);
    page->SetWidth(static_cast<short>(width));
    page->SetHeight(static_cast<short>(height));
    page->SetEditable(editable);
    if (auto* widget = dynamic_cast<UWidget*>(page);
        widget != nullptr && widget->GetWidgetType() == UWidgetInfoConstants::T_EDITEABLETOUCHPADPERPAGE)
    {
        if (auto* editablePage = dynamic_cast<UEditableTouchPadPerPage*>(page))
        {
            editablePage->SetPageNumber(number);
            if (assistant != nullptr)
                editablePage->SetPageEditAssistant(assistant->Clone());
        }
    }
    return page;
}
} // namespace

UTouchPadBinderAssistant::UTouchPadBinderAssistant() : UObject(nullptr, 0)
{
}

UTouchPadBinderAssistant::~UTouchPadBinderAssistant() = default;

UGraphObject* UTouchPadBinderAssistant::GetContainerByTplName(UString name)
{
    const auto found = mContainers.find(name);
    return found != mContainers.end() ? found->second : nullptr;
}

void UTouchPadBinderAssistant::GetTerminalWidgetInfo(UNewWidgetInfo& tree, std::vector<UNewWidgetInfo>& out,
                                                     UString type)
{
    const auto found = tree.m_globalProperties.find(UString(UWidgetInfoConstants::P_TYPE));
    if (found != tree.m_globalProperties.end() && found->second == type)
        out.push_back(tree);
    for (UNewWidgetInfo& child : tree.m_children)
        GetTerminalWidgetInfo(child, out, type);
}

UGraphObject* UTouchPadBinderAssistant::GeneralWidgetByType(UString const& type, UObject* parent, short x, short y,
                                                            short width, short height)
{
    UID* ids = UID::GetInstance();
    const int id = ids->GetNewLocalID();
    UGraphObject* made = UWidgetBuildFactory::Instance()->CreateWidget(type, parent, id, x, y, width, height, nullptr);
    if (made == nullptr)
    {
        ids->ReleaseID(id, nullptr);
        return nullptr;
    }
    ids->RegisterID(id, made);
    return made;
}

void UTouchPadBinderAssistant::BinderToPanel(UWidget* parent, UNewWidgetInfo& data, UString temp_path, bool editable,
                                             UPageEditAssistantBase* assistant)
{
    if (parent == nullptr || temp_path.IsEmpty())
        Report("parent && !temp_path.IsEmpty()");
    mContainers.clear();
    m_vecTemplateInfo.clear();
    m_vecReservationInfo.clear();
    UNewWidgetInfo file;
    UAppGuiAdditionalInfo facts;
    UAppGuiFileParser reader;
    reader.ParserFile(temp_path, file, facts);
    GetTerminalWidgetInfo(file, m_vecTemplateInfo, UString(UGuiFileConstants::A_TEMPLATE));
    GetTerminalWidgetInfo(file, m_vecReservationInfo, UString(kReservation));
    GeneralTemplatePanel(parent, m_vecTemplateInfo, data, editable, assistant);
    UWidgetBuildTool* builder = UWidgetBuildAndEditToolkit::GetWidgetBuildTool();
    if (builder == nullptr)
        return;
    for (const UNewWidgetInfo& reservation : m_vecReservationInfo)
        for (const UNewWidgetInfo& child : reservation.m_children)
            if (UGraphObject* fixed = builder->CreatWidget(child, parent, nullptr))
                fixed->SetEditable(editable);
}

void UTouchPadBinderAssistant::GeneralTemplatePanel(UWidget* parent, std::vector<UNewWidgetInfo>& templates,
                                                    UNewWidgetInfo& data, bool editable,
                                                    UPageEditAssistantBase* assistant)
{
    std::vector<UNewWidgetInfo> wanted;
    GetTerminalWidgetInfo(data, wanted, UString(UGuiFileConstants::A_TEMPLATE));
    for (UNewWidgetInfo& dataTpl : wanted)
    {
        if (!IsTemplate(dataTpl))
            Report("iter_type->second == UGuiFileConstants::A_TEMPLATE");
        const UString name = FirstValue(dataTpl, UGuiFileConstants::A_NAME);
        if (name.IsEmpty())
            continue;
        for (UNewWidgetInfo& tpl : templates)
        {
            if (!IsTemplate(tpl))
                Report("item_type->second == UGuiFileConstants::A_TEMPLATE");
            if (!HasName(tpl, name))
                continue;
            UGraphObject* panel = GeneralWidgetToPanel(parent, tpl, dataTpl, editable, assistant);
            if (mContainers.find(name) != mContainers.end())
                Report("mContainers.find(tpl_name) == mContainers.end()");
            mContainers[name] = panel;
        }
    }
}

UGraphObject* UTouchPadBinderAssistant::PlaceControl(UGraphObject* page, const UNewWidgetInfo& seat,
                                                     const UNewWidgetInfo& control, bool editable)
{
    UGraphObject* widget = GeneralWidgetByType(control.GetWidgetType(), nullptr, 0, 0, 0, 0);
    if (widget == nullptr)
        return nullptr;
    const UString position = seat.GetPropertyValue(UString(UWidgetInfoConstants::P_POSITION));
    int sx = 0, sy = 0, sw = 0, sh = 0;
    if (position.IsEmpty() || !ParsePosition(position, sx, sy, sw, sh))
    {
        delete widget;
        return nullptr;
    }
    widget->ResetParent(page);
    widget->SetPosi(static_cast<short>(sx), static_cast<short>(sy));
    widget->SetWidth(static_cast<short>(sw));
    widget->SetHeight(static_cast<short>(sh));
    widget->SetEditable(editable);
    if (auto* asWidget = dynamic_cast<UWidget*>(widget))
        asWidget->ApplyWidgetInfo(control, nullptr);
    return widget;
}

UGraphObject* UTouchPadBinderAssistant::GeneralWidgetToPanel(UWidget* parent, UNewWidgetInfo& tpl,
                                                             UNewWidgetInfo& dataTpl, bool editable,
                                                             UPageEditAssistantBase* assistant)
{
    const UString panelType = LastValue(tpl, kPanelType);
    const UString panelPos = LastValue(tpl, kPanelPos);
    const UString pageType = LastValue(tpl, kPageType);
    if (panelType.IsEmpty() || panelPos.IsEmpty() || pageType.IsEmpty())
        return nullptr;
    int x = 0, y = 0, w = 0, h = 0;
    if (!ParsePosition(panelPos, x, y, w, h))
        return nullptr;
    UGraphObject* made = GeneralWidgetByType(panelType, parent, static_cast<short>(x), static_cast<short>(y),
                                             static_cast<short>(w), static_cast<short>(h));
    auto* panel = dynamic_cast<UTouchPadPagesPanel*>(made);
    if (panel == nullptr)
    {
        delete made;
        return nullptr;
    }
    const size_t seats = tpl.m_children.size();
    std::vector<UGraphObject*> pages;
    if (UGraphObject* first = MakePage(pageType, nullptr, w, h, editable, 0, assistant))
    {
        panel->AddPage(first);
        pages.push_back(first);
    }
    for (size_t i = 0; seats != 0 && !pages.empty() && i < dataTpl.m_children.size(); ++i)
    {
        const size_t seat = i % seats;
        const size_t pageIndex = i / seats;
        if (pageIndex >= pages.size())
        {
            UGraphObject* next =
                MakePage(pageType, nullptr, w, h, editable, static_cast<int>(pages.size()), assistant);
            if (next == nullptr)
                break;
            panel->AddPage(next);
            pages.push_back(next);
        }
        PlaceControl(pages[pageIndex], tpl.m_children[seat], dataTpl.m_children[i], editable);
    }
    panel->SetCurrentPage(0);
    return panel;
}

UGraphObject* UTouchPadBinderAssistant::BinderToGenBlankPage(UObject* parent, UNewWidgetInfo& data, bool editable,
                                                             bool enterEditMode, UPageEditAssistantBase* assistant)
{
    std::vector<UNewWidgetInfo> all;
    GetTerminalWidgetInfo(data, all, UString(UGuiFileConstants::A_TEMPLATE));
    if (all.size() != 1)
        Report("temp_data_all.size() == 1");
    if (all.empty())
        return nullptr;
    UNewWidgetInfo& dataTpl = all.front();
    if (!IsTemplate(dataTpl))
        Report("iter_type->second == UGuiFileConstants::A_TEMPLATE");
    std::map<UString, UString> query{{UString(UGuiFileConstants::A_NAME), UString()}};
    if (UWidgetInfoTool* tool = UWidgetBuildAndEditToolkit::GetWidgetInfoTool())
        tool->QueryWidgetInfoProperties(dataTpl, query);
    const UString name = query[UString(UGuiFileConstants::A_NAME)];
    if (name.IsEmpty())
        return nullptr;
    for (UNewWidgetInfo& tpl : m_vecTemplateInfo)
    {
        if (!IsTemplate(tpl))
            Report("item_type->second == UGuiFileConstants::A_TEMPLATE");
        if (HasName(tpl, name))
            return GeneralWidgetToPage(parent, tpl, dataTpl, editable, enterEditMode, assistant);
    }
    return nullptr;
}

UGraphObject* UTouchPadBinderAssistant::GeneralWidgetToPage(UObject* parent, UNewWidgetInfo& tpl,
                                                            UNewWidgetInfo& dataTpl, bool editable,
                                                            bool enterEditMode, UPageEditAssistantBase* assistant)
{
    const UString panelPos = LastValue(tpl, kPanelPos);
    const UString pageType = LastValue(tpl, kPageType);
    if (panelPos.IsEmpty() || pageType.IsEmpty())
        return nullptr;
    int x = 0, y = 0, w = 0, h = 0;
    if (!ParsePosition(panelPos, x, y, w, h))
        return nullptr;
    UGraphObject* page = MakePage(pageType, parent, w, h, editable, 0, assistant);
    if (page == nullptr)
        return nullptr;
    const size_t seats = tpl.m_children.size();
    for (size_t i = 0; i < dataTpl.m_children.size() && i < seats; ++i)
    {
        UGraphObject* widget = PlaceControl(page, tpl.m_children[i], dataTpl.m_children[i], editable);
        if (widget == nullptr)
            continue;
        if (enterEditMode)
            widget->EnterEditMode();
    }
    if (enterEditMode)
        page->EnterEditMode();
    return page;
}

/*
 * Shows up to three groups of radio buttons for one measurement and passes a picked value on. Fill
 * rebuilds the panel from nothing and stacks the groups downwards along a running y. AddGroup
 * records which button stands for which value, and HandleChildMessage uses ValueOf on those
 * records to turn a group's choice mail back into a value. The measurement and function ids stored
 * by Fill name the item that a later choice applies to.
 */
#include "UTouchPadMeasMethodPanel.h"

#include "NLSTranslate.h"
#include "UBaseMeasOpDef.h"
#include "UChildMessage.h"
#include "UGroupBox.h"
#include "UID.h"
#include "UMeasParamMng.h"
#include "UMeasQualInfoWrapper.h"
#include "UMeasTouchSupport.h"
#include "UMeasUtility.h"
#include "UMeasViewParser.h"
#include "URadioButton.h"
#include "URulerLib.h"
#include "USplitHLine.h"

#include <algorithm>
#include <array>

namespace
{
const char* const kPanelFontGroup = "TouchPadButtonMeasSmall";

// Ruler families whose concrete rulers the panel offers.
constexpr std::array<int32_t, 35> kPanelAbstractRulers = {
    44,  45,  46,  47,  48,  49,  50,  63,  65,  66,  67,  68,  84,  85,  86,  90,  92,  94,  96, 106,
    108, 109, 110, 111, 118, 128, 136, 144, 145, 150, 152, 163, 193, 194, 195};

constexpr int32_t kPanelGeneralRegion = 1;

// An operation of the general region and of no other (its app region is
// general and it carries no further regions).
bool PanelGenRegionOnly(const UBaseMeasOpDef* p_op)
{
    return p_op->getParameter(1) == kPanelGeneralRegion && p_op->GetExtraAppRegions().empty();
}
} // namespace

UTouchPadMeasMethodPanel::UTouchPadMeasMethodPanel(UObject* parent, int x, int height)
    : UPanelCtrl(parent, 0, static_cast<short>(x), kY, kWidth, static_cast<short>(height))
{
    CreateChildMailQueue(32);
    SetTransparent(false);
    SetPasteImgName("TouchPanel_Background_MeasParameters", STATE_MAX);
    Show();
}

UTouchPadMeasMethodPanel::~UTouchPadMeasMethodPanel()
{
    Empty();
}

// The maps and order lists hold plain pointers to the radio buttons, so they are cleared before
// FreeChildren; otherwise ValueOf could look up buttons that no longer exist.
void UTouchPadMeasMethodPanel::Empty()
{
    m_pPositions = nullptr;
    m_pRulers = nullptr;
    m_pAngles = nullptr;
    m_mapPositions.clear();
    m_mapRulers.clear();
    m_mapAngles.clear();
    m_vPositionOrder.clear();
    m_vRulerOrder.clear();
    m_vAngleOrder.clear();
    m_nMeasId = -1;
    m_nFuncId = -1;
    FreeChildren();
}

// The group is as high as its rows: three values give a height of 180, with buttons at y 0, 60 and
// 120 inside the group. The caller moves its own y on afterwards.
UGroupBox* UTouchPadMeasMethodPanel::AddGroup(int y, const std::vector<std::pair<int32_t, std::string>>& values,
                                              int32_t current, std::map<UGraphObject*, int32_t>& map,
                                              std::vector<UGraphObject*>& order)
{
    const int n_w = GetWidth() - 5;
    UID* p_ids = UID::GetInstance();
    const int n_group_id = p_ids->GetNewGlobalID();
    auto* p_group = new UGroupBox(this, n_group_id, 20, static_cast<short>(y), static_cast<short>(n_w),
                                  static_cast<short>(kRowHeight * static_cast<int>(values.size())));
    p_ids->RegisterID(n_group_id, p_group);
    p_group->SetHasBorder(false);
    p_group->SetTransparent(true);
    for (size_t i = 0; i < values.size(); ++i)
    {
        const int n_radio_id = p_ids->GetNewGlobalID();
        auto* p_radio = new URadioButton(p_group, n_radio_id, 20, static_cast<short>(kRowHeight * static_cast<int>(i)),
                                         static_cast<short>(n_w), kRowHeight);
        p_ids->RegisterID(n_radio_id, p_radio);
        p_radio->SetTransparent(true);
        // The group numbers its buttons 1, 2, ... by their focus indexes.
        p_radio->InitFocusIndex(static_cast<int>(i) + 1);
        p_radio->SetTextFont(kPanelFontGroup);
        p_radio->SetCaption(values[i].second.c_str());
        // When the current value is not among the offered ones, no button is selected here.
        if (values[i].first == current)
            p_radio->SetSelected(true);
        p_radio->Show();
        // Both records are needed by ValueOf: the map gives a button's value, the order list finds
        // the button by its number.
        map[p_radio] = values[i].first;
        order.push_back(p_radio);
    }
    p_group->Show();
    return p_group;
}

// Starts with Empty, so it can be called again for another item. The ids are stored before the
// operation is checked: an id without a measurement operation leaves an empty panel that still
// knows its ids. A currentRuler of -1 means the caller knows no ruler.
void UTouchPadMeasMethodPanel::Fill(int32_t measId, int32_t funcId, int32_t currentRuler)
{
    Empty();
    m_nMeasId = measId;
    m_nFuncId = funcId;
    const int n_w = GetWidth() - 5;
    int n_y = 5;
    UBaseMeasOpDef* p_op = meastouch::OpOf(measId);
    if (p_op == nullptr || !p_op->IsMeasOp())
        return;
    UMeasParamMng* p_params = UMeasParamMng::GetInstance();

    const int n_position = p_op->getParameter(meastouch::kParamPosition);
    if (n_position > 0)
    {
        std::vector<int> vec_props;
        UMeasQualInfoWrapper::GetValiablePositionProperties(n_position, vec_props);
        if (!vec_props.empty())
        {
            // Without a stored property the first one offered becomes current and is written back,
            // so the selected button and the parameter manager agree from the start.
            int n_current = 0;
            if (!p_params->GetPositionPropertyByMeasId(measId, n_current))
            {
                n_current = vec_props[0];
                p_params->SetPositionPropertyByMeasId(measId, n_current);
            }
            // Only the caption goes through CaptionPositionValue; the button keeps the raw
            // property value, which is what is stored and sent on a choice.
            std::vector<std::pair<int32_t, std::string>> vec_values;
            for (int n_value : vec_props)
                vec_values.emplace_back(n_value, meastouch::QualCaption(meastouch::kQualPosition,
                                                                        meastouch::CaptionPositionValue(measId, n_value)));
            m_pPositions = AddGroup(n_y, vec_values, n_current, m_mapPositions, m_vPositionOrder);
            // The next group starts below this one: two properties give 5 + 2 * 60 = 125.
            n_y = 5 + kRowHeight * static_cast<int>(vec_props.size());
        }
    }

    // The operation names a ruler family; the buttons offer the concrete rulers of that family.
    // Operations with further regions, or with a family outside the list above, get no ruler
    // group.
    const int32_t n_ruler = p_op->GetRulerType();
    if (PanelGenRegionOnly(p_op) &&
        std::find(kPanelAbstractRulers.begin(), kPanelAbstractRulers.end(), n_ruler) != kPanelAbstractRulers.end())
    {
        // The ruler passed in by the page wins; the operation's own ruler is used only when there
        // is none.
        const int32_t n_current = currentRuler != -1 ? currentRuler : UMeasUtility::GetRulerTypeFromOp(measId);
        // The mask describes the views on the measurement layer; rulers they do not support are
        // left out below.
        const int n_mask =
            static_cast<int>(meastouch::AskObject(meastouch::kMeasLayerId, meastouch::kMsgViewMask, 0, 0));
        std::vector<std::pair<int32_t, std::string>> vec_values;
        for (RULER_TYPE e_concrete : URulerLib::GetConerectListOfAbstract(n_ruler))
        {
            if (!UMeasViewParser::IsRulerSupportedByViews(e_concrete, n_mask))
                continue;
            const URulerProperty* p_property = URulerLib::GetRulerProperty(e_concrete);
            // A ruler without a property or caption still gets a button, with empty text.
            const char* sz_name = p_property != nullptr && p_property->GetCaption() != nullptr
                                      ? NLSTranslate(const_cast<char*>(p_property->GetCaption()))
                                      : "";
            // The null check matters because building a std::string from a null pointer is
            // undefined.
            vec_values.emplace_back(static_cast<int32_t>(e_concrete), sz_name != nullptr ? sz_name : "");
        }
        if (vec_values.size() < 2)
            return;
        // The dividing line is drawn only if a position group stands above. With two positions n_y
        // is 125, so the line lies at 127 and the rulers start at 131.
        if (m_pPositions != nullptr)
        {
            auto* p_line = new USplitHLine(this, 0, 2, static_cast<short>(n_y + 2), static_cast<short>(n_w - 2), 2);
            p_line->AddImage("TouchPanel_DividingLine270_Normal");
            p_line->Show();
            n_y += 6;
        }
        m_pRulers = AddGroup(n_y, vec_values, n_current, m_mapRulers, m_vRulerOrder);
        n_y += kRowHeight * static_cast<int>(vec_values.size());
    }

    if (p_op->getParameter(meastouch::kParamAngle) > 0)
    {
        // The angle group comes last and takes its selection from the manager's angle qualifier,
        // which is read without a measurement id, unlike the position property.
        std::vector<int32_t> vec_angles;
        meastouch::AnglesOf(p_op, vec_angles);
        std::vector<std::pair<int32_t, std::string>> vec_values;
        for (int32_t n_angle : vec_angles)
            vec_values.emplace_back(n_angle, meastouch::QualCaption(meastouch::kQualAngle, n_angle));
        if (!vec_values.empty())
            m_pAngles = AddGroup(n_y, vec_values, p_params->GetMeasAngleQualifier(), m_mapAngles, m_vAngleOrder);
    }
}

// The group is asked for the item first. If that gives nothing known to the map, the creation
// order is used: index 2 means order[1]. An index outside 1 to the number of buttons finds nothing
// this way, and value is then left untouched.
bool UTouchPadMeasMethodPanel::ValueOf(UGroupBox* group, int index, const std::map<UGraphObject*, int32_t>& map,
                                       const std::vector<UGraphObject*>& order, int32_t& value)
{
    UGraphObject* p_item = group->GetItem(index);
    auto it = p_item != nullptr ? map.find(p_item) : map.end();
    if (it == map.end() && index >= 1 && index <= static_cast<int>(order.size()))
        it = map.find(order[static_cast<size_t>(index - 1)]);
    if (it == map.end())
        return false;
    value = it->second;
    return true;
}

// The three groups send the same message, so the sender's id decides which property changes. Mail
// from elsewhere goes to the base class.
void UTouchPadMeasMethodPanel::HandleChildMessage(UChildMessage* mail)
{
    if (mail == nullptr || mail->Message != MAIL_GROUP_CHOICE)
    {
        UPanelCtrl::HandleChildMessage(mail);
        return;
    }
    const int n_index = mail->WParam;
    int32_t n_value = 0;
    if (m_pPositions != nullptr && mail->ChildId == m_pPositions->GetId())
    {
        if (!ValueOf(m_pPositions, n_index, m_mapPositions, m_vPositionOrder, n_value))
            return;
        // Stored before the two messages below, so that whoever reads the property in answer to
        // them gets the new value.
        UMeasParamMng::GetInstance()->SetPositionPropertyByMeasId(m_nMeasId, n_value);
        // The mail counts buttons from 1 and the published index from 0: the second button arrives
        // as 2 and is published as 1. The menu manager gets the value itself instead of the index.
        PublishMessage(PUB_SELECTION, static_cast<short>(n_index - 1), m_nFuncId);
        meastouch::AskObject(meastouch::kMenuManagerId, MSG_POSITION, static_cast<short>(n_value), m_nFuncId);
        return;
    }
    if (m_pRulers != nullptr && mail->ChildId == m_pRulers->GetId())
    {
        // The ruler is not stored here; the menu manager is only told of it, and only for a
        // positive function id.
        if (m_nFuncId > 0 && ValueOf(m_pRulers, n_index, m_mapRulers, m_vRulerOrder, n_value))
            meastouch::AskObject(meastouch::kMenuManagerId, MSG_RULER, static_cast<short>(n_value), m_nFuncId);
        return;
    }
    if (m_pAngles != nullptr && mail->ChildId == m_pAngles->GetId())
    {
        // Without a positive function id, or with a button that has no known value, the choice is
        // dropped silently.
        if (m_nFuncId > 0 && ValueOf(m_pAngles, n_index, m_mapAngles, m_vAngleOrder, n_value))
        {
            PublishMessage(PUB_SELECTION, static_cast<short>(n_index - 1), m_nFuncId);
            meastouch::AskObject(meastouch::kMenuManagerId, MSG_ANGLE, static_cast<short>(n_value), m_nFuncId);
        }
        return;
    }
    UPanelCtrl::HandleChildMessage(mail);
}

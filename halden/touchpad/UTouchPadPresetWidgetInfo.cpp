/*
 * Turns preset control descriptions into live touch-panel controls. Create hands a description to
 * the application's factory, while the Init helpers load an existing button or group widget from
 * an info object, with the function library supplying names and the id of the object that owns the
 * function. For a group, InitButtonInGroupWidget passes each child to CreateButtonInGroupWidget,
 * which builds the plain button kinds itself and leaves three other types to the child's virtual
 * Create. Buttons set up here get InitParam as their last call, after their ids and captions or
 * lists are in place.
 */
#include "UTouchPadPresetWidgetInfo.h"

#include "UAbstractTouchPadPresetWidgetFactory.h"
#include "UAbstractTouchPadPresetWidgetFactoryCreator.h"
#include "NLSTranslate.h"
#include "UCmdTouchPadButton.h"
#include "UCycleLightingTouchPadButton.h"
#include "UExpandCycleLightingTouchPadButton.h"
#include "UFuncItem.h"
#include "UFuncItemVec.h"
#include "UFuncLibrary.h"
#include "UImgFuncDesc.h"
#include "UNChoose1Button.h"
#include "UObject.h"
#include "UTouchPadGroupWidget.h"
#include "UTouchPadPresetCycleButtonInfo.h"
#include "UTouchPadPresetGroupInfo.h"
#include "UTouchPadPresetWidgetFactoryManager.h"

#include <cstdint>
#include <vector>

// Both ids of a default-made description hold -10, since m_nSubFuncId starts with that value too;
// the rectangle is empty and sits at the origin.
UTouchPadPresetWidgetInfo::UTouchPadPresetWidgetInfo()
    : UTouchPadPresetWidgetInfo(-10, TouchNone, nullptr, -1, -1, 0, 0, 0, 0, -1, -1)
{
}

UTouchPadPresetWidgetInfo::UTouchPadPresetWidgetInfo(int funcId, ETouchType type, UParamToStr* formatter,
                                                     int firstExtra, int secondExtra, int x, int y, int width,
                                                     int height, int pageIndex, int positionNumber)
    : m_nFuncId(funcId), m_eTouchType(type), m_pParamToStr(formatter), m_nFirstExtra(firstExtra),
      m_nSecondExtra(secondExtra), m_nPositionNumber(positionNumber), m_nPageIndex(pageIndex)
{
    SetPosition(x, y, width, height);
}

UTouchPadPresetWidgetInfo::~UTouchPadPresetWidgetInfo() = default;

UWidgetInfo* UTouchPadPresetWidgetInfo::Clone() const
{
    // The copy gets its own parameter map but shares the formatter pointer, so the formatter must
    // outlive both. A subclass has to override Clone, or its copies are cut down to this base
    // part.
    return new UTouchPadPresetWidgetInfo(*this);
}

std::string UTouchPadPresetWidgetInfo::GetText() const
{
    return UFuncLibrary::GetInstance()->GetFuncItem(m_nFuncId).GetName().CStr();
}

UWidget* UTouchPadPresetWidgetInfo::Create(UGraphObject* parent)
{
    // No creator or no factory: the caller skips this entry.
    UAbstractTouchPadPresetWidgetFactoryCreator* creator =
        UTouchPadPresetWidgetFactoryManager::Instance()->GetFactoryCreator();
    if (creator == nullptr)
        return nullptr;
    UAbstractTouchPadPresetWidgetFactory* factory = creator->GetFactory();
    if (factory == nullptr)
        return nullptr;
    // The type is read through the virtual getter, so a subclass that overrides GetETouchType
    // decides what the factory is asked for.
    return factory->CreateWidget(parent, this, GetETouchType());
}

std::string UTouchPadPresetWidgetInfo::CreateDefaultStrId(const char* prefix, int index) const
{
    std::string id = prefix != nullptr ? prefix : "";
    // Prefix "A", index 2 and function 7 at (10, 20) give "A-2--7-10-20-" before the GUID. The
    // double hyphen arises where the two pieces meet.
    id += "-" + std::to_string(index) + "-";
    id += "-" + std::to_string(m_nFuncId) + "-" + std::to_string(GetX()) + "-" + std::to_string(GetY()) + "-";
    id += NewGuidText();
    return id;
}

ETouchType UTouchPadPresetWidgetInfo::GetETouchType() const
{
    return m_eTouchType;
}

void UTouchPadPresetWidgetInfo::SetETouchType(ETouchType type)
{
    m_eTouchType = type;
}

int UTouchPadPresetWidgetInfo::GetFuncid() const
{
    return m_nFuncId;
}

bool UTouchPadPresetWidgetInfo::CheckWidgetInfo(int) const
{
    // The base accepts every value; UTouchPadQuickSwitchButtonSpec narrows this to its own probe
    // id.
    return true;
}

bool UTouchPadPresetWidgetInfo::EqualWidgetInfo(const UTouchPadPresetWidgetInfo* other) const
{
    return other != nullptr && other->GetFuncid() == m_nFuncId;
}

bool UTouchPadPresetWidgetInfo::CheckSameWidget(UTouchPadPresetWidgetInfo*)
{
    // Without an override no two controls count as the same, not even an object compared with
    // itself.
    return false;
}

void UTouchPadPresetWidgetInfo::UpdateSubWidgetList(const std::vector<UImgFuncDesc>&)
{
}

std::string UTouchPadPresetWidgetInfo::GetParam(const std::string& key) const
{
    // The lookup must not insert the key, since HasParam tests for presence. An absent key and an
    // empty value look alike here, so callers that care ask HasParam first.
    auto found = m_ParamMap.find(key);
    return found != m_ParamMap.end() ? found->second : std::string();
}

void UTouchPadPresetWidgetInfo::InitNChoose1Button(UNChoose1Button* button, const UTouchPadPresetWidgetInfo* info) const
{
    if (button == nullptr || info == nullptr)
        return;
    button->SetFuncId(info->GetFuncid());
    button->SetParamToStr(info->GetParamToStr());
    UFuncItem item = UFuncLibrary::GetInstance()->GetFuncItem(info->GetFuncid());
    button->SetSubscribeId(item.GetDestId());
    // The values come from the object that owns the function, so it is asked only while it exists.
    // Otherwise the button gets no items, yet InitParam still runs.
    if (UObject::IsObjectExistent(item.GetDestId()))
    {
        // The item's message parameter goes into the high byte and 18 into the low one: 3 becomes
        // 768 | 18 = 786. From 128 upwards the 16-bit result is negative.
        const short wParam = static_cast<short>((item.GetMsgWp() << 8) | 18);
        const long long answer = button->SendSyncMessage(item.GetDestId(), item.GetMsgIn(), wParam, 0);
        // The answer is a count followed by that many values.
        const auto* values = reinterpret_cast<const std::int32_t*>(static_cast<std::intptr_t>(answer));
        if (values != nullptr)
        {
            // An answer of {2, 5, 9} adds the items 5 and 9; a count of zero or less adds none.
            for (std::int32_t i = 0; i < values[0]; ++i)
                button->AddItem(values[1 + i]);
        }
    }
    button->InitParam();
}

void UTouchPadPresetWidgetInfo::InitCycleLightingButton(UCycleLightingTouchPadButton* button,
                                                        const UTouchPadPresetCycleButtonInfo* info) const
{
    if (button == nullptr || info == nullptr)
        return;
    // Each of these three parameters is applied only when present, so a missing one leaves the
    // button's own setting untouched instead of replacing it with an empty text.
    if (info->HasParam("ICOFileName"))
        button->SetIcoFileName(info->GetParam("ICOFileName"));
    if (info->HasParam("UiStyle"))
        button->SetAppUiStyle(info->GetParam("UiStyle"));
    if (info->HasParam("IndicatorStr"))
        button->SetIndicatorCaption(info->GetParam("IndicatorStr"));
    button->SetFuncId(info->GetFuncid());
    button->SetParamToStr(info->GetParamToStr());
    const UFuncItem item = UFuncLibrary::GetInstance()->GetFuncItem(info->GetFuncid());
    button->SetSubscribeId(item.GetDestId());
    button->SetDynamicParse(info->m_bDynamicParse);
    // A dynamic button is given only a request index; the parameter and lighting lists are passed
    // on for a fixed one alone.
    if (info->m_bDynamicParse)
    {
        button->SetDynamicRequestIndex(info->m_nRequestIndex);
    }
    else
    {
        button->SetParamList(info->m_ParamList);
        button->SetLightingList(info->m_LightingList);
    }
    button->SetCheckEnableState(info->m_bCheckEnable);
    button->SetTitleVisable(info->m_bShowCaption);
    button->SetParamVisible(info->m_bParamVisible);
    button->InitParam();
}

std::string UTouchPadPresetWidgetInfo::GetFuncItemName(int funcId) const
{
    UFuncItemVec items;
    UFuncLibrary::GetInstance()->GetAllFuncItems(items);
    // The whole library list is fetched and scanned for each call, so filling a group repeats the
    // scan for each plain button. An unknown id gives an empty caption.
    for (int i = 0; i < items.Size(); ++i)
    {
        UFuncItem item = items.At(i);
        if (item.GetFuncId() == funcId)
            return item.GetName().CStr();
    }
    return std::string();
}

void UTouchPadPresetWidgetInfo::InitButtonInGroupWidget(UTouchPadGroupWidget* group,
                                                        const UTouchPadPresetGroupInfo* info) const
{
    if (group == nullptr || info == nullptr)
        return;
    // The translator takes a writable text.
    std::vector<char> caption(info->GetGroupCaption().begin(), info->GetGroupCaption().end());
    // The vector received only the characters, so the terminator is added here. It also keeps
    // data() valid for an empty caption.
    caption.push_back('\0');
    const char* translated = NLSTranslate(caption.data());
    group->SetCaption(translated != nullptr ? translated : caption.data());
    // Null entries in the list are harmless, because CreateButtonInGroupWidget returns at once for
    // them.
    for (UTouchPadPresetWidgetInfo* child : info->GetWidgetList())
        CreateButtonInGroupWidget(group, child);
}

void UTouchPadPresetWidgetInfo::CreateButtonInGroupWidget(UTouchPadGroupWidget* group,
                                                          UTouchPadPresetWidgetInfo* child) const
{
    if (group == nullptr || child == nullptr)
        return;
    const int x = child->GetX();
    const int y = child->GetY();
    const int width = child->GetWidth();
    const int height = child->GetHeight();
    // Added first, then given the function, its name and the owner's state.
    auto prepare = [&](UFuncTouchPadButton* button) {
        group->AddItem(button);
        button->SetFuncId(child->GetFuncid());
        button->SetCaption(GetFuncItemName(child->GetFuncid()).c_str());
    };
    switch (child->GetETouchType())
    {
    case TouchCmdButton:
    {
        auto* button = new UCmdTouchPadButton(group, 0, x, y, width, height);
        prepare(button);
        // InitParam follows prepare so that it runs with the function id and caption already set;
        // the two cycle cases below keep the same order.
        button->InitParam();
        return;
    }
    case TouchCycleLightingButton:
    {
        auto* button = new UCycleLightingTouchPadButton(group, 0, x, y, width, height);
        prepare(button);
        button->InitParam();
        return;
    }
    case TouchExpandCycleLightingButton:
    {
        auto* button = new UExpandCycleLightingTouchPadButton(group, 0, x, y, width, height);
        prepare(button);
        button->InitParam();
        return;
    }
    // These children build themselves through the virtual Create and bypass prepare, so their
    // function id and caption are their own affair. Create can return null, for instance when no
    // factory is installed, and then nothing is added.
    case TouchSelfCreatedInGroup:
    case TouchExpandCycleLightingDynIcon:
    case TouchExpandCycleLightingDynIconBase:
        if (UWidget* widget = child->Create(group))
            group->AddItem(widget);
        return;
    default:
        return;
    }
}

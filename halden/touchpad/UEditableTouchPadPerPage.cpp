/*
 * Lets one page take part in editing and in saving its layout. The page answers its children's
 * mails and requests by handing the work to the page edit assistant it owns, and sends itself such
 * a mail when edit mode begins. For saving, it adds its number and its controls to the
 * description, and SetWidgetProperty reads the number back from the same key.
 */
#include "UEditableTouchPadPerPage.h"

#include "HaldenMessagePointer.h"
#include "UChildMessage.h"
#include "UNewWidgetInfo.h"
#include "UPoint.h"
#include "URegion.h"
#include "UTouchPadPageEditAssistant.h"
#include "UWidgetBuildAndEditToolkit.h"
#include "UWidgetInfoConstants.h"
#include "UWidgetInfoTool.h"

#include <cstdint>

using haldenmessage::FromParam;
using haldenmessage::ToParam;

UEditableTouchPadPerPage::UEditableTouchPadPerPage(UObject* parent, int id, int x, int y, int width, int height)
    : UTouchPadPerPage(parent, id, x, y, width, height), m_pPageEditAssistant(new UTouchPadPageEditAssistant)
{
    CreateChildMailQueue(32);
    RecordBeSetPropertyKey(UString(UWidgetInfoConstants::P_PAGE_NUMBER));
}

UEditableTouchPadPerPage::~UEditableTouchPadPerPage()
{
    delete m_pPageEditAssistant;
    m_pPageEditAssistant = nullptr;
}

UString UEditableTouchPadPerPage::GetWidgetType()
{
    return UString(UWidgetInfoConstants::T_EDITEABLETOUCHPADPERPAGE);
}

void UEditableTouchPadPerPage::SetPageEditAssistant(UPageEditAssistantBase* assistant)
{
    // Setting the assistant already held must change nothing, as the delete below would leave the
    // member pointing at a freed object. Null is accepted: the handlers test for it before each
    // use.
    if (assistant == m_pPageEditAssistant)
        return;
    delete m_pPageEditAssistant;
    m_pPageEditAssistant = assistant;
}

void UEditableTouchPadPerPage::SetPageNumber(const UString& number)
{
    m_nPageNumber = number.ToInt();
}

void UEditableTouchPadPerPage::GenerateWidgetInfo(UNewWidgetInfo& info)
{
    // Without its controls a saved page would come back empty.
    GatherWidgetInfo(info);
    // The page's own properties are gathered first, then the descriptions of its children are
    // added to the same info.
    UWidgetBuildAndEditToolkit::GetWidgetInfoTool()->GenerateChildListWidgetInfo(info, this);
}

void UEditableTouchPadPerPage::OnEnterEditMode()
{
    // The blank areas are made once this mail is served, after the page's
    // controls have entered edit mode too.
    auto* courier = new UObject(this, 0);
    // The courier is a child of this page, so its mail to the parent arrives in this page's own
    // HandleChildMessage.
    courier->MailToParent(MAIL_GENERATE_BLANKS, 0, 0);
    delete courier;
}

void UEditableTouchPadPerPage::SetWidgetProperty(const UString& key, const UString& value)
{
    // This key is taken here and not passed on; all others go to the base class.
    if (key == UWidgetInfoConstants::P_PAGE_NUMBER)
    {
        SetPageNumber(value);
        return;
    }
    UTouchPadPerPage::SetWidgetProperty(key, value);
}

void UEditableTouchPadPerPage::GatherWidgetSpecialProperty(PropertyPairs& pairs)
{
    // Written under the key that SetWidgetProperty reads, so a saved number returns when the page
    // is built again. A page that was never numbered writes -1.
    pairs.emplace_back(UString(UWidgetInfoConstants::P_PAGE_NUMBER),
                       UWidgetBuildAndEditToolkit::GetWidgetInfoTool()->IntToString(m_nPageNumber));
    UTouchPadPerPage::GatherWidgetSpecialProperty(pairs);
}

void UEditableTouchPadPerPage::GeneratePosition(PropertyMap& properties)
{
    // A page stands at its panel's origin wherever the strip has put it.
    const UPoint origin(0, 0);
    // Only the origin is fixed; width and height are the page's current ones.
    properties.emplace(UString(UWidgetInfoConstants::P_POSITION),
                       UWidgetBuildAndEditToolkit::GetWidgetInfoTool()->GeneratePosition(origin, GetWidth(), GetHeight()));
}

void UEditableTouchPadPerPage::HandleChildMessage(UChildMessage* mail)
{
    // Without an assistant both blank-area mails fall through to the base class like any other
    // mail.
    if (m_pPageEditAssistant != nullptr)
    {
        if (mail->Message == MAIL_GENERATE_BLANKS)
        {
            m_pPageEditAssistant->GenerateBlankAreaWidget(this);
            return;
        }
        if (mail->Message == MAIL_CLEAR_BLANKS)
        {
            m_pPageEditAssistant->ClearNeedlessBlankWidget(this);
            return;
        }
    }
    UTouchPadPerPage::HandleChildMessage(mail);
}

void UEditableTouchPadPerPage::HandleChildRequest(UChildMessage* request)
{
    switch (request->Message)
    {
    case REQ_IN_EDIT_MODE:
        request->Result = IsEditing() ? 1 : 0;
        return;
    case REQ_BLANK_REGION:
        // The region belongs to the sender, which passes its address in LParam; it is filled in
        // place and Result is not touched.
        if (auto* region = FromParam<URegion>(request->LParam); region != nullptr && m_pPageEditAssistant != nullptr)
            *region = m_pPageEditAssistant->GetBlankAreaRegion(this);
        return;
    case REQ_CREATE_SUBSTITUTE:
        // The new widget's pointer goes back in Result. If the description or the assistant is
        // missing, Result keeps the value it came with.
        if (auto* description = FromParam<UNewWidgetInfo>(request->LParam);
            description != nullptr && m_pPageEditAssistant != nullptr)
            request->Result = ToParam(m_pPageEditAssistant->CreatSubstituteWidget(*description, this));
        return;
    case REQ_CREATE_PLACEHOLDER:
        // Same exchange as for the substitute, but the assistant makes a placeholder from the
        // description.
        if (auto* description = FromParam<UNewWidgetInfo>(request->LParam);
            description != nullptr && m_pPageEditAssistant != nullptr)
            request->Result = ToParam(m_pPageEditAssistant->CreatPlacehoderWidget(*description, this));
        return;
    default:
        UTouchPadPerPage::HandleChildRequest(request);
    }
}

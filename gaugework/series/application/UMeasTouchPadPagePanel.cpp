#include "UMeasTouchPadPagePanel.h"

#include "UAppGuiAdditionalInfo.h"
#include "UAppGuiFileParser.h"
#include "UChildMessage.h"
#include "UDisplayFilterToStr.h"
#include "UFsObj.h"
#include "UFuncDesc.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UMeasTouchPadExitButton.h"
#include "UMeasTouchPadPagesAssistant.h"
#include "UMeasTouchPageExtend.h"
#include "UMeasTouchPageRequest.h"
#include "UMeasWidgetInfoPreprocessTool.h"
#include "UNewWidgetInfo.h"
#include "UObject.h"
#include "USeekScreenToStr.h"
#include "USideToStr.h"
#include "UTouchPadFunctionAssistantManager.h"
#include "UWidgetBuildAndEditToolkit.h"
#include "UWidgetBuildTool.h"

#include <cstdint>

namespace
{
constexpr int kStateBackground = 18;
constexpr int kSubscribersReceiver = -10;

enum Formatter
{
    NoFormatter,
    SeekScreen,
    Side,
    DisplayFilter,
};

struct FunctionDesc
{
    const char* szName;
    int nFuncId;
    Formatter eFormatter;
};

// The titles the buttons of every extra page's layout file may carry.
constexpr FunctionDesc kFunctionDescs[] = {
    {"Meas_FLC_Save", 1002847, NoFormatter},
    {"Meas_FLC_Detect", 1002848, NoFormatter},
    {"Meas_FLC_Setting", 1002849, NoFormatter},
    {"Meas_FLC_Hide", 1002850, NoFormatter},
    {"Meas_FLC_AdjustFrame", 1000152, SeekScreen},
    {"Meas_FLC_Left_Right", 1000834, Side},
    {"Meas_FLC_DisplayFilter", 1002898, DisplayFilter},
    {"Meas_Pelvic_REST", 1001944, NoFormatter},
    {"Meas_Pelvic_StartMeas", 1001952, NoFormatter},
    {"Meas_Pelvic_Edit", 1001954, NoFormatter},
    {"Meas_Pelvic_Jump_Rest", 1001950, NoFormatter},
    {"Meas_Pelvic_Valsalva", 1001945, NoFormatter},
    {"Meas_Pelvic_Params", 1001953, NoFormatter},
    {"Meas_Pelvic_Hide", 1001955, NoFormatter},
    {"Meas_Pelvic_Jump_Valsalva", 1001951, NoFormatter},
    {"Meas_Pelvic_RefC1", 1002057, NoFormatter},
    {"Meas_Pelvic_RefC2", 1002058, NoFormatter},
    {"Meas_Pelvic_RefC3", 1002059, NoFormatter},
};

// One formatter of each kind for the whole process.
UParamToStr* FormatterOf(Formatter kind)
{
    static USeekScreenToStr s_seek;
    static USideToStr s_side;
    static UDisplayFilterToStr s_filter;
    switch (kind)
    {
    case SeekScreen:
        return &s_seek;
    case Side:
        return &s_side;
    case DisplayFilter:
        return &s_filter;
    default:
        return nullptr;
    }
}
} // namespace

UMeasTouchPadPagePanel::UMeasTouchPadPagePanel(int id, const UString& layout_file,
                                               UMeasTouchPadPagesAssistant* owner)
    : UAbstractPage(id), m_strLayoutFile(layout_file), m_pOwner(owner)
{
}

UMeasTouchPadPagePanel::~UMeasTouchPadPagePanel()
{
    if (m_pOwner != nullptr)
    {
        UMeasTouchPageExtend* p_extend = UMeasTouchPadPagesAssistant::GetPageExtend(m_pOwner);
        p_extend->Reset();
        p_extend->SetBuilt(false);
        m_pOwner->DeleteExtend();
    }
    delete m_pRootWidget;
    m_pRootWidget = nullptr;
}

void UMeasTouchPadPagePanel::HandleChildRequest(UChildMessage* request)
{
    if (request != nullptr && request->Message == REQ_CLOSE_PAGE)
    {
        auto* p_request = new UMeasTouchPageRequest;
        p_request->nPageKind = m_pOwner != nullptr ? m_pOwner->GetPageKind() : -1;
        p_request->bShow = false;
        p_request->bKeep = false;
        UObject sender(nullptr, 0);
        sender.PostMessage(kSubscribersReceiver, MSG_TOUCH_PAGE_EVENT, EVENT_PAGE_REQUEST,
                           static_cast<long long>(reinterpret_cast<intptr_t>(p_request)));
        return;
    }
    UAbstractPage::HandleChildRequest(request);
}

void UMeasTouchPadPagePanel::RegisterFunctionDescs()
{
    UTouchPadFunctionAssistantManager* p_funcs = UTouchPadFunctionAssistantManager::Instance();
    p_funcs->SetCurrentScene("Meas");
    p_funcs->ClearAllPossibleFunctionDesc();
    for (const FunctionDesc& desc : kFunctionDescs)
        p_funcs->AddPossibleFunctionDesc(UFuncDesc(desc.nFuncId, desc.szName, FormatterOf(desc.eFormatter)));
}

void UMeasTouchPadPagePanel::Construct()
{
    auto* p_background = new UWidget(this, -1, 0, 0, GetWidth(), GetHeight());
    p_background->SetPasteImgName("TouchPanel_Background", static_cast<UWidgetState>(kStateBackground));
    p_background->SetMouseTransparent(true);
    p_background->SetVisible(true);
    p_background->Show();

    UFsObj files;
    if (m_pOwner != nullptr && !m_strLayoutFile.IsEmpty() && files.IsFileExist(m_strLayoutFile))
    {
        UNewWidgetInfo info;
        UAppGuiAdditionalInfo facts;
        UAppGuiFileParser parser;
        parser.ParserFile(m_strLayoutFile, info, facts);
        RegisterFunctionDescs();
        delete m_pRootWidget;
        m_pRootWidget =
            UWidgetBuildAndEditToolkit::GetWidgetBuildTool()->CreatWidget(info, this, m_pOwner->GetPreprocessTool());
        m_pOwner->SetDisplayPriority(TouchPadPagesPriority_Normal);
    }

    UMeasTouchPageExtend* p_extend = UMeasTouchPadPagesAssistant::GetPageExtend(m_pOwner);
    p_extend->Build(m_pRootWidget != nullptr ? m_pRootWidget : this);
    if (p_extend->HasExitButton())
    {
        auto* p_exit = new UMeasTouchPadExitButton(this, -1, kExitX, kExitY, kExitSize, kExitSize, p_extend);
        p_exit->SetTextAlign(static_cast<UTextHAlign>(1), static_cast<UTextVAlign>(1));
        p_exit->SetCaption("");
        p_exit->SetForcePaintBackGround(false);
        const UImage* p_icon = UIconLib::Instance()->LoadIcon(UString("Touchpanel_Icon_Exit"), true);
        if (p_icon != nullptr)
        {
            const auto n_left = static_cast<short>((p_exit->GetWidth() - p_icon->Width()) / 2);
            for (int n_state : {0, 1, 3, 2, 7})
                p_exit->AddIconByPos(p_icon, n_left, 0, 0u, static_cast<UWidgetState>(n_state));
        }
    }
    p_extend->SetBuilt(true);
}

void UMeasTouchPadPagePanel::Appear() { UMeasTouchPadPagesAssistant::GetPageExtend(m_pOwner)->Appear(); }

void UMeasTouchPadPagePanel::Disappear() { UMeasTouchPadPagesAssistant::GetPageExtend(m_pOwner)->Disappear(); }

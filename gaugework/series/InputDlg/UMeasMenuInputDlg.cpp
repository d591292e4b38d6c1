#include "UMeasMenuInputDlg.h"

#include "NLSTranslate.h"
#include "RudevUrudev.h"
#include "UChildMessage.h"
#include "UColorGroup.h"
#include "UPainter.h"
#include "UString.h"

#include <cstring>

UMeasMenuInputDlg::UMeasMenuInputDlg(UObject* p_parent, int n_id, short n_x, short n_y, short n_width,
                                     short n_height)
    : UBaseDialog(p_parent, n_id, n_x, n_y, n_width, n_height, nullptr, true)
{
    SendSyncMessage(s_nImeManagerId, s_nMsgIntelligentInput, 0, 0);
}

UMeasMenuInputDlg::~UMeasMenuInputDlg() { SendSyncMessage(s_nImeManagerId, s_nMsgIntelligentInput, 0, 1); }

void UMeasMenuInputDlg::GetInputFloat(float&) {}

int UMeasMenuInputDlg::GetInputInt() { return -1; }

const char* UMeasMenuInputDlg::Tr(const char* sz_key)
{
    const char* sz_text = NLSTranslate(const_cast<char*>(sz_key));
    return sz_text != nullptr ? sz_text : "";
}

void UMeasMenuInputDlg::PaintText(UPainter* p_painter, int n_x, int n_y, const char* sz_text)
{
    if (p_painter == nullptr || sz_text == nullptr)
        return;
    const UColorGroup* p_colours = RudevUrudev::GetSysColorGroup();
    p_painter->SetPenColor(p_colours != nullptr ? p_colours->GetSysColor(UString("COLOR_CHAR_DARK")) : 0u);
    if (GetTextFont() != nullptr)
        p_painter->SetFont(GetTextFont());
    p_painter->WriteString(n_x, n_y, sz_text, static_cast<int>(std::strlen(sz_text)));
}

bool UMeasMenuInputDlg::AcceptOnEnter(const UChildMessage* p_request)
{
    if (p_request == nullptr || p_request->Message != s_nReqEnter)
        return false;
    OnOK();
    return true;
}

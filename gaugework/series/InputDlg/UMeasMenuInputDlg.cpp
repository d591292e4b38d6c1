#include "UMeasMenuInputDlg.h"

#include "NLSTranslate.h"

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

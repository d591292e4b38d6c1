#pragma once

#include "GaugeworkExport.h"
#include "USubMeasMsgProcessor.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class UCurProgressParam;
class UMeasParamAdjust;

// The link of the manager's chain that serves the measurement parameters
// (qualifiers, PW scope, result window, image view, ruler of the current
// item, CPP region size, follicle results shown, strain shell and shadows,
// automatic rim) through the parameter protocol of UMeasParamAdjust.
class GAUGEWORK_EXPORT UMeasParamMsgProcessor : public USubMeasMsgProcessor
{
public:
    explicit UMeasParamMsgProcessor(UMeasManager* p_manager);
    ~UMeasParamMsgProcessor() override;
    UMeasParamMsgProcessor(const UMeasParamMsgProcessor&) = delete;
    UMeasParamMsgProcessor& operator=(const UMeasParamMsgProcessor&) = delete;

    bool OnMessage(UMessage* p_msg) override;

private:
    void onRulerTypeMsg(UMessage* p_msg);
    void OnCPPROISizeMsg(UMessage* p_msg);
    void OnMeasDisplayFilterMsg(UMessage* p_msg);
    void OnStrainShellMsg(UMessage* p_msg);
    void OnStrainShellThickMsg(UMessage* p_msg);
    void OnStrainShadowMsg(UMessage* p_msg);
    void OnStrainAutoRimCmdMsg(UMessage* p_msg);
    void OnStrainAutoRimMethodMsg(UMessage* p_msg);
    void OnRulerShadowMsg(UMessage* p_msg);
    // The strain and ruler shadows are served alike.
    void OnShadowMsg(UMessage* p_msg, bool b_strain);
    // A parameter chosen by index from a list (the ruler of the current
    // item, the CPP region size): the protocol is served alike for both.
    struct IndexChoice
    {
        int nIndex = -1;
        int nCount = 0;
        // The index a set asks for; one outside the list keeps the index.
        int nSetIndex = -1;
        int nChosenMsg = 0;
        // What the manager is told for an index, and the list answer.
        std::vector<int> vecValues;
        std::function<std::string(int)> fnCaption;
    };
    void ServeIndexChoice(UMessage* p_msg, const IndexChoice& choice);
    // The record of a display request; a missing one is reported.
    static UCurProgressParam* ProgressOf(const UMessage* p_msg);
    // Replaces the processor's list answer; the processor frees it.
    int* KeepValueList(const int* p_values, int n_count);

    std::map<int, UMeasParamAdjust*> m_mapAdjusters;
    int* m_pValueList = nullptr;
};

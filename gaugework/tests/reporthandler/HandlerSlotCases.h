#pragma once

// Every operation of the report data handler interface with the default it
// answers on a handler that does not replace it: each case calls the
// operation and describes what it answered and what became of the
// arguments it was handed.

#include "UGUID.h"
#include "UMeasPatientInfoDataDef.h"
#include "UReportDataHandleInterface.h"

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace handler_test
{
struct SlotDefaultCase
{
    const char* szSlot;
    std::function<std::string(UReportDataHandleInterface&)> call;
    std::string strDefault;
};

inline std::string SlotText(bool b) { return b ? "true" : "false"; }
inline std::string SlotText(int n) { return std::to_string(n); }
inline std::string SlotText(const void* p) { return p == nullptr ? "null" : "pointer"; }

inline std::vector<SlotDefaultCase> SlotDefaultCases()
{
    using I = UReportDataHandleInterface;
    // Arguments a default must leave as they were.
    static std::string s_text;
    static int s_n = 0;
    static std::vector<int> s_ints;
    static std::vector<std::string> s_texts;
    static std::vector<std::string> s_texts2;
    auto keep = [](auto fn) {
        return [fn](I& h) {
            s_text = "kept";
            s_n = 77;
            s_ints = {5};
            s_texts = {"x"};
            s_texts2 = {"y"};
            fn(h);
            std::ostringstream out;
            out << s_text << "/" << s_n << "/" << s_ints.size() << "/" << s_texts.size() << s_texts2.size();
            return out.str();
        };
    };
    const std::string k_kept = "kept/77/1/11";
    std::vector<SlotDefaultCase> cases = {
        {"GetMeasValueStr", [](I& h) { std::string s = "kept"; return SlotText(h.GetMeasValueStr(1, 52, "", s)) + s; },
         "falsekept"},
        {"SaveMeasValue", keep([](I& h) { h.SaveMeasValue(1, 1, "", "5"); }), k_kept},
        {"SwapFLCMeasValue", keep([](I& h) { std::string b = "b"; h.SwapFLCMeasValue(s_text, b); }), k_kept},
        {"GetEditRelaId", keep([](I& h) { h.GetEditRelaId(1, s_ints); }), k_kept},
        {"GetDiagnoseValue", [](I& h) { return "[" + h.GetDiagnoseValue() + "]"; }, "[]"},
        {"SaveDiagnoseValue", keep([](I& h) { h.SaveDiagnoseValue("d"); }), k_kept},
        {"StopImageAutoPlay", keep([](I& h) { h.StopImageAutoPlay(); }), k_kept},
        {"GetPatientInfoDate", keep([](I& h) { h.GetPatientInfoDate(s_n); }), k_kept},
        {"GetFindDataValue", keep([](I& h) { h.GetFindDataValue("k", 0, "", s_text); }), k_kept},
        {"GetEMData", keep([](I& h) { h.GetEMData(1, s_n, 0); }), k_kept},
        {"SaveFindDataValue", keep([](I& h) { h.SaveFindDataValue("k", 0, "", "v"); }), k_kept},
        {"SaveEMData", keep([](I& h) { h.SaveEMData(1, 2, 0); }), k_kept},
        {"SpareA", [](I& h) { return SlotText(h.SpareA()); }, "null"},
        {"SpareB", keep([](I& h) { h.SpareB(); }), k_kept},
        {"SpareC", keep([](I& h) { h.SpareC(); }), k_kept},
        {"EndMeasDataThread", keep([](I& h) { h.EndMeasDataThread(); }), k_kept},
        {"SpareD", keep([](I& h) { h.SpareD(); }), k_kept},
        {"SpareE", keep([](I& h) { h.SpareE("a", 1, "b", nullptr); }), k_kept},
        {"SpareF", keep([](I& h) { h.SpareF("a", 1, "b", nullptr); }), k_kept},
        {"SaveFindDataValueByType", keep([](I& h) { h.SaveFindDataValueByType("k", 1, "", "v"); }), k_kept},
        {"GetFindDataValueByType", keep([](I& h) { h.GetFindDataValueByType("k", 1, "", s_text); }), k_kept},
        {"StartParseReportTemplate", keep([](I& h) { h.StartParseReportTemplate(); }), k_kept},
        {"InitReportData",
         [](I& h) {
             h.InitReportData(nullptr, 1, 1, 1, UGUID(0), 1, 1, "", UMeasPatientInfoDataDef());
             return SlotText(h.GetReportDataManager());
         },
         "null"},
        {"InitReportDataByExamGuid",
         [](I& h) {
             h.InitReportDataByExamGuid(nullptr, 1, 1, 1, UGUID(0), 1, "g", 1, "", UMeasPatientInfoDataDef());
             return SlotText(h.GetReportDataManager());
         },
         "null"},
        {"EndReportEdit", keep([](I& h) { h.EndReportEdit(true); }), k_kept},
        {"EndMeasDataEdit", keep([](I& h) { h.EndMeasDataEdit(false); }), k_kept},
        {"NotifyMeasManager", keep([](I& h) { h.NotifyMeasManager(); }), k_kept},
        {"GetCurFetus", [](I& h) { return SlotText(h.GetCurFetus()); }, "1"},
        {"GetCurElasMetric", [](I& h) { return SlotText(h.GetCurElasMetric()); }, "1"},
        {"GetReportTemplateList",
         [](I& h) {
             std::vector<std::pair<std::string, std::string>> list = {{"a", "b"}};
             int n = 9;
             h.GetReportTemplateList(list, n);
             return SlotText(static_cast<int>(list.size())) + "/" + SlotText(n);
         },
         "1/9"},
        {"ChangeReportTemplate", keep([](I& h) { h.ChangeReportTemplate("t"); }), k_kept},
        {"SetCurReportTemplate", keep([](I& h) { h.SetCurReportTemplate("t"); }), k_kept},
        {"SetCurFetus", [](I& h) { h.SetCurFetus(3); return SlotText(h.GetCurFetus()); }, "1"},
        {"SetCurElasMetric", [](I& h) { h.SetCurElasMetric(2); return SlotText(h.GetCurElasMetric()); }, "1"},
        {"GetCurReportTemplateInfo", keep([](I& h) { h.GetCurReportTemplateInfo(s_n, s_text); }), k_kept},
        {"SetExamIndex", keep([](I& h) { h.SetExamIndex(1, 2, "f"); }), k_kept},
        {"GetCurReportTemplateName", keep([](I& h) { h.GetCurReportTemplateName(s_text); }), k_kept},
        {"GetAppRegionList", keep([](I& h) { h.GetAppRegionList(s_texts, s_texts2, s_text); }), k_kept},
        {"GetSubRptModuleData",
         [](I& h) {
             std::vector<std::pair<int, std::string>> list = {{1, "a"}};
             int n = 9;
             h.GetSubRptModuleData(list, n);
             return SlotText(static_cast<int>(list.size())) + "/" + SlotText(n);
         },
         "1/9"},
        {"UpdateSubReport", [](I& h) { h.UpdateSubReport(3); return SlotText(h.GetCurDisplayReportModule()); }, "-1"},
        {"HandleAllDataMethodChanged", keep([](I& h) { h.HandleAllDataMethodChanged(1); }), k_kept},
        {"ClearMeasDataByTemplate", keep([](I& h) { h.ClearMeasDataByTemplate(); }), k_kept},
        {"ClearGeneralTemplateData", keep([](I& h) { h.ClearGeneralTemplateData(); }), k_kept},
        {"GetFindPageData", [](I& h) { return SlotText(h.GetFindPageData()); }, "null"},
        {"InitAnalyzeData", [](I& h) { return SlotText(h.InitAnalyzeData("t")); }, "false"},
        {"SaveAnalyzeData", keep([](I& h) { h.SaveAnalyzeData(); }), k_kept},
        {"CancelAnalyzeData", keep([](I& h) { h.CancelAnalyzeData(); }), k_kept},
        {"GetReportDataManager", [](I& h) { return SlotText(h.GetReportDataManager()); }, "null"},
        {"SavePatInfoItemValue", keep([](I& h) { h.SavePatInfoItemValue("k", 1, "", "v"); }), k_kept},
        {"GetPatInfoItemValue", keep([](I& h) { h.GetPatInfoItemValue("k", 1, "", s_text); }), k_kept},
        {"SetGrowthCurveLayoutFunction", keep([](I& h) { h.SetGrowthCurveLayoutFunction({}); }), k_kept},
        {"SetFetusList", keep([](I& h) { h.SetFetusList(s_ints); }), k_kept},
        {"MeasValueChange", keep([](I& h) { h.MeasValueChange(s_ints); }), k_kept},
        {"GetGrowthCurveItemsNum", [](I& h) { return SlotText(h.GetGrowthCurveItemsNum()); }, "0"},
        {"SetFGItemPrintFlag", [](I& h) { h.SetFGItemPrintFlag(4, false); return SlotText(h.IsFGItemPrint(4)); },
         "true"},
        {"IsFGItemPrint", [](I& h) { return SlotText(h.IsFGItemPrint(1)); }, "true"},
        {"ClearGrowthCurveList", keep([](I& h) { h.ClearGrowthCurveList(); }), k_kept},
        {"GetGrowthCurveInfo",
         [](I& h) {
             std::vector<GROWTH_CURVE_ITEM_INFO*> out;
             h.GetGrowthCurveInfo(out, 1, 2);
             return SlotText(static_cast<int>(out.size()));
         },
         "0"},
        {"GetGrowthCurveXHTMLSnippet",
         keep([](I& h) { h.GetGrowthCurveXHTMLSnippet(nullptr, {1, 2, 3}, "a", "c", "s"); }), k_kept},
        {"GetClinicAndUSGAStr",
         [](I& h) {
             auto texts = h.GetClinicAndUSGAStr();
             return "[" + texts.first + "][" + texts.second + "]";
         },
         "[][]"},
        {"SetGAType", [](I& h) { h.SetGAType(2); return SlotText(h.GetGAType()); }, "0"},
        {"GetGAType", [](I& h) { return SlotText(h.GetGAType()); }, "0"},
        {"SetGrowthCompareLayoutFunction", keep([](I& h) { h.SetGrowthCompareLayoutFunction({}); }), k_kept},
        {"GetGrowthCompareSnippet", keep([](I& h) { h.GetGrowthCompareSnippet(nullptr, 1); }), k_kept},
        {"GetPageNum", [](I& h) { return SlotText(h.GetPageNum()); }, "1"},
        {"GetCurPageItemsNum", [](I& h) { return SlotText(h.GetCurPageItemsNum()); }, "1"},
        {"SetFetusCompareLayoutFunction", keep([](I& h) { h.SetFetusCompareLayoutFunction({}); }), k_kept},
        {"GetFetusCompareSnippet", keep([](I& h) { h.GetFetusCompareSnippet(1, nullptr); }), k_kept},
        {"SaveRptUltraPicList", [](I& h) { return SlotText(h.SaveRptUltraPicList(s_texts)); }, "false"},
        {"GetRptUltraPicList", keep([](I& h) { h.GetRptUltraPicList(s_texts); }), k_kept},
        {"GetAnalysisItem list", keep([](I& h) { s_n = h.GetAnalysisItem(1, 2, 3, s_ints) ? 77 : 0; }), k_kept},
        {"GetAnalysisItem one", keep([](I& h) { s_n = h.GetAnalysisItem(1, 2, 3, s_n) ? 77 : 0; }), k_kept},
        {"SaveAnalysisItem list", [](I& h) { return SlotText(h.SaveAnalysisItem(1, 2, 3, std::vector<int>{})); },
         "true"},
        {"SaveAnalysisItem one", [](I& h) { return SlotText(h.SaveAnalysisItem(1, 2, 3, 4)); }, "true"},
        {"GetThyroidAnalysisItem list", keep([](I& h) { s_n = h.GetThyroidAnalysisItem(1, 2, 3, s_ints) ? 77 : 0; }),
         k_kept},
        {"GetThyroidAnalysisItem one", keep([](I& h) { s_n = h.GetThyroidAnalysisItem(1, 2, 3, s_n) ? 77 : 0; }),
         k_kept},
        {"SaveThyroidAnalysisItem list",
         [](I& h) { return SlotText(h.SaveThyroidAnalysisItem(1, 2, 3, std::vector<int>{})); }, "true"},
        {"SaveThyroidAnalysisItem one", [](I& h) { return SlotText(h.SaveThyroidAnalysisItem(1, 2, 3, 4)); },
         "true"},
        {"GetMassPositionInfo",
         keep([](I& h) {
             int a = 0;
             s_n = h.GetMassPositionInfo(1, 2, s_n, a, a, true) ? 0 : 77;
         }),
         k_kept},
        {"GetSubRptModuleMap",
         [](I& h) {
             std::map<int, bool> out = {{1, true}};
             h.GetSubRptModuleMap(out);
             return SlotText(static_cast<int>(out.size()));
         },
         "1"},
        {"IsGrowthCurveAvailable", [](I& h) { return SlotText(h.IsGrowthCurveAvailable()); }, "false"},
        {"IsFetusReport", [](I& h) { return SlotText(h.IsFetusReport()); }, "false"},
        {"HandleRowDatDeleted", keep([](I& h) { h.HandleRowDatDeleted(1, "", 1); }), k_kept},
        {"GetIMTXHTMLSnippet",
         [](I& h) {
             std::vector<IMT_CURVE_ITEM_INFO*> out;
             h.GetIMTXHTMLSnippet(out, {1, 2, 3}, {1, 2, 3}, 0, "a", "b", "c");
             return SlotText(static_cast<int>(out.size()));
         },
         "0"},
        {"GetIMTCurveInfo",
         [](I& h) {
             std::vector<IMT_CURVE_ITEM_INFO*> out;
             h.GetIMTCurveInfo(out, 0);
             return SlotText(static_cast<int>(out.size()));
         },
         "0"},
        {"GetIMTPrintCurveInfo",
         [](I& h) {
             std::vector<IMT_CURVE_ITEM_INFO*> out;
             h.GetIMTPrintCurveInfo(1, 2, 3, 4, 5, out, 0);
             return SlotText(static_cast<int>(out.size()));
         },
         "0"},
        {"SetIMTLayoutFunction", keep([](I& h) { h.SetIMTLayoutFunction({}); }), k_kept},
        {"GetIMTOpIdVector", [](I& h) { return SlotText(static_cast<int>(h.GetIMTOpIdVector().size())); }, "0"},
        {"SetIMTDisOpID", keep([](I& h) { h.SetIMTDisOpID(3); }), k_kept},
        {"IsOpDataEmpty", [](I& h) { return SlotText(h.IsOpDataEmpty(3)); }, "false"},
        {"SetIMTTrendFormat", keep([](I& h) { h.SetIMTTrendFormat(3); }), k_kept},
        {"IsRIMTReport", [](I& h) { return SlotText(h.IsRIMTReport()); }, "false"},
        {"GetRIMTCurveInfo",
         [](I& h) {
             std::vector<IMT_CURVE_ITEM_INFO*> out;
             h.GetRIMTCurveInfo(out);
             return SlotText(static_cast<int>(out.size()));
         },
         "0"},
        {"SetRIMTLayoutFunction", keep([](I& h) { h.SetRIMTLayoutFunction({}); }), k_kept},
        {"SetRealIMTDisOpID", keep([](I& h) { h.SetRealIMTDisOpID(3); }), k_kept},
        {"GetPatientLMPValue", keep([](I& h) { h.GetPatientLMPValue(s_n); }), k_kept},
        {"SetIVFLayoutFunction", keep([](I& h) { h.SetIVFLayoutFunction({}); }), k_kept},
        {"GetIVFCurveInfo",
         [](I& h) {
             std::vector<IVF_CURVE_ITEM_INFO*> out;
             h.GetIVFCurveInfo(out);
             return SlotText(static_cast<int>(out.size()));
         },
         "0"},
        {"GetFLCTableInfo", keep([](I& h) { h.GetFLCTableInfo(nullptr, 1); }), k_kept},
        {"GetFLCCurveInfo", keep([](I& h) { h.GetFLCCurveInfo(nullptr, 1, 2); }), k_kept},
        {"GetFLCItemList",
         [](I& h) {
             std::vector<UMeasReportData*> out = {nullptr};
             h.GetFLCItemList(out, 1);
             return SlotText(static_cast<int>(out.size()));
         },
         "1"},
        {"SetFLCLayoutFunction", keep([](I& h) { h.SetFLCLayoutFunction({}); }), k_kept},
        {"InitFLCData", keep([](I& h) { h.InitFLCData(); }), k_kept},
        {"HasFLCData", [](I& h) { return SlotText(h.HasFLCData()); }, "false"},
        {"GetQASCurveInfo",
         [](I& h) {
             std::vector<CURVE_ITEM_INFO*> out;
             h.GetQASCurveInfo(out);
             return SlotText(static_cast<int>(out.size()));
         },
         "0"},
        {"SetQASLayoutFunction", keep([](I& h) { h.SetQASLayoutFunction({}); }), k_kept},
        {"PrepareElasExportData",
         [](I& h) {
             std::string s = "kept";
             return SlotText(h.PrepareElasExportData(s)) + s;
         },
         "falsekept"},
        {"SpareG", keep([](I& h) { h.SpareG(); }), k_kept},
        {"SpareH", keep([](I& h) { h.SpareH(); }), k_kept},
        {"GetRptTallywayFile", keep([](I& h) { h.GetRptTallywayFile(s_texts, s_texts2, "t"); }), k_kept},
        {"SaveRptTallywayFile", keep([](I& h) { h.SaveRptTallywayFile(s_texts, s_texts2, "t"); }), k_kept},
        {"IsIVFHistReport", [](I& h) { return SlotText(h.IsIVFHistReport()); }, "false"},
        {"SetIVFHistRptFlag", [](I& h) { h.SetIVFHistRptFlag(true); return SlotText(h.IsIVFHistReport()); },
         "false"},
        {"SetSubRptType", keep([](I& h) { h.SetSubRptType("t"); }), k_kept},
        {"SpareI", keep([](I& h) { h.SpareI(); }), k_kept},
        {"SpareJ", keep([](I& h) { h.SpareJ(); }), k_kept},
        {"CheckHistoryExamDate", [](I& h) { return SlotText(h.CheckHistoryExamDate()); }, "false"},
        {"GetCurDisplayReportModule", [](I& h) { return SlotText(h.GetCurDisplayReportModule()); }, "-1"},
        {"SetCurDisplayReport", [](I& h) { h.SetCurDisplayReport(2); return SlotText(h.GetCurDisplayReportModule()); },
         "-1"},
        {"SetIsPrintView", keep([](I& h) { h.SetIsPrintView(true); }), k_kept},
        {"GetReportMethodSwitchPtr",
         [](I& h) {
             UReportDataMethodSwitchInterface* p_switch = nullptr;
             h.GetReportMethodSwitchPtr(p_switch);
             return SlotText(p_switch);
         },
         "null"},
        {"CommitTransaction", keep([](I& h) { h.CommitTransaction(); }), k_kept},
        {"RollBack", keep([](I& h) { h.RollBack(); }), k_kept},
        {"StartTransaction", keep([](I& h) { h.StartTransaction(); }), k_kept},
    };
    return cases;
}
} // namespace handler_test

#pragma once

#include "GaugeworkExport.h"
#include "UGUID.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class UObject;

// The keys of one entry of UMeasUtility4App::GetCurExistMeasItems.
enum MEAS_INFO_KEY : int32_t
{
    // The definition id of the measured operation.
    MEAS_INFO_ID = 0,
    // The unique name of the operation's context.
    MEAS_INFO_UNIQUE_NAME = 1,
    // The ruler type of a measurement or pseudo operation, -1 for the rest.
    MEAS_INFO_RULER_TYPE = 2,
    // Keys 3 to 6 only when the controller has a displayed result: its
    // fetus value (-1 none); the stored mass position of a breast or
    // thyroid mass operation (absent when none is stored) or else its
    // angle value (-1 none); the key texts of its position property and of
    // its side (empty when none).
    MEAS_INFO_FETUS = 3,
    MEAS_INFO_ANGLE_OR_MASS_POSITION = 4,
    MEAS_INFO_POSITION_PROPERTY = 5,
    MEAS_INFO_LOC = 6,
};

// Measurement services of the programs and of the package's own pages: the
// current exam mode, number and method captions, the obstetric package
// check, the coding of function-key ids with the application region they
// are bound in, the items measured so far in the current exam and the
// message ids of the function-key page. Main task only; the two region
// indexes are plain statics.
class GAUGEWORK_EXPORT UMeasUtility4App
{
public:
    using MeasInfo = std::map<MEAS_INFO_KEY, std::string>;

    // A measurement function's plain id is this plus its number.
    static constexpr int32_t s_nFuncIdBase = 1000000;

    // The indexes (into the region table of GetAppRegionByIndex, not region
    // ids) of the application region of the current top panel page and of
    // the current exam mode; -1 while unset.
    static int32_t m_nCurPanelPageAppRegionId;
    static int32_t m_nCurExamModeAppRegionId;

    // The program's current exam mode, the null GUID without an image
    // interface.
    static UGUID GetCurExamMode();
    static bool IsExamModeExist(const UGUID& exam_mode);
    // The decimal text for -99999999 to 999999999, else an empty text.
    static void Int2String(int32_t n_value, std::string& str_out);
    // The translated "Last", "Avg", "Max", "Min" for 0 to 3, the translated
    // "*" for the other methods up to 10, an empty text outside 0 to 10.
    static std::string GetStringByMethod(int32_t n_method);
    // "Calc after Mean" for 0, "Mean after Calc" for 1, the translated "*"
    // for anything else.
    static std::string GetStringByCalcMethod(int32_t n_method);
    static bool IsOBPackageAvailable();
    // The object obstetric formula requests go to.
    static int32_t GetOBFormularId() { return 2464; }
    // The preset service fills the map with every function id and the name
    // of the measurement bound to it.
    static void GetAllMeasFuncIdInfo(UObject* p_sender, std::map<int32_t, std::string>& map_func_ids);
    // Whether the report template's patient-information header is an
    // obstetric one (7, or 10 to 14 for the veterinary ones); false for an
    // unknown id.
    static bool IsOBReportTempalte(std::string& str_template_id);
    // Appends one entry per operation the finished measurements of the
    // current exam carried out, controller by controller.
    static void GetCurExistMeasItems(std::vector<MeasInfo>& vec_entries);

    static int32_t GetAskMeasCurKeyIdMsgId() { return 26472; }
    static int32_t GetMeasSelItemChangedMsgId() { return 26473; }
    static int32_t GetMeasAskCurPageTypeMsgId() { return 26474; }
    static int32_t GetMeasAskCurAppFiledMsgId() { return 26475; }

    static int32_t GetCurTopPanelPageAppRegionId(bool b_exam_mode);
    // The panel-page index always; the exam-mode index too when asked.
    static void SetCurTopPanelPageAppRegionId(int32_t n_index, bool b_exam_mode);
    // Coded ids carry the region in the upper 16 bits and the low 16 bits of
    // the function's number below; uncoded ids are the number itself.
    static bool IsFuncIdMatchedCurTopPanelPageAppRegion(int32_t n_coded, int32_t n_plain, int32_t n_region_index,
                                                       bool b_coding);
    // The coded id of the plain id in the current region (of the exam mode
    // or of the panel page), or its number when not encoding.
    static int32_t CodeFuncId(int32_t n_plain, bool b_exam_mode, bool b_encode);

private:
    friend struct UMeasUtility4AppTestAccess;
    // The region of the table index; 0 outside the table.
    static int32_t GetAppRegionByIndex(int32_t n_index);
};

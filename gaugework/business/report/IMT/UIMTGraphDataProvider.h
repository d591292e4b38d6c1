#pragma once

#include "GaugeworkExport.h"
#include "UIMTData.h"
#include "URIMTData.h"
#include "UReportHistValue.h"
#include "UTrendLayoutRecords.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class UDBMeasManage;
class UDBSession;
class UMeasReportAccessor;
class UReportDataManagerV2;

// The ids of the children of a measurement op at positions 0 (maximum),
// 1 (minimum) and 2 (mean), in graph order; an output whose position has
// no child keeps its value, and an id that names no measurement op (101
// the automatic-calculation op) leaves all three unchanged.
GAUGEWORK_EXPORT void GetChildOpIdsByPosition(int32_t n_op_id, int32_t& n_max_id, int32_t& n_min_id,
                                              int32_t& n_mean_id);
// The table rows of manual IMT data: date ("%Y%m%d"), maximum, minimum,
// mean and SD with 2 decimals (empty without a value).
GAUGEWORK_EXPORT std::vector<std::vector<std::string>> FormatIMTTableRows(const std::vector<UIMTData>& vec_data);
// The table rows of automatic IMT data: date, mean and SD with 3 decimals
// and the ROI length with 1 decimal, each followed by "mm" (empty without
// a value).
GAUGEWORK_EXPORT std::vector<std::vector<std::string>> FormatRIMTTableRows(const std::vector<URIMTData>& vec_data);

// Gathers the stored intima-media thickness results of one patient over
// the patient's exams: the manual IMT of the four carotid ops (maximum,
// minimum, mean and SD per location, wall and angle) and the automatic IMT
// (mean, SD and ROI length per location). Earlier exams are read through
// the host's report accessor, in one database session per exam that is
// closed before the call returns; the open exam's value is read from its
// store and replaces the archived copy. Without a registered accessor only
// the open store is read.
//
// It also holds the current qualifier choice of the IMT curve (location,
// wall, angle) and answers which qualifier values the current op's stored
// texts hold. It only reads. Main task only.
class GAUGEWORK_EXPORT UIMTGraphDataProvider
{
public:
    static constexpr int32_t s_nFirstIMTOp = 113268;
    // The op chosen when no IMT op has data.
    static constexpr int32_t s_nNoDataOp = 113272;

    explicit UIMTGraphDataProvider(UReportDataManagerV2* p_manager);
    ~UIMTGraphDataProvider();
    UIMTGraphDataProvider(const UIMTGraphDataProvider&) = default;
    UIMTGraphDataProvider& operator=(const UIMTGraphDataProvider&) = default;

    // ---- History data ---------------------------------------------------
    // The four ops in table order; the current op is the first with data.
    void InitOpList();
    // Adds the qualifier texts under which the current op's maximum,
    // minimum, mean and SD items have results.
    void GetOpHistoryData(int32_t n_patient, std::set<std::string>& set_qualifiers);
    // Adds the qualifier texts under which the automatic IMT mean has
    // results; the set is not emptied first.
    void GetQIMTMeanData(int32_t n_patient, std::set<std::string>& set_qualifiers);
    // The current op's values for one qualifier choice, one record per exam,
    // in exam-date order. The pointer argument is not read.
    void PrepareGraphData(int32_t n_patient, int32_t n_location, int32_t n_wall, int32_t n_angle, const void* p_unused,
                          std::vector<UIMTData>& vec_out);
    // The automatic IMT values of one location, one record per exam, in
    // exam-date order; empty when an item is missing from the definition.
    void GetRIMTHistoryData(int32_t n_patient, int32_t n_location, std::vector<URIMTData>& vec_out);

    static bool IsQIMTItem(int32_t n_item_id);
    // Stable, ascending by date.
    static void SortIMTDataByDate(std::vector<UIMTData>& vec_data);
    // One record per mean value, with the SD and ROI length of the same
    // exam, in date order (a record goes after those of the same date).
    static void MergeRIMTData(const std::vector<UReportHistValue>& vec_mean, const std::vector<UReportHistValue>& vec_sd,
                              const std::vector<UReportHistValue>& vec_roi, std::vector<URIMTData>& vec_out);

    // ---- Qualifier choice -------------------------------------------------
    // Location 2 when the right side is shown, else 1.
    void SetSideCaption();
    // The smallest wall of the current location's texts.
    void CollectQualifierValues();
    // The smallest angle of the current location and wall's texts.
    void CollectQualifierValuesEx();
    // The largest or smallest wall of the current location; 0 when none.
    void PickWall(bool b_largest);
    // The first (or, with several and not first, the second) angle of the
    // current location and wall; 0 when none.
    void PickAngle(bool b_first);
    void GetSidePresence(bool& b_has_right, bool& b_has_left, bool& b_right_many, bool& b_left_many) const;
    // The walls of the location's texts in text order, adjacent repeats
    // dropped; -1 matches texts without a location and stands for a text
    // without a wall.
    void GetWallIdsByLoc(int32_t n_location, std::vector<int32_t>& vec_out) const;
    // The angles of the location and wall's texts, sorted, repeats kept.
    void GetAngleIdsByLocWall(int32_t n_location, int32_t n_wall, std::vector<int32_t>& vec_out) const;
    std::vector<IMT_QUALIFIER_OPTION> GetLocationOptions(int32_t n_layout_type) const;
    std::vector<IMT_QUALIFIER_OPTION> GetWallOptions() const;
    std::vector<IMT_QUALIFIER_OPTION> GetAngleOptions() const;
    int32_t GetAngleOptionIndex() const;

    // ---- State ----------------------------------------------------------
    const std::vector<int32_t>& GetOpIds() const { return m_vecOpIds; }
    int32_t GetCurrentOp() const { return m_nCurrentOp; }
    std::set<std::string>& GetQualifiers() { return m_setQualifiers; }
    // The current op's children, as GetChildOpIdsByPosition writes them.
    void SetChildOpIds(int32_t n_op_id) { GetChildOpIdsByPosition(n_op_id, m_nMaxId, m_nMinId, m_nMeanId); }
    int32_t GetMaxId() const { return m_nMaxId; }
    int32_t GetMinId() const { return m_nMinId; }
    int32_t GetMeanId() const { return m_nMeanId; }
    int32_t GetLocation() const { return m_nLocation; }
    void SetLocation(int32_t n_location) { m_nLocation = n_location; }
    int32_t GetWall() const { return m_nWall; }
    void SetWall(int32_t n_wall) { m_nWall = n_wall; }
    int32_t GetAngle() const { return m_nAngle; }
    void SetAngle(int32_t n_angle) { m_nAngle = n_angle; }
    bool IsLeftShown() const { return m_bLeftShown; }
    bool IsRightShown() const { return m_bRightShown; }
    void SetShownSides(bool b_left, bool b_right)
    {
        m_bLeftShown = b_left;
        m_bRightShown = b_right;
    }
    int16_t GetTrendFormat() const { return m_nTrendFormat; }
    void SetTrendFormat(int16_t n_format) { m_nTrendFormat = n_format; }

private:
    // One open database session per earlier exam of the patient, closed
    // when the set goes.
    class ExamSessions;

    // Steps 1 and 2 of the qualifier collection for one item.
    void AddItemQualifiers(int32_t n_patient, int32_t n_item_id, std::set<std::string>& set_qualifiers);
    // The open exam counts for the patient: there is an open store of that
    // patient and the host uses open stores (always without a host).
    bool UsesOpenStore(int32_t n_patient) const;
    void CollectItemValues(int32_t n_patient, const ExamSessions& sessions, int32_t n_location, int32_t n_wall,
                           int32_t n_angle, int32_t n_item_id, std::vector<UReportHistValue>& vec_out);
    void GetItemHistoryValues(const ExamSessions& sessions, int32_t n_location, int32_t n_wall, int32_t n_angle,
                              int32_t n_item_id, std::vector<UReportHistValue>& vec_out);
    static void AddOpenExamValue(UDBMeasManage* p_store, std::vector<UReportHistValue>& vec_out, int32_t n_location,
                                 int32_t n_wall, int32_t n_angle, int32_t n_item_id);
    UMeasReportAccessor* Host() const;
    void* Archives() const;

    UDBMeasManage* m_pOpenStore = nullptr;
    UReportDataManagerV2* m_pManager = nullptr;
    int32_t m_nPatientIndex = 0;
    int32_t m_nCurrentOp = s_nFirstIMTOp;
    std::set<std::string> m_setQualifiers;
    int32_t m_nMaxId = 0;
    int32_t m_nMinId = 0;
    int32_t m_nMeanId = 0;
    std::vector<int32_t> m_vecOpIds;
    int32_t m_nWall = -1;
    int32_t m_nAngle = -1;
    int32_t m_nLocation = 2;
    bool m_bLeftShown = true;
    bool m_bRightShown = true;
    int16_t m_nTrendFormat = 1;
};

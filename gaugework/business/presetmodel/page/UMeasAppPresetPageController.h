#pragma once

#include "GaugeworkExport.h"
#include "UGUID.h"
#include "UMeasCodes.h"

#include <cstdint>
#include <string>
#include <vector>

class UMeasPackDefEx;
class UMeasPackDefExCustom;
struct UChildMessage;

// The data side of the application preset page: the custom packages of the
// exam mode's application region (made empty, named, checked, listed,
// applied to the exam mode, released) and what the page's panels keep per
// view. Changes stay in the definition graph until the dialog saves.
class GAUGEWORK_EXPORT UMeasAppPresetPageController
{
public:
    // Child requests of the page's panels (wParam the view, lParam a value).
    enum Request : int32_t
    {
        REQ_GET_STUDY_VALUE = 26446,
        REQ_SET_STUDY_VALUE = 26447,
        REQ_GET_REGION_INDEX = 26448,
        REQ_SET_REGION_INDEX = 26449,
        REQ_GET_OP_TYPE_INDEX = 26450,
        REQ_SET_OP_TYPE_INDEX = 26451,
        REQ_GET_CONTROLLER = 26452,
        REQ_GET_PACKAGE = 26454,
        REQ_SET_DATA_CHANGED = 26455,
    };
    static constexpr int32_t s_nSlotCount = 4;
    using PackList = std::vector<UMeasPackDefEx*>;

    UMeasAppPresetPageController() = default;
    UMeasAppPresetPageController(const UMeasAppPresetPageController&) = default;
    UMeasAppPresetPageController& operator=(const UMeasAppPresetPageController&) = default;

    const UGUID& GetExamMode() const { return m_ExamMode; }
    int32_t GetDefaultPackageId() const { return m_nCurPack; }
    void SetDefaultPackageId(int32_t n_id) { m_nCurPack = n_id; }
    void SetDataChanged(bool b_changed) { m_bDataChanged = b_changed; }
    bool IsDataChanged() const { return m_bDataChanged; }
    bool IsNewPackage() const { return m_bNewPackage; }

    // The exam mode's default application package (made empty when it has
    // none) becomes the current one; false when it already was.
    bool InitDefaultPackage(const UGUID& exam_mode);
    int32_t CreateEmptyPackage();
    // A new package with a study for each of the views B, M and D, not yet
    // in the graph.
    UMeasPackDefExCustom* CreateCustomPack(const char* sz_name);
    // Whether the current package's name may be kept; the flags tell why not
    // (they are only ever set).
    bool CheckPackageName(bool& b_blank, bool& b_repeated);
    void ClearInvalidPackage();
    void GetSelectedCustomPackList(PackList& vec_packs, int32_t& n_selected);
    void GetUnSelectedCustomPackList(PackList& vec_packs);
    void GetAllCustomPackList(PackList& vec_packs);
    void SavePackageChanges(const PackList& vec_attach, const std::vector<int32_t>& vec_remove,
                            const std::vector<int32_t>& vec_apply, int32_t n_default);
    // Frees packages that never went into the graph (their places become
    // null).
    void ReleasePackages(PackList& vec_packs);
    std::string GetExamModeName() const;
    bool SetPackCaption(const char* sz_caption);
    const char* GetPackCaption();
    bool IsCurAppRegionUsable() const;
    bool ProcessRequest(UChildMessage* p_msg);

    // The slot of a view's values (11, no view yet, reads as B); -1 for a
    // view without one.
    static int32_t ViewType2Index(int32_t n_view);

private:
    bool HasRepeatName();
    void CheckInValidPackage(PackList& vec_packs);
    void ClearMeasPack(UMeasPackDefEx* p_pack);
    UMeasPackDefEx* CurrentPack();
    // Whether a study of the views B, M or D holds a usable sub-op.
    static bool HasMeasurements(UMeasPackDefEx* p_pack);
    static bool IsBlank(const char* sz_text);
    // The studies of the views B, M and D, in that order, that the package has.
    static std::vector<class UMeasStudyDefEx*> ViewStudies(UMeasPackDefEx* p_pack);

    UGUID m_ExamMode{0};
    int32_t m_nCurPack = -1;
    bool m_bDataChanged = false;
    bool m_bNewPackage = false;
    int32_t m_arrStudyValue[s_nSlotCount] = {0, 0, 0, 0};
    int32_t m_arrRegionIndex[s_nSlotCount] = {-1, -1, -1, -1};
    int32_t m_arrOpTypeIndex[s_nSlotCount] = {0, 0, 0, 0};
};

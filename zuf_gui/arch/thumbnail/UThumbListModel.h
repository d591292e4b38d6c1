#pragma once

#include "UStringArray.h"
#include "UTreeModel.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <vector>

class UAbstractThumbListAddtionInfoGenrator;
class UAbstractThumbListRequestedManager;
class UThumbListFilePatientInfo;

// The item model of a thumbnail list: one row per accepted file, whose
// column 0 holds the file as a thumbnail (role 4) and optional tip (1),
// icon (3), check mark (10), body mark (13) and description (14). The view
// prepares the rows it shows (StartPrepareData, PrepareData per row,
// EndPrepareData); each goes to the requested-element manager, whose
// players load the thumbnails. After a run of long-idle messages the
// images of the rows outside the last requested window are dropped.
//
// A model is used with a requested manager installed.
class ZUF_GUI_EXPORT UThumbListModel : public UTreeModel
{
public:
    // Gives the folder's sign (an icon file name) of a file, or null.
    using SignFunc = const char* (*)(const char* folder, const char* name);

    explicit UThumbListModel(UObject* parent = nullptr);
    ~UThumbListModel() override;

    void HandleSyncMessage(UMessage* msg) override;
    void StartPrepareData() override;
    void EndPrepareData() override {}
    void PrepareData(const UModelIndex& index) override;
    void ReleaseAllData() override;

    // Takes the manager over (the previous one is not deleted).
    void SetThumbListRequestedManager(UAbstractThumbListRequestedManager* manager);
    UAbstractThumbListRequestedManager* GetThumbListRequestedManager() const { return m_pRequestedManager; }
    // Takes the generator over and deletes the previous one.
    void SetThumbListAddtionInfoGenrator(UAbstractThumbListAddtionInfoGenrator* generator);

    // Accepts files of one more type (the text after the last dot; "" for
    // names without one).
    void AddAppropriateFileType(const char* type);

    // The lists beside the files are optional: an empty list gives no
    // values; a list of another length than the files is reported and
    // left out, so no row reads past it. Marks are bit-pattern images.
    void InitFileList(const UStringArray& files, bool tip, const UStringArray& icons,
                      const UStringArray& descriptions, const std::vector<const short*>& marks, float scale,
                      const UThumbListFilePatientInfo* patientInfo);
    void InitFileList(const UStringArray& files, bool tip, const UStringArray& icons);
    void InitFileList(const UStringArray& files, bool tip, SignFunc sign, const UStringArray& descriptions,
                      const std::vector<const short*>& marks, float scale);
    void InitFileList(const UStringArray& files, bool tip, SignFunc sign,
                      const UThumbListFilePatientInfo* patientInfo);
    // Each file is the folder joined to the name in the folder's own style.
    void InitFileList(const char* folder, const UStringArray& names, bool tip, const UStringArray& icons);
    void InitFileList(const char* folder, const UStringArray& names, bool tip, SignFunc sign);
    // The files of a folder, in the search's order; nothing for no folder.
    void SetPath(const char* folder, bool tip, SignFunc sign);

    // The thumbnail size changed: size-dependent data emptied, images
    // dropped, rows marked preparing again, requests cleared.
    void OnThumbimgReSized(int column);
    void SetThumbListCinPlayState(bool play);

    void SetTimeTickIntervalsToGenerateThumb(int intervals) { m_nTimeTickIntervals = intervals; }
    int GetTimeTickIntervalsToGenerateThumb() const { return m_nTimeTickIntervals; }
    void SetLongIdleIntervalsToPrepareContext(int intervals) { m_nLongIdleIntervals = intervals; }
    int GetLongIdleIntervalsToPrepareContext() const { return m_nLongIdleIntervals; }
    void SetItemWidth(int16_t width) { m_nItemWidth = width; }
    void SetItemHeight(int16_t height) { m_nItemHeight = height; }
    int16_t GetItemWidth() const { return m_nItemWidth; }
    int16_t GetItemHeight() const { return m_nItemHeight; }
    void SetExamImageRemote(bool remote) { m_bExamImageRemote = remote; }
    bool IsExamImageRemote() const { return m_bExamImageRemote; }
    void SetPageSizeToPrepare(int before, int after)
    {
        m_nPageBefore = before;
        m_nPageAfter = after;
    }
    void ToGenerateContextData(bool generate) { m_bToGenerateContextData = generate; }
    void SetWaitingDlgEnable(bool enable) { m_bWaitingDlgEnable = enable; }
    void SetCinNeedPlay(bool play) { m_bCinNeedPlay = play; }
    bool GetCinNeedPlay() const { return m_bCinNeedPlay; }
    const UThumbListFilePatientInfo* GetFilePatientInfo() const { return m_pPatientInfo; }
    bool IsLongIdleSubscribed() const { return m_bLongIdleSubscribed; }
    bool IsContextPending() const { return m_bContextPending; }

private:
    friend class UThumbListModelTestAccess;

    struct RowExtras;

    bool FileTypeAppropriate(const char* file) const;
    void SetFilePatientInfo(const UThumbListFilePatientInfo* info);
    void SubscribeLongIdleMsg(bool subscribe);
    void FillRows(const UStringArray& files, const RowExtras& extras);
    void PrepareAddtionInfoData(const UModelIndex& index);
    void OnLongIdle();
    void ReleaseDotData(int first, int last, int column, const UModelIndex& parent, bool notify);
    void ClearAllAddtionInfoDataDependSize(int column);
    void ClearAllThumbImage(int column);
    void ClearAllPreparingDataRole(int column);
    // Prepares the pages around the requested window. Nothing calls it yet:
    // when to prepare neighbouring pages is left to the list's users.
    void PrePareContextData();

    UThumbListFilePatientInfo* m_pPatientInfo = nullptr;
    UAbstractThumbListRequestedManager* m_pRequestedManager = nullptr;
    UAbstractThumbListAddtionInfoGenrator* m_pAddtionInfoGenrator = nullptr;
    int m_nTimeTickIntervals = 1;
    int m_nLongIdleCount = 0;
    int m_nLongIdleIntervals = 10;
    int16_t m_nItemWidth = 0;
    int16_t m_nItemHeight = 0;
    bool m_bLongIdleSubscribed = false;
    bool m_bExamImageRemote = false;
    int m_nPageBefore = 0;
    int m_nPageAfter = 0;
    UStringArray m_fileTypes;
    bool m_bContextPending = true;
    bool m_bToGenerateContextData = true;
    bool m_bWaitingDlgEnable = false;
    bool m_bCinNeedPlay = false;
};

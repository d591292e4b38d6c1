#pragma once

#include "GaugeworkExport.h"
#include "UTouchpadDataModal.h"

#include <cstdint>
#include <string>

class UMeasAddPanelToolButtonIterator;
class UMeasPresetAppPanelController;
class USaveSpecButtonMeasIterator;
class UTouchMeasItemBase;
class UTouchMeasItemPackageSpec;
class UTouchMeasItemPackageTotalSpec;
class UTouchPadPresetGroupInfo;
class UTouchpadEditMeasCmdFactoryImp;
class UTouchStudyItem;

// The data behind the editing of a measurement page: every add, move and
// delete changes the measurement preset through a preset panel controller
// and keeps the page's spec tree in step; the end of the edit commits the
// store and has the preset service save, or rolls both back. It also
// serves the add panel (what may be added, by region and operation type,
// or the children of an opened study) and restricts the functions while
// the page is edited.
//
// The edit commands and the add panel's buttons reach the edit data under
// the fixed id 0x1001058: the edit data takes that id from entering edit
// mode until leaving it (one edit at a time) and then a new id of its own.
class GAUGEWORK_EXPORT UTouchpadMeasSaveSpecManager : public UTouchpadDataModal
{
public:
    static constexpr int ID_EDIT_DATA = 0x1001058;
    static constexpr int MSG_REGION = 5507;
    static constexpr int MSG_OP_TYPE = 5508;
    static constexpr int MSG_STUDY = 5509;
    static constexpr int MSG_ADDED = 5510;
    static constexpr int MSG_DELETED = 5511;
    static constexpr int MSG_MOVED = 5512;
    static constexpr int MSG_RUN_CALLABLE = 0x1001133;
    static constexpr int MSG_GET_ADDABLE = 0x1001134;
    static constexpr int MSG_GET_FACTORY = 0x1001136;
    static constexpr int MSG_IGNORED_A = 0x1001137;
    static constexpr int MSG_IGNORED_B = 0x1001138;
    // Requests of 5507 and 5508.
    static constexpr short REQ_NEXT = 2;
    static constexpr short REQ_PREVIOUS = 3;
    static constexpr short REQ_QUERY = 9;
    static constexpr short REQ_PROGRESS = 34;
    static constexpr short REQ_PERCENT = 35;
    static constexpr short kListingChanged = 25;
    static constexpr int kAddPanelType = 135;
    static constexpr int32_t kCaliperRegion = 1;
    static constexpr int32_t kMeasurementFilter = 2;
    static constexpr const char* kLastPositionTag = "Last_posi_id";

    // Under the view, with a new id of its own. With both specs given it
    // edits the package spec and lists the current region's package.
    UTouchpadMeasSaveSpecManager(UObject* parent, UTouchMeasItemPackageSpec* package_spec,
                                 UTouchMeasItemBase* level_spec);
    ~UTouchpadMeasSaveSpecManager() override;

    void HandleSyncMessage(UMessage* msg) override;

    // --- the data modal -------------------------------------------------
    int GetModalKind() override;
    UTouchpadEditNullButton* CreatTouchpadEditNullButton(UObject* parent, int id, int x, int y, int width,
                                                         int height) override;
    // False: the page editor drives the edit hooks itself.
    bool IsSuportEdit() override;
    UWidgetInfo* GetBlankPageInfo() override;
    UAddPanelToolButtonIteratorBase* GetAddPanelToolBtns() override;
    int GetAddPanelType() override;
    // Saves: commit and the preset service's save when anything changed.
    void UpdateToPreset() override;
    // Cancels: roll-back and reload when anything changed.
    void UpdateUI() override;
    void AfterEnterEdit() override;
    void BeforeOpenAddPanel() override;
    void AfterCloseAddPanel() override;
    void BeforeExitEdit() override;
    using UTouchpadDataModal::GetCanBeAddedSpecs;
    USaveSpecButtonIteratorBase* GetCanBeAddedSpecs() override;
    UTouchpadEditCmdFactory* GetCmdFactory() override;

    // --- edit operations (ids as decimal texts) ---------------------------
    bool AddFromPanel(const std::string& study_id, const std::string& meas_id, std::string& new_id);
    bool AddByButtonIds(const std::string& item_button_id, const std::string& study_button_id, std::string& new_id);
    bool GetInsertPosition(const std::string& item_id, std::string& position);
    bool MoveItem(const std::string& item_id, const std::string& position, std::string& new_id);
    bool DeleteItem(const std::string& id);

    // --- add-panel listing ------------------------------------------------
    void BuildRegionRoot(int32_t region);
    void BuildCurrentRegionRoot();
    void ListStudy(int32_t region, int32_t filter, int32_t study_id);
    // The listing is rebuilt by the edit data itself (a new addable list
    // then takes the add-panel spec as it stands).
    bool IsKeepListing() const { return m_bKeepListing; }

    UTouchMeasItemPackageSpec* GetPackageSpec() const { return m_pPackageSpec; }
    UTouchMeasItemPackageTotalSpec* GetAddPanelSpec() const { return m_pAddPanelSpec; }
    UMeasPresetAppPanelController* GetPresetController() const { return m_pPresetController; }
    bool IsModified() const { return m_bModified; }
    // Whether this edit data answers to the fixed id now.
    bool HoldsEditId() const { return m_bHoldsEditId; }

private:
    // Tells the manager the package changed, and whether it is an application package.
    void PostPackageChanged();
    void OnRegionRequest(UMessage* msg);
    void OnOpTypeRequest(UMessage* msg);
    void OnStudyRequest(long long study_id);
    // Publishes the listing and has the add panel list again, with the
    // listing kept while it does.
    void PublishListing(UTouchMeasItemPackageTotalSpec* spec);
    // The region root listing anew with the filter (nothing without a root).
    void BuildRegionRoot(int32_t region, int32_t filter);
    int32_t CurrentRegion() const;
    int32_t CurrentFilter() const;
    UTouchStudyItem* StudyOf(int32_t id) const;
    UTouchMeasItemBase* ParentOf(UTouchMeasItemBase* spec) const;
    void TakeEditId();
    void GiveBackEditId();
    void RelinquishMask();

    UTouchpadEditMeasCmdFactoryImp* m_pCmdFactory = nullptr;
    USaveSpecButtonMeasIterator* m_pAddableList = nullptr;
    UMeasAddPanelToolButtonIterator* m_pToolButtonList = nullptr;
    bool m_bKeepListing = false;
    UTouchMeasItemPackageSpec* m_pPackageSpec = nullptr;
    UTouchMeasItemPackageTotalSpec* m_pAddPanelSpec = nullptr;
    UMeasPresetAppPanelController* m_pPresetController = nullptr;
    UTouchPadPresetGroupInfo* m_pBlankPageInfo = nullptr;
    bool m_bModified = false;
    bool m_bHoldsEditId = false;
};

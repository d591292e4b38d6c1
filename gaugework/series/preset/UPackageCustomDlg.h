#pragma once

#include "GaugeworkExport.h"
#include "UBaseDialog.h"
#include "UMeasPresetPageTools.h"

#include <cstdint>
#include <vector>

class UListView;
class UMeasAppPresetPageController;
class UMeasPackDefEx;
class UWidget;
struct UChildMessage;

// Which custom measurement packages the exam mode offers, in which order,
// and which is its default; new packages are made and packages deleted
// here too. Nothing reaches the definition graph before OK: the dialog
// holds the packages it made and lists the deletions; Cancel frees what it
// made.
class GAUGEWORK_EXPORT UPackageCustomDlg : public UBaseDialog
{
public:
    static UMeasPresetPageTools::ViewCreator m_pViewCreator;
    // The mark of the default package's row, in column 0.
    static constexpr char kDefaultMark = 0x19;

    UPackageCustomDlg(short n_width, short n_height, UMeasAppPresetPageController* p_controller);
    ~UPackageCustomDlg() override;
    UPackageCustomDlg(const UPackageCustomDlg&) = delete;
    UPackageCustomDlg& operator=(const UPackageCustomDlg&) = delete;

    void OnOK() override;
    void OnCancel() override;

    // Handlers bound by the form builder.
    bool OnButtonPressed(UChildMessage* p_msg);
    // A selection in or a click on either list: the buttons follow it.
    bool OnListItemSelected(UChildMessage* p_msg);
    bool OnListItemClicked(UChildMessage* p_msg);
    bool OnListItemDoubleClicked(UChildMessage* p_msg);

    int GetDefaultIndex() const { return m_nDefaultIndex; }
    const std::vector<UMeasPackDefEx*>& GetNewPacks() const { return m_vecNewPacks; }
    const std::vector<int>& GetDeletedPackIds() const { return m_vecDeletedPackIds; }

private:
    UWidget* Widget(const char* sz_name) const;
    void FillAvailableList();
    void InsertPackRow(int32_t n_id, UListView* p_list, int n_index, const char* sz_caption);
    void OnBtnAdd();
    void OnBtnRemove();
    void OnBtnAddAll();
    void OnBtnRemoveAll();
    void MoveRowUp(int n_row);
    void OnBtnDelete();
    void OnBtnAddNew();
    void UpdateDefaultMark();
    void SetBtnState();

    UWidget* m_pExamModeLabel = nullptr;
    UListView* m_pSelectedList = nullptr;
    UListView* m_pAvailableList = nullptr;
    UMeasAppPresetPageController* m_pController = nullptr;
    std::vector<UMeasPackDefEx*> m_vecNewPacks;
    std::vector<int> m_vecDeletedPackIds;
    int m_nDefaultIndex = 0;
};

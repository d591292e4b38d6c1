#pragma once

#include "GaugeworkExport.h"
#include "UMeasFunc2Meas.h"
#include "UMeasPresetPageTools.h"
#include "UPanelCtrl.h"

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class UComboBox;
class UFunctionMeasPageBase;
class UPageCtrl;
struct UChildMessage;
struct UMessage;

// The settings panel on which a function key is bound to a measurement: a
// package chooser, and a page per image kind (2D, M, Doppler) with the tree
// of the package's study for that kind. Choosing a node below the study
// binds the current key's function id to the chain from the package down
// to the node. The bindings live in memory from Load to Save and are kept
// only through the measurement definition service (object 2478); the
// parent is asked which key is being set (26472) and what kind of page
// this is (26474), and told when the bindings change (26473).
//
// The page control and the combo box come from the view creator, which the
// host assigns; without them the panel has nothing to show. Main task
// thread only.
class GAUGEWORK_EXPORT UFuncMeasPanel : public UPanelCtrl
{
public:
    static UMeasPresetPageTools::ViewCreator m_pViewCreator;
    static constexpr int kMailQueueSize = 32;
    static constexpr int kKeyFuncCount = 42;
    static constexpr int kServiceId = 2478;
    // Published: refresh the panel.
    static constexpr int kMsgRefresh = 5480;
    static constexpr int kPageCount = 3;

    using KeyFunc = std::pair<int, int>;

    UFuncMeasPanel(UObject* p_parent, int n_id, short n_x, short n_y, short n_width, short n_height);
    ~UFuncMeasPanel() override;
    UFuncMeasPanel(const UFuncMeasPanel&) = delete;
    UFuncMeasPanel& operator=(const UFuncMeasPanel&) = delete;

    void HandleChildMessage(UChildMessage* p_mail) override;
    void HandleSyncMessage(UMessage* p_msg) override;
    void HandleChildRequest(UChildMessage* p_request) override;
    // Showing refreshes the panel first.
    virtual void Appear(bool b_show);

    // For the view creator.
    void SetPageCtrl(UPageCtrl* p_pages) { m_pPageCtrl = p_pages; }
    void SetPackageCombo(UComboBox* p_combo) { m_pPackageCombo = p_combo; }
    UPageCtrl* GetPageCtrl() const { return m_pPageCtrl; }
    UComboBox* GetPackageCombo() const { return m_pPackageCombo; }

    // (key id, function id) pairs; the first 42 are taken.
    void InitKeyFuncLibrary(const KeyFunc* p_pairs, int n_count);
    const std::array<KeyFunc, kKeyFuncCount>& GetKeyFuncLibrary() const { return m_arrKeyFuncLibrary; }
    // The package chooser: every package, the exam mode's default selected.
    void Init();
    // The bindings from the service.
    void Load();
    // The bindings of the given function ids into the service: their stored
    // rows deleted, then their chains written. Bindings of other ids are
    // neither written nor deleted.
    void Save(const std::set<int>& set_func_ids);
    // A key moved from one function id to another: the old id's binding is
    // dropped when the new id has none.
    void OnKey2FuncIdChanged(int n_old_func_id, int n_new_func_id);
    // Bound function ids with the name of the bound measurement.
    void GetAllFuncIds(std::map<int, std::string>& map_names) const;
    void GetAllFuncIds(std::vector<int>& vec_ids) const;
    // Null when unbound.
    const char* GetItemName(int n_func_id) const;
    // The parent's answer.
    int GetFuncMeasPageType();
    // Binds the function id to the selected package and the definition ids
    // (study first, then the operations down to the chosen node); false,
    // with the earlier binding kept, when there is no package or an id names
    // no study or operation.
    bool BindMeas2FuncId(int n_func_id, const std::list<int>& lst_ids);
    const UMeasFunc2Meas& GetBindings() const { return *m_pFunc2Meas; }

    bool OnPackageChanged(UChildMessage* p_msg);
    void RefreshPage();

private:
    int GetCurFuncId();
    int CurrentPackageId() const;
    // The view type a page shows, by its place: 2D, M, Doppler.
    static int ViewTypeOfPage(int n_place);
    UFunctionMeasPageBase* ActivePage() const;
    void RefreshActivePage();
    void RefreshPageWithBindItem(int n_func_id);
    int TopStudyOf(int n_pack_id, int n_view_type) const;

    UPageCtrl* m_pPageCtrl = nullptr;
    UComboBox* m_pPackageCombo = nullptr;
    std::unique_ptr<UMeasFunc2Meas> m_pFunc2Meas;
    std::array<KeyFunc, kKeyFuncCount> m_arrKeyFuncLibrary{};
};

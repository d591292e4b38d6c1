#pragma once

#include <cstdint>
#include <map>
#include <string>

class UDataTree;
class UFile;
class UVaveFUManager;

// The model of one parameter chart of a follow-up comparison: per exam
// taking part (checked, in path order) the value of its parameter for every
// region, and which regions are shown. Made and owned by the manager.
class UVaveFUChartController
{
public:
    UVaveFUChartController(UVaveFUManager* manager, int32_t type);
    virtual ~UVaveFUChartController();

    UVaveFUChartController(const UVaveFUChartController&) = delete;
    UVaveFUChartController& operator=(const UVaveFUChartController&) = delete;

    // Renews the values from the exams taking part now; the check states
    // stay.
    virtual void Refresh();
    // Sets one region's state (assertion, nothing changed, for an index
    // without one) and marks the comparison modified.
    virtual void SetRoiChecked(int32_t roiIndex, bool checked);
    // The check states into a "Property%d" sub-tree, and back (a saved
    // index the controller does not know is added). `raw` is not used.
    virtual bool Save(UDataTree* tree, UFile* raw);
    virtual bool Load(const UDataTree* tree, UFile* raw);

    int32_t GetType() const { return m_nType; }
    const std::map<int32_t, bool>& GetRoiCheckStates() const { return m_RoiChecked; }
    const std::map<std::string, std::map<int32_t, float>>& GetValues() const { return m_Values; }

protected:
    // The values of the exams taking part; with `addStates` every region
    // met gets a shown state.
    void BuildValues(bool addStates);

    UVaveFUManager* m_pManager; // not owned
    int32_t m_nType;
    std::map<int32_t, bool> m_RoiChecked;
    std::map<std::string, std::map<int32_t, float>> m_Values;
};

#pragma once

#include "GaugeworkExport.h"
#include "UObject.h"

#include <cstdint>
#include <string>
#include <vector>

class UCustomObFormulaInfo;
class UCustomObTable;
struct UDelCustomInfoDataDef;

// The custom OB tables and formulas while the program runs (object 2465, a
// child of the OB table database service): read from the OB table database
// when made, changed by messages, written back on request; the
// gestational-age calculator is told of every change. Main task only.
class GAUGEWORK_EXPORT UObCustomTablePreSvr : public UObject
{
public:
    static constexpr int s_nObjectId = 2465;

    enum Message : int32_t
    {
        MSG_RELOAD = 23326,
        MSG_TABLE_OP = 26386,
        MSG_SET_FORMULAS = 26387,
        MSG_GET_TABLES = 26388,
        MSG_GET_FORMULAS = 26389,
        MSG_SAVE = 26390,
    };
    // wParam of MSG_TABLE_OP.
    enum TableOp : int16_t
    {
        OP_CHANGE = 19,
        OP_ADD = 20,
        OP_DELETE = 21,
    };
    using TableList = std::vector<UCustomObTable*>;
    using FormulaList = std::vector<UCustomObFormulaInfo*>;

    UObCustomTablePreSvr(UObject* p_parent, int n_id);
    ~UObCustomTablePreSvr() override;
    UObCustomTablePreSvr(const UObCustomTablePreSvr&) = delete;
    UObCustomTablePreSvr& operator=(const UObCustomTablePreSvr&) = delete;

    void HandleSyncMessage(UMessage* p_msg) override;
    // Reads every custom table, then every custom formula, again; a
    // calculator that exists is given all of them.
    void ReadData();

    const TableList& GetTables() const { return m_vecTables; }
    const FormulaList& GetFormulas() const { return m_vecFormulas; }

private:
    void ReadCustomTableData();
    void ReadCustomFormulaData();
    void ProcessObCustomTableOpMsg(int16_t n_op, void* p_payload);
    void AddCustomTable(const UCustomObTable* p_table);
    void AddOneObTable(const UCustomObTable* p_table);
    bool IsCustomTableExist(const UCustomObTable* p_table) const;
    void DeleteCustomTable(const UDelCustomInfoDataDef* p_request);
    void UpdateCustomFormula(const FormulaList& vec_formulas);
    void SaveData();
    void ClearCustomTable();
    void ClearCustomFormula();
    // The first bundle of the author id (exact text), or null.
    UCustomObTable* FindBundle(const std::string& str_author_id) const;
    // Sends a message to the gestational-age calculator.
    long long SendToCalculator(int n_msg, const void* p_payload);
    // Copies of the formula list into the calculator's table library (none
    // without a calculator).
    void RegisterFormulasWithCalculator();

    TableList m_vecTables;     // owned
    FormulaList m_vecFormulas; // owned
};

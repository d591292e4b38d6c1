#pragma once

// Helpers of the result table tests: one Qt widget application on the
// headless platform for the whole program (no configuration bound: each test
// binds its own through the definition fixture), a model checker that fails
// the test on any announced change that does not match the rows, and makers
// of published result groups.

#include "MeasDefFixture.h"
#include "OffscreenQtLeaks.h"
#include "SqliteFileTestSupport.h"
#include "UMeasResultGroup.h"
#include "UMeasValue.h"
#include "UMessage.h"
#include "UObject.h"
#include "UResultViewModel.h"
#include "XvfbServer.h"

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class ResultTableQtApp : public ::testing::Environment
{
public:
    void SetUp() override
    {
        m_pPlatform = std::make_unique<ScopedEnvironmentVariable>("QT_QPA_PLATFORM", "offscreen");
        m_pApplication = std::make_unique<QApplication>(m_Argc, m_Argv);
    }
    void TearDown() override
    {
        m_pApplication.reset();
        m_pPlatform.reset();
    }

private:
    std::unique_ptr<ScopedEnvironmentVariable> m_pPlatform;
    char m_Name[32] = "Velmora_Platform_measresult";
    char* m_Argv[2] = {m_Name, nullptr};
    int m_Argc = 1;
    std::unique_ptr<QApplication> m_pApplication;
};

inline const ::testing::Environment* const kResultTableQtApp =
    ::testing::AddGlobalTestEnvironment(new ResultTableQtApp);

// Qt's model tester, reporting through warnings that this checker collects
// (the tester's own failure mode needs Qt's test runner).
class ModelChecker
{
public:
    explicit ModelChecker(QAbstractItemModel* p_model)
    {
        Failures().clear();
        m_pPrevious = qInstallMessageHandler(&Collect);
        m_pTester = std::make_unique<QAbstractItemModelTester>(p_model,
                                                              QAbstractItemModelTester::FailureReportingMode::Warning);
    }
    ~ModelChecker()
    {
        m_pTester.reset();
        qInstallMessageHandler(m_pPrevious);
        Failures().clear();
    }
    ModelChecker(const ModelChecker&) = delete;
    ModelChecker& operator=(const ModelChecker&) = delete;

    static QStringList& Failures()
    {
        static QStringList s_failures;
        return s_failures;
    }

private:
    static void Collect(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type != QtDebugMsg && type != QtInfoMsg)
            Failures().append(text);
    }

    QtMessageHandler m_pPrevious = nullptr;
    std::unique_ptr<QAbstractItemModelTester> m_pTester;
};

namespace result_table_test
{
// The program's observer of published result groups: each reaches the table.
class ResultObserver : public UObject
{
public:
    static constexpr int s_nMsgResultGroup = 5421;

    explicit ResultObserver(UResultViewModel* p_model) : UObject(nullptr, 0), m_pModel(p_model)
    {
        SubscribeMessage(s_nMsgResultGroup);
    }
    ~ResultObserver() override { UnSubscribeAll(); }

    void HandleSubscribedMessage(UMessage* p_msg) override
    {
        m_pModel->ResultDataChanged(reinterpret_cast<const UMeasResultGroup*>(static_cast<intptr_t>(p_msg->LParam)));
    }

private:
    UResultViewModel* m_pModel;
};

// A value of a published result: none, a number, a text or an integer.
struct Value
{
    enum Kind
    {
        NONE,
        FLOAT,
        TEXT,
        INT
    } eKind = NONE;
    float fNumber = 0.0F;
    std::string strText;

    static Value Number(float f) { return {FLOAT, f, {}}; }
    static Value Text(const std::string& s) { return {TEXT, 0.0F, s}; }
    static Value Integer(int n) { return {INT, static_cast<float>(n), {}}; }

    UMeasValue* Make() const
    {
        switch (eKind)
        {
        case FLOAT:
            return new UFloatMeasValue(fNumber);
        case TEXT:
            return new UStrMeasValue(strText);
        case INT:
            return new UIntMeasValue(static_cast<int>(fNumber));
        default:
            return nullptr;
        }
    }
};

struct Item
{
    int nItemId = 0;
    std::string strName;
    Value first;
    int nUnit = 3002; // mm
    bool bValid = true;
    int nSubIndex = -1;
    Value second;
    Value third;
};

inline UMeasResultItem MakeItem(const Item& desc, int n_op_id = 3001)
{
    UMeasResultItem item;
    item.SetKey(n_op_id, desc.nItemId);
    item.SetName(desc.strName.c_str());
    item.m_bValid = desc.bValid;
    item.m_nSubIndex = desc.nSubIndex;
    item.m_nUnit = desc.nUnit;
    item.SetValue(desc.first.Make());
    item.m_pSecondValue = desc.second.Make();
    item.m_pThirdValue = desc.third.Make();
    return item;
}

struct Group
{
    Group(int n_group_id, std::vector<Item> vec_items, bool b_state = true, int n_channel = 1, int n_meas_id = 3001,
          std::vector<int32_t> vec_order = {})
        : nGroupId(n_group_id), vecItems(std::move(vec_items)), bState(b_state), nChannel(n_channel),
          nMeasId(n_meas_id), vecOrder(std::move(vec_order))
    {
    }

    int nGroupId;
    std::vector<Item> vecItems;
    bool bState;
    int nChannel;
    int nMeasId;
    std::vector<int32_t> vecOrder;
};

inline UMeasResultGroup MakeGroup(const Group& desc)
{
    UMeasResultGroup group;
    group.m_nGroupId = desc.nGroupId;
    group.m_bState = desc.bState;
    group.m_nChannel = desc.nChannel;
    group.m_nMeasId = desc.nMeasId;
    group.m_vecResultList = desc.vecOrder;
    for (const Item& item : desc.vecItems)
        group.m_vecItem.push_back(MakeItem(item, desc.nMeasId));
    return group;
}

// Every display cell of the model, a row a line of five texts; an empty
// QVariant shows as "<none>".
inline std::vector<std::vector<std::string>> TableText(const QAbstractItemModel& model)
{
    std::vector<std::vector<std::string>> rows;
    for (int n_row = 0; n_row < model.rowCount(); ++n_row)
    {
        std::vector<std::string> row;
        for (int n_column = 0; n_column < model.columnCount(); ++n_column)
        {
            const QVariant cell = model.data(model.index(n_row, n_column), Qt::DisplayRole);
            row.push_back(cell.isValid() ? cell.toString().toStdString() : std::string("<none>"));
        }
        rows.push_back(row);
    }
    return rows;
}

// The definition file with the rows of the result table tests: an
// elastography operation (its results are listed under an item of its own).
class ResultTableFixture : public meas_test::MeasDefFixture
{
protected:
    static constexpr int kElasOpId = 3705;
    static constexpr int kElasRatioOpId = 3706;

    void SetUp() override
    {
        meas_test::MeasDefFixture::SetUp();
        const CliResult r = RunSqliteCli(
            m_strDb, "INSERT INTO DAGNodeType VALUES(3705,30,'');\n"
                     "INSERT INTO MeasDAG VALUES(2001,3705);\n"
                     "INSERT INTO MeasOpStd VALUES(3705,'Elas','GEN','B.MOPID.GEN.Elas',-1,-1,143,143,0,'1=0');\n"
                     "INSERT INTO DAGNodeType VALUES(3706,30,'');\n"
                     "INSERT INTO MeasDAG VALUES(2001,3706);\n"
                     "INSERT INTO MeasOpStd VALUES(3706,'Ratio','GEN','B.MOPID.GEN.ElasRatio.A',-1,-1,143,143,0,"
                     "'1=0');\n");
        ASSERT_EQ(r.status, 0) << r.output;
        Manager();
    }
};
} // namespace result_table_test

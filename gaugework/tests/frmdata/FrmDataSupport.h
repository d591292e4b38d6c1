#pragma once

// What the frame measurement tests share: the definition fixture with the
// frame tests' operations, the records of tests/data/frmdata/records.json
// built in memory, and the node listing of a tree in the form the Python
// oracle beside that file writes (path, type, value text; bytes in hex).

#include "FrmMeasDataVisitorAccess.h"
#include "MeasDefFixture.h"
#include "RunProgram.h"
#include "UCheckListValue.h"
#include "UFrmControllerData.h"
#include "UFrmMeasData.h"
#include "UFrmRulerData.h"
#include "UGroupParaNode.h"
#include "UMeasResultGroup.h"
#include "UMeasResultItem.h"
#include "UMeasValue.h"
#include "UOBDataValue.h"
#include "UPersistBLine.h"
#include "UPersistJoint.h"
#include "USingleParaNode.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace frm_test
{
using Json = nlohmann::json;

inline std::string DataPath(const std::string& name) { return std::string(TEST_DATA_DIR) + "/frmdata/" + name; }

inline Json LoadRecords()
{
    std::ifstream in(DataPath("records.json"));
    return Json::parse(in);
}

// The definitions every frame test reads keys and unique names from.
class FrmDataFixture : public meas_test::MeasDefFixture
{
protected:
    static void SetUpTestSuite() { MakeSuiteDefinitions({"definition/frmdata-items.sql"}); }
    void SetUp() override
    {
        MeasDefFixture::SetUp();
        Manager();
    }
};

inline std::string Hex(const unsigned char* p_bytes, int32_t n_length)
{
    static const char* kDigits = "0123456789abcdef";
    std::string str_hex;
    for (int32_t i = 0; i < n_length; ++i)
    {
        str_hex += kDigits[p_bytes[i] >> 4];
        str_hex += kDigits[p_bytes[i] & 15];
    }
    return str_hex;
}

inline void DumpNodes(const UGroupParaNode& group, const std::string& str_path, std::vector<std::string>& lines)
{
    for (UNode* p_node : group.GetNodeList())
    {
        const std::string str_name = (str_path.empty() ? "" : str_path + "/") + p_node->GetElementItem();
        if (!p_node->IsSingleNode())
        {
            lines.push_back(str_name + "\tgroup\t");
            DumpNodes(*static_cast<UGroupParaNode*>(p_node), str_name, lines);
            continue;
        }
        const auto* p_leaf = static_cast<const USingleParaNode*>(p_node);
        std::string str_item;
        std::string str_type;
        if (p_leaf->IsByteData())
        {
            const unsigned char* p_bytes = nullptr;
            int32_t n_length = 0;
            p_leaf->GetElement(str_item, p_bytes, n_length, str_type);
            lines.push_back(str_name + "\t" + str_type + "\t" + Hex(p_bytes, n_length));
        }
        else
        {
            std::string str_value;
            p_leaf->GetElement(str_item, str_value, str_type);
            lines.push_back(str_name + "\t" + str_type + "\t" + str_value);
        }
    }
}

inline std::vector<std::string> Listing(const UGroupParaNode& root)
{
    std::vector<std::string> lines;
    DumpNodes(root, "", lines);
    return lines;
}

inline std::vector<unsigned char> Unhex(const std::string& str_hex)
{
    std::vector<unsigned char> bytes;
    for (size_t i = 0; i + 1 < str_hex.size(); i += 2)
        bytes.push_back(static_cast<unsigned char>(std::stoi(str_hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

inline UMeasValue* ValueFrom(const Json& v)
{
    switch (v.at("kind").get<int>())
    {
    case 0:
        return new UFloatMeasValue(v.at("f").get<float>());
    case 1:
        return new UIntMeasValue(v.at("i").get<int>());
    case 2:
        return new UStrMeasValue(v.at("text").get<std::string>());
    case 3: {
        const std::vector<float> floats = v.at("floats").get<std::vector<float>>();
        return new UFloatArrMeasValue(floats.data(), static_cast<int>(floats.size()));
    }
    case 4: {
        const std::vector<int32_t> ints = v.at("ints").get<std::vector<int32_t>>();
        return new UIntArrMeasValue(ints.data(), static_cast<int>(ints.size()));
    }
    case 7:
        return new UHRValueMeasValue(v.at("rate").get<int>(), v.at("cycle").get<int16_t>());
    case 8: {
        auto* p_ob = new UOBDataValue();
        std::unique_ptr<UMeasValue> inner(ValueFrom(v.at("inner")));
        UOBGaData ga{v.at("ga")[0].get<int32_t>(), v.at("ga")[1].get<int32_t>()};
        UOBEddData edd;
        edd.date = UDate(v.at("edd")[0].get<int>());
        edd.bAbsent = v.at("edd")[1].get<int>() != 0;
        UOBSdData sd{v.at("sd")[0].get<float>(), v.at("sd")[1].get<int32_t>(), v.at("sd")[2].get<int32_t>()};
        UOBSdData efw{v.at("efw_sd")[0].get<float>(), v.at("efw_sd")[1].get<int32_t>(),
                      v.at("efw_sd")[2].get<int32_t>()};
        const Json& p = v.at("percent");
        UOBPercentData percent{p[0].get<float>(), p[1].get<int32_t>(), p[2].get<int32_t>(), p[3].get<int32_t>()};
        p_ob->SetValue(inner.get(), ga, edd, sd, efw, percent);
        return p_ob;
    }
    case 13:
        return new UCheckListValue(v.at("mask").get<uint32_t>());
    case 15:
        return new UMultiStrMeasValue(v.at("texts").get<std::vector<std::string>>());
    default:
        return nullptr;
    }
}

inline void ItemFrom(const Json& j, UMeasResultItem& item)
{
    if (j.contains("key"))
    {
        const std::string key = j.at("key").get<std::string>();
        const size_t n_split = key.find('_');
        item.SetKey(std::stoi(key.substr(0, n_split)), std::stoi(key.substr(n_split + 1)));
    }
    item.m_bValid = j.value("valid", false);
    if (j.contains("name"))
        item.SetName(j.at("name").get<std::string>().c_str());
    item.m_nUnit = j.value("unit", 0);
    item.m_nValueRangeTag = j.value("value_range", 0);
    if (j.contains("value"))
        item.SetValue(ValueFrom(j.at("value")));
    for (const Json& p : j.value("properties", Json::array()))
        item.m_vecProperty.push_back({p[0].get<int32_t>(), p[1].get<int32_t>()});
    for (const Json& r : j.value("refs", Json::array()))
    {
        UMeasQualifier qualifier;
        if (r.contains("set"))
        {
            // A stale text that the writer must rebuild from the categories.
            qualifier.SetQualifierString("stale");
            for (const Json& s : r.at("set"))
                qualifier.SetValueByCategory(static_cast<UQualifierCategory>(s[0].get<int>()), s[1].get<int>());
        }
        else
        {
            qualifier.SetQualifierString(r.at("qual").get<std::string>());
        }
        item.m_mapRefItem[r.at("id").get<int32_t>()] = qualifier;
    }
    if (j.contains("range"))
    {
        const Json& r = j.at("range");
        item.m_validRange.m_nFlag = r.at("flag").get<int32_t>();
        item.m_validRange.m_bGADependent = r.at("dep").get<bool>();
        item.m_validRange.m_fMin = r.at("min").get<float>();
        item.m_validRange.m_fMax = r.at("max").get<float>();
        item.m_validRange.m_nUnit = r.at("unit").get<int32_t>();
    }
}

// A shape record of the drawing library by class name; only the classes
// the records use.
inline UShapePersistObject* ShapeFrom(const Json& j)
{
    const std::string str_class = j.at("class").get<std::string>();
    UShapePersistObject* p_shape = nullptr;
    if (str_class == "UPersistJoint")
        p_shape = new UPersistJoint();
    else if (str_class == "UPersistBLine")
        p_shape = new UPersistBLine();
    else
        return nullptr;
    const Json& points = j.at("points");
    p_shape->AllocPoints(static_cast<int>(points.size()));
    for (size_t i = 0; i < points.size(); ++i)
    {
        const Json& p = points[i];
        p_shape->m_pScreenPoints[i] = {p[0].get<int16_t>(), p[1].get<int16_t>()};
        p_shape->m_pVelTimePoints[i] = {p[2].get<double>(), p[3].get<double>()};
        p_shape->m_pImagePoints[i] = {p[4].get<double>(), p[5].get<double>()};
        p_shape->m_pBCoords[2 * i] = p[6].get<double>();
        p_shape->m_pBCoords[2 * i + 1] = p[7].get<double>();
    }
    p_shape->m_nFrmNo = j.at("frm")[0].get<int>();
    p_shape->m_nFrmNo2 = j.at("frm")[1].get<int>();
    p_shape->ResetAngle(j.at("angle").get<int>());
    return p_shape;
}

inline UFrmRulerData* RulerFrom(const Json& j)
{
    auto* p_ruler = new UFrmRulerData();
    p_ruler->m_nLabel = j.at("label").get<int32_t>();
    p_ruler->m_nRulerType = j.at("type").get<int32_t>();
    const std::vector<unsigned char> id = Unhex(j.at("image_id").get<std::string>());
    p_ruler->m_imageId = UGUID(id.data());
    p_ruler->m_bVisible = j.at("visible").get<bool>();
    p_ruler->m_nChannel = j.at("channel").get<int16_t>();
    p_ruler->m_nShapeCount = j.at("shape_count").get<int32_t>();
    p_ruler->m_nMeasId = j.at("meas_id").get<int32_t>();
    p_ruler->m_nControllerType = j.at("controller_type").get<int32_t>();
    p_ruler->m_bStrain = j.at("strain").get<bool>();
    p_ruler->m_vecOutputItem = j.at("outputs").get<std::vector<int32_t>>();
    const Json& shapes = j.at("shapes");
    for (size_t slot = 0; slot < shapes.size() && slot < UFrmRulerData::s_nShapeSlotNum; ++slot)
        p_ruler->m_apShape[slot] = ShapeFrom(shapes[slot]);
    return p_ruler;
}

inline UFrmControllerData* ControllerFrom(const Json& j)
{
    auto* p_c = new UFrmControllerData();
    p_c->m_strGuid = j.at("guid").get<std::string>();
    for (const Json& r : j.at("rulers"))
        p_c->m_vecRuler.push_back(RulerFrom(r));
    if (p_c->m_strGuid == "KeenBreastRuler")
        return p_c;
    p_c->m_nChannel = j.at("channel").get<int32_t>();
    p_c->m_nMeasId = j.at("meas_id").get<int32_t>();
    p_c->m_nDataHandleType = j.at("data_handle_type").get<int32_t>();
    p_c->m_fROIWidth = j.at("roi_width").get<float>();
    p_c->m_bVFDiamOp = j.at("vf_diam").get<bool>();
    p_c->m_fShellThick = j.at("shell_thick").get<float>();
    p_c->m_bShadow = j.at("shadow").get<bool>();
    p_c->m_nRootControllerType = j.at("root_type").get<int32_t>();
    p_c->m_nKeenPFResultDisplay = j.at("keen_pf").get<int32_t>();
    p_c->m_nResultWinX = j.at("win_x").get<int16_t>();
    p_c->m_nResultWinY = j.at("win_y").get<int16_t>();
    p_c->m_strExtendInfo = j.at("extend").get<std::string>();
    p_c->m_vecResultList = j.at("result_ids").get<std::vector<int32_t>>();
    const Json& g = j.at("result_group");
    UMeasResultGroup& group = p_c->m_resultGroup;
    group.m_nGroupId = g.at("id").get<int32_t>();
    group.m_bState = g.at("state").get<bool>();
    group.m_nChannel = g.at("channel").get<int32_t>();
    group.m_nMarkType = g.at("mark_type").get<int32_t>();
    group.m_vecResultList = g.at("list").get<std::vector<int32_t>>();
    group.m_nMeasId = g.at("meas_id").get<int32_t>();
    for (const Json& it : g.at("items"))
    {
        UMeasResultItem item;
        ItemFrom(it, item);
        group.m_vecItem.push_back(item);
    }
    for (const Json& s : j.at("float_segs"))
        p_c->m_mapFloatSeg[s.at("id").get<int32_t>()] = s.at("floats").get<std::vector<float>>();
    return p_c;
}

inline void FileFrom(const Json& f, UFrmMeasData& data)
{
    data.m_nReserved = f.at("meas_type").get<int32_t>();
    for (const Json& c : f.at("controllers"))
        data.m_vecController.push_back(ControllerFrom(c));
}

// The oracle's listing per file name, in file order.
inline std::vector<std::pair<std::string, std::vector<std::string>>> OracleListings()
{
    std::string str_out;
    const int n_status =
        run_program_detail::Run({"python3", DataPath("expected_tree.py"), DataPath("records.json")}, &str_out);
    EXPECT_EQ(n_status, 0);
    std::vector<std::pair<std::string, std::vector<std::string>>> files;
    std::istringstream in(str_out);
    std::string line;
    while (std::getline(in, line))
    {
        if (line.rfind("== ", 0) == 0)
            files.push_back({line.substr(3), {}});
        else if (!files.empty())
            files.back().second.push_back(line);
    }
    return files;
}

// Makes the calling thread count as a worker for the scope: results are
// then read without any update.
class ScopedOffMainTask
{
public:
    ScopedOffMainTask() : m_nSaved(RudevUrudev::GetMainTaskThreadID())
    {
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id() + 1);
    }
    ~ScopedOffMainTask() { RudevUrudev::SetMainTaskThreadID(m_nSaved); }
    ScopedOffMainTask(const ScopedOffMainTask&) = delete;
    ScopedOffMainTask& operator=(const ScopedOffMainTask&) = delete;

private:
    uint32_t m_nSaved;
};

// Writes a file's records into a new root.
inline std::unique_ptr<UGroupParaNode> WrittenRoot(const Json& file)
{
    auto root = std::make_unique<UGroupParaNode>("");
    UFrmMeasData data;
    FileFrom(file, data);
    EXPECT_TRUE(UFrmMeasDataVisitorTestAccess::WriteMeasToFrm(root.get(), data));
    return root;
}
} // namespace frm_test

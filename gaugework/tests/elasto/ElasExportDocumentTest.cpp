// The elastography export document as a whole: every fixture exam of
// exams.json written through the store, the query interface and the writer
// equals what make_expected.py works out on its own from the same values
// (compared after canonicalisation: elements in order, attributes by name,
// the order the DOM keeps them in), and every written file is well-formed.

#include "ElasExportFixture.h"
#include "RunProgram.h"

#include <sys/stat.h>

using namespace elas_export_test;

namespace
{
std::string Canonical(const std::string& str_path)
{
    std::string str_out;
    EXPECT_EQ(RunProgram({"xmllint", "--c14n", str_path}, str_out), 0) << str_path;
    // One element a line, so that a difference shows as the lines it is in.
    std::string str_lines;
    for (char c : str_out)
    {
        str_lines += c;
        if (c == '>')
            str_lines += '\n';
    }
    return str_lines;
}

} // namespace

class ElasExportDocumentTest : public ElasExportFixture
{
};

TEST_F(ElasExportDocumentTest, WrittenDocumentsEqualThePythonOracle)
{
    const std::string str_expected = m_folder.File("expected");
    ASSERT_EQ(RunProgram({"python3", std::string(TEST_DATA_DIR) + "/elasexport/make_expected.py",
                          std::string(TEST_DATA_DIR) + "/elasexport/exams.json", str_expected}),
              0);
    const Json exams = ReadExams();
    ASSERT_GE(exams.at("exams").size(), 3u);
    for (const Json& exam : exams.at("exams"))
    {
        const std::string str_name = exam.at("name").get<std::string>();
        SCOPED_TRACE(str_name);
        m_pQuery.reset();
        m_pDb = std::make_unique<UDBMeasManage>(UMeasPatientInfoDataDef());
        m_pQuery = std::make_unique<UDBInterface>(m_pDb.get());
        InstallHost(exam.value("patient", Json::object()));
        StoreExam(exam);
        auto p_template = MakeTemplate(exam.at("template"));
        UMeasEExportXMLWriter writer(p_template.get(), m_pQuery.get(), 2, nullptr);
        const std::string str_written = m_folder.File(str_name + ".xml");
        ASSERT_TRUE(writer.WriteToXML(str_written));
        EXPECT_EQ(RunProgram({"xmllint", "--noout", str_written}), 0);
        const std::string str_oracle = str_expected + "/" + str_name + ".xml";
        EXPECT_EQ(Canonical(str_written), Canonical(str_oracle));
        EXPECT_EQ(writer.HasData(), str_name != "empty");
    }
}

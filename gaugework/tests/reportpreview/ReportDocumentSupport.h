#pragma once

// Writes a document element built by a test into a file of the test's
// folder as the preview does, checks the file with xmllint and hands back
// its canonical form, to be compared with a golden file of
// tests/data/report/document.

#include "RunProgram.h"
#include "UXMLWriter.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace report_document
{
inline std::string TrimEnd(std::string str_text)
{
    while (!str_text.empty() && (str_text.back() == '\n' || str_text.back() == '\r' || str_text.back() == ' '))
        str_text.pop_back();
    return str_text;
}

// Builds "root" with the filler, writes the document to the path and
// answers the canonical text (empty when the file is not well-formed).
inline std::string WriteCanonical(const std::string& str_path,
                                  const std::function<void(UXmlDocument*, UXmlElement*)>& fill)
{
    UXMLWriter writer;
    UXmlDocument* p_doc = writer.CreateDocument();
    UXmlElement* p_root = p_doc->CreateElement("root");
    fill(p_doc, p_root);
    EXPECT_TRUE(p_doc->AppendChild(p_root));
    EXPECT_TRUE(writer.Write(p_doc, str_path.c_str()));
    delete p_doc;
    std::string str_output;
    if (RunProgram({"xmllint", "--noout", "--nonet", str_path}, str_output) != 0)
    {
        ADD_FAILURE() << str_path << " is not well-formed";
        return std::string();
    }
    str_output.clear();
    EXPECT_EQ(RunProgram({"xmllint", "--nonet", "--c14n", str_path}, str_output), 0);
    return TrimEnd(str_output);
}

inline std::string Golden(const std::string& str_name)
{
    std::ifstream in(std::string(TEST_DATA_DIR) + "/report/document/" + str_name, std::ios::binary);
    EXPECT_TRUE(in.good()) << str_name;
    std::ostringstream text;
    text << in.rdbuf();
    return TrimEnd(text.str());
}
} // namespace report_document

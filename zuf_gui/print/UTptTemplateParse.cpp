/*
 * Answers questions about a template folder from its content.xml, and packs or unpacks the folder
 * by running the archiver. The path getters differ only in the element and attribute they hand to
 * Lookup, which also normalises the separators. Unpacking takes two runs of the archiver:
 * CheckEntries reads a listing and stops at the first entry it refuses, and only after it has
 * passed does ExtractTptFile start the extraction. Nothing is kept between calls but the
 * archiver's path.
 */
#include "UTptTemplateParse.h"

#include "UException.h"
#include "UFsObj.h"
#include "UReportProcess.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "UXMLParser.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"
#include "UXmlNodeList.h"

#include <sstream>
#include <utility>

namespace
{
std::string TptIndexFile(const std::string& folder)
{
    return folder + "/content.xml";
}

// A path the archiver cannot take for a switch.
std::string TptOperand(const std::string& path)
{
    // For example, "-a.tpt" becomes "./-a.tpt", which is the same file.
    return !path.empty() && path[0] == '-' ? "./" + path : path;
}

// True for a name that stays inside the folder it is unpacked to: not
// absolute, and no ".." step (either separator counts).
bool TptNameStaysInside(const std::string& name)
{
    if (name.empty() || name[0] == '/' || name[0] == '\\')
        return false;
    size_t start = 0;
    while (start <= name.size())
    {
        const size_t end = name.find_first_of("/\\", start);
        const std::string step = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Whole steps are compared, so "a/../b" is refused while "a..b" passes.
        if (step == "..")
            return false;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return true;
}

void TptRefuse(const std::string& archive, const std::string& why)
{
    USysLog::Instance()->Warn("zuvavir.zuf.gui", UStrLogItem("UTptTemplateParse: archive %s refused: %s",
                                                             archive.c_str(), why.c_str()));
}
} // namespace

UTptTemplateParse::UTptTemplateParse() : m_strArchiver(kDefaultArchiver) {}

UTptTemplateParse::UTptTemplateParse(std::string archiver) : m_strArchiver(std::move(archiver)) {}

std::string UTptTemplateParse::Lookup(const std::string& folder, const char* element, const char* attribute) const
{
    UXMLParser parser;
    UXmlDocument* document = parser.Parse(TptIndexFile(folder).c_str()) ? parser.GetDocument() : nullptr;
    if (document == nullptr)
    {
        UException::Assert("0", "", __FILE__, __LINE__);
        return std::string();
    }
    UXmlElement* root = document->GetRootNode();
    if (root == nullptr || root->GetNodeName() != "tpt")
        return std::string();
    std::string value;
    UXmlNodeList* children = root->GetChildNodes();
    for (uint64_t i = 0; children != nullptr && i < children->GetCount(); ++i)
    {
        UXmlNode* child = children->GetNode(static_cast<int32_t>(i));
        // The first child with the name decides; later ones are not looked at.
        if (child->GetNodeName() == element)
        {
            value = child->GetAttribute(attribute);
            break;
        }
    }
    for (char& c : value)
        if (c == '\\')
            c = '/';
    return value;
}

std::string UTptTemplateParse::GetMainXslPath(std::string folder) const
{
    return Lookup(folder, "path", "MainToFoTemplatePath");
}

std::string UTptTemplateParse::GetMainXslFullPath(std::string folder) const
{
    // With the folder "/t/a" and a stored "\xsl\main.xsl" the result is "/t/a/xsl/main.xsl"; the
    // separator between them comes from the stored path.
    return folder + GetMainXslPath(folder);
}

std::string UTptTemplateParse::GetRTFXslPath(std::string folder) const
{
    return Lookup(folder, "path", "RTFToFoTemplatePath");
}

std::string UTptTemplateParse::GetParaPath(std::string folder) const
{
    return Lookup(folder, "path", "ParaPath");
}

std::string UTptTemplateParse::GetPatientInfoAutoXslPath(std::string folder) const
{
    return Lookup(folder, "path", "PatientInfoAutoXslPath");
}

std::string UTptTemplateParse::GetToFoXslDir(std::string folder) const
{
    return Lookup(folder, "dir", "ToFoXslDirectory");
}

bool UTptTemplateParse::IsIndexFileExist(std::string folder) const
{
    return UFsObj().IsFileExist(TptIndexFile(folder).c_str());
}

bool UTptTemplateParse::CompressTptFile(const std::string& archive, const std::string& folder) const
{
    // No shell expands the asterisk; the archiver matches it itself and stores the names relative
    // to the folder.
    return Run7z({m_strArchiver, "a", TptOperand(archive), TptOperand(folder + "/*"), "-y"});
}

bool UTptTemplateParse::ExtractTptFile(const std::string& archive, const std::string& folder) const
{
    if (!CheckEntries(archive))
        return false;
    // 7-Zip wants the folder joined to its switch. "-y" answers its questions, which nobody else
    // could, the child's input being /dev/null.
    return Run7z({m_strArchiver, "x", TptOperand(archive), "-o" + folder, "-y"});
}

bool UTptTemplateParse::CheckEntries(const std::string& archive) const
{
    std::string listing;
    // "-slt" prints one property per line, the form the loop below depends on.
    if (RunProcess({m_strArchiver, "l", "-slt", TptOperand(archive)}, &listing) != 0)
    {
        TptRefuse(archive, "it cannot be listed");
        return false;
    }
    // The entries follow the line of dashes, as blocks of "Key = value"
    // lines; what comes before it describes the archive itself.
    std::istringstream lines(listing);
    std::string line;
    bool inEntries = false;
    while (std::getline(lines, line))
    {
        // A carriage return left on would hide a final ".." step, since "..\r" does not equal
        // "..".
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!inEntries)
        {
            // Everything up to the dashes is skipped; the archive's own "Path" line stands there
            // and would be refused as an entry if it were absolute.
            inEntries = line.compare(0, 10, "----------") == 0;
            continue;
        }
        if (line.empty())
            continue;
        const size_t equals = line.find(" = ");
        if (equals == std::string::npos)
        {
            // A name with a line end in it would split its block.
            TptRefuse(archive, "an entry cannot be read: " + line);
            return false;
        }
        // The first " = " splits the line, so "Path = a = b.xsl" gives the value "a = b.xsl".
        const std::string key = line.substr(0, equals), value = line.substr(equals + 3);
        if (key == "Path" && !TptNameStaysInside(value))
        {
            TptRefuse(archive, "the entry " + value + " leaves the folder");
            return false;
        }
        // The last word of the attributes is the entry's Unix mode; 'l'
        // marks a link. Archive kinds that store links apart name them.
        const size_t word = value.find_last_of(' ');
        // "A lrwxrwxrwx" yields "lrwxrwxrwx", ten characters, and counts as a link; a value
        // without a space is taken whole.
        const std::string mode = value.substr(word == std::string::npos ? 0 : word + 1);
        // A link key with an empty value marks no link, so the value decides.
        if ((key == "Attributes" && mode.size() == 10 && mode[0] == 'l') ||
            ((key == "Symbolic Link" || key == "Hard Link" || key == "Link") && !value.empty()))
        {
            TptRefuse(archive, "it holds a link");
            return false;
        }
    }
    // Without the line of dashes no entry was looked at, so the archive fails although the
    // archiver exited with 0.
    if (!inEntries)
        TptRefuse(archive, "it lists no entries");
    return inEntries;
}

bool UTptTemplateParse::Run7z(const std::vector<std::string>& args) const
{
    // Exit status 1, which 7-Zip uses for warnings, counts as failure too.
    return RunProcess(args, nullptr) == 0;
}

int UTptTemplateParse::RunProcess(const std::vector<std::string>& args, std::string* output) const
{
    return UReportProcess::Run(args, output);
}

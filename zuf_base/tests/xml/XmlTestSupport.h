#pragma once

// Helpers of the XML tests: temporary folders, files, a dump of a document
// tree made through the wrappers, and the xmllint peer.

#include "UXmlDocument.h"
#include "UXmlElement.h"
#include "UXmlNameNodeMap.h"
#include "UXmlNode.h"
#include "UXmlNodeList.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace xmltest
{
// A folder of its own under the build tree, removed at the end.
class TempDir
{
public:
    TempDir()
    {
        std::string templ = std::string(TEST_BINARY_DIR) + "/xmltest.XXXXXX";
        std::vector<char> buf(templ.begin(), templ.end());
        buf.push_back('\0');
        char* made = ::mkdtemp(buf.data());
        m_Path = made != nullptr ? made : "";
    }
    ~TempDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_Path, ec);
    }
    const std::string& Path() const { return m_Path; }
    std::string File(const std::string& name) const { return m_Path + "/" + name; }

private:
    std::string m_Path;
};

inline void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs a program with an argument vector; its exit code (-1 when it could
// not run). Its standard output goes to stdoutFile when given.
inline int Run(const std::vector<std::string>& args, const std::string& stdoutFile = "")
{
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!stdoutFile.empty())
        posix_spawn_file_actions_addopen(&actions, 1, stdoutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) < 0 || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// xmllint's verdict on a file: 0 when it is well-formed.
inline int XmlLint(const std::string& path)
{
    return Run({"xmllint", "--noout", "--nonet", path});
}

// xmllint's canonical form of a file (comments kept), empty when it failed.
inline std::string Canonical(const std::string& path)
{
    const std::string out = path + ".c14n";
    if (Run({"xmllint", "--nonet", "--c14n", path}, out) != 0)
        return std::string();
    return ReadFile(out);
}

// The tree below a node as text: names, attribute pairs in name order,
// values of non-elements, children in order.
inline void Dump(UXmlNode* node, std::string& out, int depth)
{
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += node->GetNodeName();
    const std::string name = node->GetNodeName();
    if (!name.empty() && name[0] == '#')
    {
        out += "=[" + node->GetNodeValue() + "]\n";
        return;
    }
    UXmlNameNodeMap* attrs = node->GetAttributes();
    std::vector<std::string> pairs;
    for (uint64_t i = 0; i < attrs->GetLength(); ++i)
    {
        UXmlNode* a = attrs->Item(i);
        pairs.push_back(a->GetNodeName() + "=\"" + a->GetNodeValue() + "\"");
    }
    std::sort(pairs.begin(), pairs.end());
    for (const auto& p : pairs)
        out += " " + p;
    out += "\n";
    UXmlNodeList* children = node->GetChildNodes();
    for (uint64_t i = 0; i < children->GetCount(); ++i)
        Dump(children->GetNode(static_cast<int32_t>(i)), out, depth + 1);
}

inline std::string Dump(UXmlDocument* document)
{
    std::string out;
    if (document != nullptr && document->GetRootNode() != nullptr)
        Dump(document->GetRootNode(), out, 0);
    return out;
}
} // namespace xmltest

// A stand-in for the outside report designer, for the report tab's tests.
// It is started with the parameter file as its one argument, like the real
// designer. What it does is given by options: the words after the
// parameter file, else the lines of the file "<program>.args" beside it:
//   record=<file>    copies the parameter file there, and writes
//                    "<file>.argv" with one argument per line;
//   template=<file>  writes that file as the template file the parameter
//                    file names (<ReportTemplate>/MeasReport/MeasReport_nls.xml),
//                    with "@ID@" replaced by the "Id" parameter;
//   hold=<file>      waits until that file exists before it goes on.
// It exits with 0, or 2 when an option could not be carried out.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>


namespace
{
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool WriteFile(const std::string& path, const std::string& text)
{
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

std::string Unescape(const std::string& text)
{
    static const std::pair<const char*, char> kEntities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string out;
    for (size_t i = 0; i < text.size();)
    {
        bool replaced = false;
        for (const auto& [entity, c] : kEntities)
        {
            const std::string e = entity;
            if (text.compare(i, e.size(), e) == 0)
            {
                out += c;
                i += e.size();
                replaced = true;
                break;
            }
        }
        if (!replaced)
            out += text[i++];
    }
    return out;
}

// The value of the parameter element <para name="value"/>; empty when
// there is none.
std::string Param(const std::string& xml, const std::string& name)
{
    for (const char quote : {'"', '\''})
    {
        const std::string key = "<para " + name + "=" + quote;
        const size_t start = xml.find(key);
        if (start == std::string::npos)
            continue;
        const size_t from = start + key.size();
        const size_t end = xml.find(quote, from);
        if (end != std::string::npos)
            return Unescape(xml.substr(from, end - from));
    }
    return {};
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    const std::string param_file = argv[1];
    std::vector<std::string> options(argv + 2, argv + argc);
    if (argc == 2)
    {
        std::ifstream in(std::string(argv[0]) + ".args");
        for (std::string line; std::getline(in, line);)
            if (!line.empty())
                options.push_back(line);
    }
    const std::string params = ReadFile(param_file);
    int rc = 0;
    // Held first: what the options write is there only once it is let go.
    for (const std::string& option : options)
        if (option.rfind("hold=", 0) == 0)
            while (!std::filesystem::exists(option.substr(5)))
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
    for (const std::string& option : options)
    {
        if (option.rfind("record=", 0) == 0)
        {
            const std::string target = option.substr(7);
            std::string list;
            for (int i = 0; i < argc; ++i)
                list += std::string(argv[i]) + "\n";
            if (!WriteFile(target, params) || !WriteFile(target + ".argv", list))
                rc = 2;
        }
        else if (option.rfind("template=", 0) == 0)
        {
            std::string text = ReadFile(option.substr(9));
            const std::string id = Param(params, "Id");
            for (size_t at = text.find("@ID@"); at != std::string::npos; at = text.find("@ID@", at + id.size()))
                text.replace(at, 4, id);
            const std::string folder = Param(params, "ReportTemplate");
            if (folder.empty() || !WriteFile(folder + "/MeasReport/MeasReport_nls.xml", text))
                rc = 2;
        }
    }
    return rc;
}

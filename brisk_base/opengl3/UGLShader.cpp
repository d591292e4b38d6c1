/*
 * Compiles a vertex and a fragment shader, links them into one program and keeps its id for the
 * later calls that use it, set its uniforms or delete it. Source text comes from two files or
 * straight from the caller, and both ways meet in CreateShader. The OpenGL calls go through the
 * table UGLInitializer loads, so that must have run, and the caller's own context must be current.
 * Compile and link errors are printed to standard output and not returned.
 */
#include "UGLShader.h"

#include "UException.h"
#include "UGLFunctions.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace
{
// Includes the terminating zero, so a longer log is cut to 1023 characters.
constexpr GLsizei kInfoLogSize = 1024;

// Reports a missing table through the assertion and can still answer null, which is why the
// callers test the result.
const UGLFunctions* Functions()
{
    const UGLFunctions* gl = UGLLoadedFunctions();
    ZUF_ASSERT_MSG(gl != nullptr, "UGLShader: UGLInitializer::Instance() found no OpenGL functions");
    return gl;
}

// Copies through the stream buffer, so reaching the end does not set failbit on the file, which
// would throw under the exception mask set by LoadShaderFromFile.
std::string ReadWhole(std::ifstream& file)
{
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}
} // namespace

void UGLShader::LoadShaderFromFile(const char* vertexPath, const char* fragmentPath)
{
    std::string vertexCode;
    std::string fragmentCode;
    std::ifstream vertexFile;
    std::ifstream fragmentFile;
    vertexFile.exceptions(std::ifstream::failbit | std::ifstream::badbit);
    fragmentFile.exceptions(std::ifstream::failbit | std::ifstream::badbit);
    try
    {
        // Thrown as the same type a failed open gives, so a null name takes the same path as a
        // missing file.
        if (vertexPath == nullptr || fragmentPath == nullptr)
            throw std::ios_base::failure("no shader file name");
        vertexFile.open(vertexPath);
        fragmentFile.open(fragmentPath);
        std::string vertex = ReadWhole(vertexFile);
        std::string fragment = ReadWhole(fragmentFile);
        vertexFile.close();
        fragmentFile.close();
        // Taken only once both files were read.
        vertexCode = std::move(vertex);
        fragmentCode = std::move(fragment);
    }
    catch (const std::ios_base::failure& e)
    {
        std::cout << "ERROR::SHADER::FILE_NOT_SUCCESFULLY_READ\n"
                  << "Error String : " << e.what() << std::endl;
    }
    // Also runs after a read error, with both sources empty. If the vertex file opens but the
    // fragment file does not, neither text is used.
    CreateShader(vertexCode.c_str(), fragmentCode.c_str());
}

void UGLShader::CreateShader(const char* vertexCode, const char* fragmentCode)
{
    const UGLFunctions* gl = Functions();
    if (gl == nullptr)
        return;
    const GLchar* vertexSource = vertexCode != nullptr ? vertexCode : "";
    const GLchar* fragmentSource = fragmentCode != nullptr ? fragmentCode : "";

    const GLuint vertex = gl->CreateShader(GL_VERTEX_SHADER);
    // With null for the lengths, OpenGL reads the source up to its terminating zero.
    gl->ShaderSource(vertex, 1, &vertexSource, nullptr);
    gl->CompileShader(vertex);
    checkCompileErrors(vertex, "VERTEX");

    const GLuint fragment = gl->CreateShader(GL_FRAGMENT_SHADER);
    gl->ShaderSource(fragment, 1, &fragmentSource, nullptr);
    gl->CompileShader(fragment);
    checkCompileErrors(fragment, "FRAGMENT");

    m_nProgram = gl->CreateProgram();
    gl->AttachShader(m_nProgram, vertex);
    gl->AttachShader(m_nProgram, fragment);
    gl->LinkProgram(m_nProgram);
    checkCompileErrors(m_nProgram, "PROGRAM");

    // Deleting an attached shader just marks it; OpenGL frees it when the program goes, so no
    // shader ids need keeping.
    gl->DeleteShader(vertex);
    gl->DeleteShader(fragment);
}

void UGLShader::use()
{
    if (const UGLFunctions* gl = Functions())
        gl->UseProgram(m_nProgram);
}

// The location is looked up in m_nProgram, but glUniform writes to the program in use, so call
// use() first. An unknown name gives location -1, which OpenGL ignores silently. The same holds
// for the other setters.
void UGLShader::setBool(const std::string& name, bool value) const
{
    if (const UGLFunctions* gl = Functions())
        gl->Uniform1i(gl->GetUniformLocation(m_nProgram, name.c_str()), value ? 1 : 0);
}

void UGLShader::setInt(const std::string& name, int value) const
{
    if (const UGLFunctions* gl = Functions())
        gl->Uniform1i(gl->GetUniformLocation(m_nProgram, name.c_str()), value);
}

void UGLShader::setFloat(const std::string& name, float value) const
{
    if (const UGLFunctions* gl = Functions())
        gl->Uniform1f(gl->GetUniformLocation(m_nProgram, name.c_str()), value);
}

void UGLShader::setMat4f(const std::string& name, const float (&matrix)[4][4]) const
{
    // GL_TRUE has OpenGL read the array row by row: matrix[0][3], the fourth float in memory,
    // becomes row 0, column 3. With GL_FALSE it would land in row 3, column 0.
    if (const UGLFunctions* gl = Functions())
        gl->UniformMatrix4fv(gl->GetUniformLocation(m_nProgram, name.c_str()), 1, GL_TRUE, &matrix[0][0]);
}

void UGLShader::DeleteProgram()
{
    // Makes a repeated call harmless, and keeps an object without a program from raising the
    // assertion in Functions().
    if (m_nProgram == NO_PROGRAM)
        return;
    if (const UGLFunctions* gl = Functions())
        gl->DeleteProgram(m_nProgram);
    m_nProgram = NO_PROGRAM;
}

void UGLShader::CheckProgramErrors()
{
    checkCompileErrors(m_nProgram, "PROGRAM");
}

// The exact text "PROGRAM" selects the link status; any other type is treated as a shader and
// merely labels the message.
void UGLShader::checkCompileErrors(uint32_t id, const std::string& type)
{
    const UGLFunctions* gl = Functions();
    if (gl == nullptr)
        return;
    // Starting from 0 and an empty log means that a query which writes nothing, as for an invalid
    // id, is reported as a failure with no log text.
    GLint success = 0;
    GLchar infoLog[kInfoLogSize] = {};
    if (type != "PROGRAM")
    {
        gl->GetShaderiv(id, GL_COMPILE_STATUS, &success);
        if (!success)
        {
            gl->GetShaderInfoLog(id, kInfoLogSize, nullptr, infoLog);
            std::cout << "ERROR::SHADER_COMPILATION_ERROR of type: " << type << "\n"
                      << infoLog << "\n -- --------------------------------------------------- -- " << std::endl;
        }
    }
    else
    {
        gl->GetProgramiv(id, GL_LINK_STATUS, &success);
        if (!success)
        {
            gl->GetProgramInfoLog(id, kInfoLogSize, nullptr, infoLog);
            std::cout << "ERROR::PROGRAM_LINKING_ERROR of type: " << type << "\n"
                      << infoLog << "\n -- --------------------------------------------------- -- " << std::endl;
        }
    }
}

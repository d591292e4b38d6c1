#pragma once

#include "BriskBaseExport.h"

#include <cstdint>
#include <string>

// A shader program made of a vertex and a fragment shader, from two files or
// two texts. Compile and link errors are written to the standard output,
// never raised: the program is built to the end and kept even when it
// failed. Every operation needs UGLInitializer::Instance() to have run and a
// current OpenGL 3 context of the caller's own; without the former it is
// reported and does nothing.
//
// Copies name the same program, and nothing deletes it but DeleteProgram.
class BRISK_BASE_EXPORT UGLShader
{
public:
    static constexpr uint32_t NO_PROGRAM = 0xFFFFFFFFu;

    UGLShader() = default;
    UGLShader(const UGLShader& other) = default;
    UGLShader& operator=(const UGLShader& other) = default;
    ~UGLShader() = default;

    // Reads both files, then builds the program from their texts. A file
    // that cannot be read is reported and both texts stay empty.
    void LoadShaderFromFile(const char* vertexPath, const char* fragmentPath);
    void CreateShader(const char* vertexCode, const char* fragmentCode);

    void use();
    // The uniform of that name in this program; a bool is set as 0 or 1.
    void setBool(const std::string& name, bool value) const;
    void setInt(const std::string& name, int value) const;
    void setFloat(const std::string& name, float value) const;
    // Rows of four floats; the matrix is given to OpenGL transposed, as its
    // columns are what it stores.
    void setMat4f(const std::string& name, const float (&matrix)[4][4]) const;

    // Deletes the program once; afterwards there is none.
    void DeleteProgram();
    // Writes the link errors of the program, if any.
    void CheckProgramErrors();

    uint32_t Program() const { return m_nProgram; }

private:
    void checkCompileErrors(uint32_t id, const std::string& type);

    uint32_t m_nProgram = NO_PROGRAM;
};

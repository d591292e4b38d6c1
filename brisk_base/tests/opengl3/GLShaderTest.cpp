/*
 * Builds, loads, uses and deletes shader programs in a real OpenGL 3.3 context and compares what
 * the wrapper prints and stores with what OpenGL itself reports. The fixture has UGLInitializer
 * load the entry points, then gives each test its own context with a small colour target that can
 * be read back. Expected error logs come from a second compile and link by the helpers here. The
 * two loader tests need a process where nothing has been loaded yet, so they avoid the fixture and
 * run their bodies in a child.
 */
#include "UGLInitializer.h"
#include "UGLShader.h"

#include "CaptureLogOutput.h"
#include "FileTestSupport.h"
#include "FirstUseRace.h"

#include <gtest/gtest.h>

#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <array>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace
{
// llvmpipe renders on the calling thread: its worker threads, still running
// at exit, make the leak checker's stop of all threads crash now and then.
// Set for the whole program (and its child processes) before Mesa starts.
const int kMesaWithoutWorkerThreads = ::setenv("LP_NUM_THREADS", "0", 1);

// The separator that the wrapper is expected to print after each info log, for compile and link
// errors alike.
const char* const kTail = "\n -- --------------------------------------------------- -- \n";

// The corners are picked by gl_VertexID, so a draw of six vertices needs no vertex buffer.
const char* const kVertex = R"(#version 330 core
uniform mat4 transform;
void main()
{
    // A quad over the left half of the view, as two triangles.
    const vec2 corners[6] = vec2[](vec2(-1.0, -1.0), vec2(0.0, -1.0), vec2(0.0, 1.0),
                                   vec2(-1.0, -1.0), vec2(0.0, 1.0), vec2(-1.0, 1.0));
    gl_Position = transform * vec4(corners[gl_VertexID], 0.0, 1.0);
}
)";

// Each uniform drives one colour channel. Dividing green by 255 makes the integer come back as the
// same byte: 200 in, 200 out.
const char* const kFragment = R"(#version 330 core
uniform float red;
uniform int green;
uniform bool blueOn;
out vec4 colour;
void main()
{
    colour = vec4(red, float(green) / 255.0, blueOn ? 1.0 : 0.0, 1.0);
}
)";

// The vertex source uses an undeclared name; the fragment source assigns a vec3 to a vec4 and
// lacks a semicolon. Each one breaks a single stage, so the other can be paired with a good
// shader.
const char* const kBrokenVertex = "#version 330 core\nvoid main() { gl_Position = undefinedThing; }\n";
const char* const kBrokenFragment = "#version 330 core\nout vec4 c;\nvoid main() { c = vec3(1.0) }\n";

// A context of the test's own (the shader programs need one), made with
// EGL and OpenGL linked directly: on Mesa's surfaceless platform, drawing
// into a 4x4 framebuffer object.
class OwnContext
{
public:
    OwnContext()
    {
        // The platform call is an EGL extension, so its address is looked up at run time.
        auto getDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        m_Display = getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EXPECT_TRUE(eglInitialize(m_Display, nullptr, nullptr));
        // Must come before eglCreateContext(), because EGL otherwise creates contexts for OpenGL
        // ES.
        eglBindAPI(EGL_OPENGL_API);
        const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                            EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                            EGL_NONE};
        m_Context = eglCreateContext(m_Display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttributes);
        EXPECT_NE(m_Context, EGL_NO_CONTEXT);
        // The context is made current without surfaces and so has no default framebuffer to draw
        // to; the framebuffer object below takes its place.
        EXPECT_TRUE(eglMakeCurrent(m_Display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_Context));

        glGenFramebuffers(1, &m_nFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_nFramebuffer);
        glGenRenderbuffers(1, &m_nColour);
        glBindRenderbuffer(GL_RENDERBUFFER, m_nColour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kSize, kSize);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_nColour);
        EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        glViewport(0, 0, kSize, kSize);
        // A core profile refuses to draw without a bound vertex array object, even when the shader
        // reads no attributes.
        glGenVertexArrays(1, &m_nVertexArray);
        glBindVertexArray(m_nVertexArray);
    }
    ~OwnContext()
    {
        // The OpenGL objects go first, while their context is still current; only then is it
        // released and destroyed.
        glDeleteVertexArrays(1, &m_nVertexArray);
        glDeleteRenderbuffers(1, &m_nColour);
        glDeleteFramebuffers(1, &m_nFramebuffer);
        eglMakeCurrent(m_Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(m_Display, m_Context);
    }
    // A copy would delete the same context and object names a second time.
    OwnContext(const OwnContext&) = delete;
    OwnContext& operator=(const OwnContext&) = delete;

    // Row by row from the bottom, RGBA bytes.
    std::vector<std::array<uint8_t, 4>> Pixels()
    {
        // Pixel (x, y) sits at y * kSize + x. A row is 4 * 4 = 16 bytes, which fits OpenGL's
        // default row alignment of 4, so the rows follow one another without padding.
        std::vector<std::array<uint8_t, 4>> pixels(kSize * kSize);
        glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    static constexpr int kSize = 4;

private:
    EGLDisplay m_Display = EGL_NO_DISPLAY;
    EGLContext m_Context = EGL_NO_CONTEXT;
    GLuint m_nFramebuffer = 0;
    GLuint m_nColour = 0;
    GLuint m_nVertexArray = 0;
};

// The info logs OpenGL itself gives for the sources, by the test's own
// compile and link.
std::string CompileLog(GLenum kind, const char* source)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    // Zeroed, so that a shader without a log gives an empty string; a longer log is cut at 1023
    // characters.
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
    glDeleteShader(shader);
    return log;
}

std::string LinkLog(const char* vertexSource, const char* fragmentSource)
{
    // Compile results are not checked here: a broken shader is attached and linked all the same,
    // which yields the very link log that the wrapper is expected to print for such a pair.
    const GLuint vertex = glCreateShader(GL_VERTEX_SHADER);
    glShaderSource(vertex, 1, &vertexSource, nullptr);
    glCompileShader(vertex);
    const GLuint fragment = glCreateShader(GL_FRAGMENT_SHADER);
    glShaderSource(fragment, 1, &fragmentSource, nullptr);
    glCompileShader(fragment);
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof(log), nullptr, log);
    // Deleting the program detaches both shaders, so the deletes that follow free them at once.
    glDeleteProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return log;
}

std::string Build(UGLShader& shader, const char* vertex, const char* fragment)
{
    // Only the output of CreateShader() is captured. Captures of stdout cannot be nested, so
    // callers must have ended their own before calling this.
    testing::internal::CaptureStdout();
    shader.CreateShader(vertex, fragment);
    return testing::internal::GetCapturedStdout();
}

GLint LinkStatus(GLuint program)
{
    // Starting at -1 keeps a failed query apart from GL_FALSE, which is 0.
    GLint linked = -1;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    return linked;
}

// The entry points are loaded once, before any test makes its context
// current (loading leaves none current).
class GLShaderTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_NE(UGLInitializer::Instance(), nullptr); }
    // Built anew for each test and current while its body runs, so programs and pending OpenGL
    // errors do not carry over.
    OwnContext m_Context;
};

// Runs body in a fresh process, where the first Instance() has not run yet;
// it answers what failed, or nothing.
void RunInFreshProcess(const std::function<std::string()>& body)
{
    const std::string style = GTEST_FLAG_GET(death_test_style);
    // In this style the child starts the test binary again and runs the one test from its
    // beginning, so code ahead of this call runs there too and must not touch UGLInitializer. The
    // former style is restored afterwards for other tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const std::string failed = body();
            std::fputs(failed.c_str(), stderr);
            std::fflush(stderr);
            std::_Exit(failed.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}
} // namespace

TEST_F(GLShaderTest, GoodShadersBuildSilently)
{
    UGLShader shader;
    EXPECT_EQ(shader.Program(), UGLShader::NO_PROGRAM);
    EXPECT_EQ(Build(shader, kVertex, kFragment), "");
    EXPECT_TRUE(glIsProgram(shader.Program()));
    EXPECT_EQ(LinkStatus(shader.Program()), GL_TRUE);
    testing::internal::CaptureStdout();
    shader.CheckProgramErrors();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // Letting a UGLShader go out of scope does not delete its program, so each test does so itself
    // while the context is still current.
    shader.DeleteProgram();
}

// A shader that does not compile is reported, and the program is still
// linked (and fails, reported in turn) and kept.
TEST_F(GLShaderTest, BrokenShadersAreReportedAndTheProgramIsKept)
{
    struct Case
    {
        const char* type;
        const char* vertex;
        const char* fragment;
        GLenum broken;
        const char* brokenSource;
    };
    const Case cases[] = {
        {"VERTEX", kBrokenVertex, kFragment, GL_VERTEX_SHADER, kBrokenVertex},
        {"FRAGMENT", kVertex, kBrokenFragment, GL_FRAGMENT_SHADER, kBrokenFragment},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        // Taking the expected text from the driver at run time keeps the test independent of how a
        // given driver words its errors.
        const std::string compileLog = CompileLog(c.broken, c.brokenSource);
        const std::string linkLog = LinkLog(c.vertex, c.fragment);
        ASSERT_FALSE(compileLog.empty());
        ASSERT_FALSE(linkLog.empty());
        UGLShader shader;
        const std::string printed = Build(shader, c.vertex, c.fragment);
        // The order matters: first the compile error of the broken stage, then the link error that
        // follows from it. The good stage prints nothing.
        EXPECT_EQ(printed, std::string("ERROR::SHADER_COMPILATION_ERROR of type: ") + c.type + "\n" + compileLog +
                               kTail + "ERROR::PROGRAM_LINKING_ERROR of type: PROGRAM\n" + linkLog + kTail);
        ASSERT_NE(shader.Program(), UGLShader::NO_PROGRAM);
        EXPECT_TRUE(glIsProgram(shader.Program()));
        EXPECT_EQ(LinkStatus(shader.Program()), GL_FALSE);

        // Checking again reports the link failure alone; the compile error is not repeated.
        testing::internal::CaptureStdout();
        shader.CheckProgramErrors();
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "ERROR::PROGRAM_LINKING_ERROR of type: PROGRAM\n" + linkLog + kTail);
        shader.DeleteProgram();
    }
}

TEST_F(GLShaderTest, UniformsAreSetOnTheProgram)
{
    UGLShader shader;
    ASSERT_EQ(Build(shader, kVertex, kFragment), "");
    shader.use();
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(static_cast<GLuint>(current), shader.Program());

    // Sixteen different values, so that a transposed or shifted matrix cannot pass unnoticed.
    const float rows[4][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
    shader.setFloat("red", 0.25f);
    shader.setInt("green", 77);
    shader.setBool("blueOn", true);
    shader.setMat4f("transform", rows);
    const GLuint program = shader.Program();
    GLfloat red = 0;
    glGetUniformfv(program, glGetUniformLocation(program, "red"), &red);
    EXPECT_EQ(red, 0.25f);
    GLint green = 0;
    glGetUniformiv(program, glGetUniformLocation(program, "green"), &green);
    EXPECT_EQ(green, 77);
    GLint blue = 0;
    glGetUniformiv(program, glGetUniformLocation(program, "blueOn"), &blue);
    EXPECT_EQ(blue, 1);
    // Uniforms start at zero after linking, so true is tested first; going back to false then
    // proves that false is written as well.
    shader.setBool("blueOn", false);
    glGetUniformiv(program, glGetUniformLocation(program, "blueOn"), &blue);
    EXPECT_EQ(blue, 0);

    // OpenGL keeps columns: the rows given come back as its columns.
    GLfloat stored[16] = {};
    glGetUniformfv(program, glGetUniformLocation(program, "transform"), stored);
    // The value in row 0, column 3, which is 4, comes back at index 12. A caller can therefore
    // write matrices row by row, with a translation in the last column.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(stored[column * 4 + row], rows[row][column]) << row << "," << column;
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    shader.DeleteProgram();
}

// The quad over the left half, moved right by a quarter of the view through
// the matrix's last column, covers the two middle columns of pixels.
TEST_F(GLShaderTest, DrawsWithTheUniformsItWasGiven)
{
    UGLShader shader;
    ASSERT_EQ(Build(shader, kVertex, kFragment), "");
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    shader.use();
    // In clip space the view is 2 wide, so 0.5 is a quarter of it. The quad moves from -1..0 to
    // -0.5..0.5, and as each of the four pixel columns is 0.5 wide, it covers columns 1 and 2.
    const float moveRight[4][4] = {{1, 0, 0, 0.5f}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    shader.setMat4f("transform", moveRight);
    shader.setFloat("red", 0.2f);
    shader.setInt("green", 200);
    shader.setBool("blueOn", true);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    const auto pixels = m_Context.Pixels();
    for (int y = 0; y < OwnContext::kSize; ++y)
        for (int x = 0; x < OwnContext::kSize; ++x)
        {
            const auto& p = pixels[y * OwnContext::kSize + x];
            const bool covered = x == 1 || x == 2;
            const std::array<uint8_t, 4> expected =
                covered ? std::array<uint8_t, 4>{51, 200, 255, 255} : std::array<uint8_t, 4>{0, 0, 0, 0};
            EXPECT_EQ(p, expected) << x << "," << y;
        }
    shader.DeleteProgram();
}

TEST_F(GLShaderTest, ProgramsFromFiles)
{
    ScopedTempDir dir;
    WriteWholeFile(dir / "quad.vert", kVertex);
    WriteWholeFile(dir / "quad.frag", kFragment);
    UGLShader shader;
    testing::internal::CaptureStdout();
    shader.LoadShaderFromFile((dir / "quad.vert").c_str(), (dir / "quad.frag").c_str());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(LinkStatus(shader.Program()), GL_TRUE);
    shader.DeleteProgram();

    // The description of a failed open, as the stream library gives it.
    std::string openError;
    // The test provokes the same failure itself, since the wording of what() differs between
    // standard libraries.
    try
    {
        std::ifstream missing;
        missing.exceptions(std::ifstream::failbit | std::ifstream::badbit);
        missing.open(dir / "missing.vert");
    }
    catch (const std::ios_base::failure& e)
    {
        openError = e.what();
    }
    ASSERT_FALSE(openError.empty());
    struct Case
    {
        std::string vertex, fragment;
    };
    // Either file may be the missing one; both cases must print the same message and still leave a
    // program that fails to link.
    const Case cases[] = {{dir / "missing.vert", dir / "quad.frag"}, {dir / "quad.vert", dir / "missing.frag"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.vertex + " " + c.fragment);
        UGLShader fromMissing;
        testing::internal::CaptureStdout();
        fromMissing.LoadShaderFromFile(c.vertex.c_str(), c.fragment.c_str());
        const std::string printed = testing::internal::GetCapturedStdout();
        const std::string fileMessage =
            "ERROR::SHADER::FILE_NOT_SUCCESFULLY_READ\nError String : " + openError + "\n";
        // Then both texts are empty, and what OpenGL makes of that follows.
        EXPECT_EQ(printed.substr(0, fileMessage.size()), fileMessage);
        EXPECT_NE(printed.find("ERROR::PROGRAM_LINKING_ERROR of type: PROGRAM\n"), std::string::npos) << printed;
        EXPECT_EQ(LinkStatus(fromMissing.Program()), GL_FALSE);
        fromMissing.DeleteProgram();
    }
}

// Deleting twice deletes once: a second glDeleteProgram of the emptied name
// would raise an OpenGL error.
TEST_F(GLShaderTest, DeleteProgramOnceAndCopiesShareTheName)
{
    UGLShader shader;
    ASSERT_EQ(Build(shader, kVertex, kFragment), "");
    const GLuint program = shader.Program();
    {
        // Copies hold the same program name without owning it. When this block ends they go away,
        // and the program must still exist.
        UGLShader copy(shader);
        EXPECT_EQ(copy.Program(), program);
        UGLShader assigned;
        assigned = shader;
        EXPECT_EQ(assigned.Program(), program);
    }
    EXPECT_TRUE(glIsProgram(program)); // the copies deleted nothing

    // glGetError() hands out one recorded error at a time, so the loop drains them all; whatever
    // is found later then comes from the deletions below.
    while (glGetError() != GL_NO_ERROR)
    {
    }
    shader.DeleteProgram();
    // Deletion takes effect at once because the test never called use(); OpenGL merely marks a
    // program that is still current.
    EXPECT_FALSE(glIsProgram(program));
    EXPECT_EQ(shader.Program(), UGLShader::NO_PROGRAM);
    shader.DeleteProgram();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // A shader that was never built holds NO_PROGRAM, and deleting it must be just as harmless as
    // deleting twice.
    UGLShader never;
    never.DeleteProgram();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(GLInitializerTest, FirstUseFromManyThreadsMakesOneInstanceAndLeavesNoContext)
{
    RunInFreshProcess([] {
        // Failures are gathered as text because an EXPECT that fails in the child would not fail
        // the parent; only the exit code and stderr reach it.
        std::string failed;
        ScopedCaptureLog log;
        // The helper answers nullptr when the threads did not all get the same pointer.
        UGLInitializer* instance = FirstUseFromManyThreads(&UGLInitializer::Instance);
        if (instance == nullptr)
            failed += "threads got different instances\n";
        if (log.AssertCount() != 0)
            failed += "loading was reported\n";
        // EGL keeps the current context per thread, so this looks at the thread that runs the
        // body.
        if (eglGetCurrentContext() != EGL_NO_CONTEXT)
            failed += "a context was left current\n";
        return failed;
    });
}

TEST(GLInitializerTest, WithoutEGLTheLoaderFailsIsReportedAndTheInstanceStays)
{
    RunInFreshProcess([] {
        std::string failed;
        // Has to be set before the first Instance() call, which does the loading; afterwards the
        // name would come too late.
        UGLInitializer::SetEglLibraryForTesting("libEGL_not_here.so.1");
        ScopedCaptureLog log;
        // A failed load still gives an instance, so callers get a usable pointer and the failure
        // shows up only in the log.
        if (UGLInitializer::Instance() == nullptr)
            failed += "no instance\n";
        if (log.AssertCount("ret == 0") != 1)
            failed += "\"ret == 0\" not reported once\n";
        // Shader calls then have no functions: reported, nothing done.
        UGLShader shader;
        testing::internal::CaptureStdout();
        shader.CreateShader(kVertex, kFragment);
        const std::string printed = testing::internal::GetCapturedStdout();
        if (!printed.empty() || shader.Program() != UGLShader::NO_PROGRAM)
            failed += "a shader was built without functions\n";
        // At least one report is asked for, not an exact number, since that depends on how many
        // OpenGL calls CreateShader() tries.
        if (log.AssertCount("gl != nullptr") < 1)
            failed += "shader call without functions not reported\n";
        UGLInitializer::SetEglLibraryForTesting(nullptr);
        return failed;
    });
}

"""Which files of a target can share a batch, read from made-up files."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "unity-names.py")


def run(*args):
    return subprocess.run([sys.executable, SCRIPT, *args], capture_output=True, text=True, check=False)


class LibraryFixture(unittest.TestCase):
    """A made-up library: its files, its headers and the script's lists."""

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.src = os.path.join(self.tmp.name, "src")
        self.lists = os.path.join(self.tmp.name, "unity")
        os.makedirs(self.src)
        os.makedirs(self.lists)
        self.edits = 0

    def tearDown(self):
        self.tmp.cleanup()

    def write(self, name, text):
        path = os.path.join(self.src, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        # Every write gets a time of its own, however fast the edits come.
        self.edits += 1
        stamp = 1_700_000_000_000_000_000 + self.edits * 1_000_000_000
        os.utime(path, ns=(stamp, stamp))
        return path

    def library(self, sources, headers=None, target="lib"):
        paths = [self.write(name, text) for name, text in sources.items()]
        header_paths = [self.write(name, text) for name, text in (headers or {}).items()]
        with open(os.path.join(self.lists, target + ".sources"), "w", encoding="utf-8") as f:
            f.write("".join(p + "\n" for p in paths))
        with open(os.path.join(self.lists, target + ".headers"), "w", encoding="utf-8") as f:
            f.write("".join(p + "\n" for p in header_paths))

    def decide(self, target="lib"):
        done = run("--library", self.lists, target)
        self.assertEqual(done.returncode, 0, done.stderr)
        return self.alone(target)

    def alone(self, target="lib"):
        """{file name: reasons} of the files the list keeps alone."""
        with open(os.path.join(self.lists, target + ".alone"), encoding="utf-8") as f:
            lines = [line.rstrip("\n").split("\t") for line in f if line.strip()]
        return {os.path.basename(path): reasons for path, reasons in lines}

    def check(self, target="lib"):
        stamp = os.path.join(self.lists, target + ".names")
        if os.path.exists(stamp):
            os.unlink(stamp)
        done = run("--library-check", stamp, self.lists, target)
        return done, os.path.exists(stamp)


class LibraryRulesTest(LibraryFixture):
    def test_files_kept_alone(self):
        cases = [  # what, sources, headers, files kept alone, a word of the reason
            ("the same helper in two anonymous namespaces",
             {"a.cpp": "namespace {\nint Clamp(int v) { return v; }\n}\n",
              "b.cpp": "namespace {\ndouble Clamp(double v) { return v; }\n}\n",
              "c.cpp": "namespace {\nint Other() { return 1; }\n}\n"},
             {}, {"a.cpp", "b.cpp"}, "Clamp"),
            ("a static and a constant of one name",
             {"a.cpp": "static int kLimit = 3;\n", "b.cpp": "constexpr int kLimit = 4;\n"},
             {}, {"a.cpp", "b.cpp"}, "kLimit"),
            ("one name in two namespaces",
             {"a.cpp": "namespace x {\nnamespace {\nint Pick() { return 1; }\n}\n}\n",
              "b.cpp": "namespace y {\nint Pick() { return 2; }\n}\n"},
             {}, {"a.cpp", "b.cpp"}, "Pick"),
            ("types of one name",
             {"a.cpp": "struct Entry { int a; };\n", "b.cpp": "namespace {\nclass Entry {};\n}\n"},
             {}, {"a.cpp", "b.cpp"}, "Entry"),
            ("enumerators of one name",
             {"a.cpp": "namespace {\nenum { ROW_ODD = 1, TEXT_NORMAL = 4 };\n}\n",
              "b.cpp": "namespace {\nconstexpr int TEXT_NORMAL = 4;\n}\n"},
             {}, {"a.cpp", "b.cpp"}, "TEXT_NORMAL"),
            ("aliases of different types",
             {"a.cpp": "using Clock = std::chrono::steady_clock;\n",
              "b.cpp": "using Clock = std::chrono::system_clock;\n"},
             {}, {"a.cpp", "b.cpp"}, "Clock"),
            ("a macro left defined",
             {"a.cpp": "#include \"a.h\"\n#define CHECKED(x) (x)\nint f() { return CHECKED(1); }\n",
              "b.cpp": "int g() { return 2; }\n"},
             {}, {"a.cpp"}, "CHECKED"),
            ("a macro defined for a header",
             {"a.cpp": "#define EGL_NO_X11\n#include <EGL/egl.h>\n#undef EGL_NO_X11\nint f();\n",
              "b.cpp": "int g() { return 2; }\n"},
             {}, {"a.cpp"}, "before an #include"),
            ("a macro it did not define, undefined",
             {"a.cpp": "#include <x.h>\n#undef min\nint f() { return 1; }\n", "b.cpp": "int g();\n"},
             {}, {"a.cpp"}, "min"),
            ("a using-directive at namespace scope",
             {"a.cpp": "#include <string>\nusing namespace std;\nstring f() { return {}; }\n",
              "b.cpp": "int g() { using namespace std; return 2; }\n"},
             {}, {"a.cpp"}, "using-directive"),
            ("a pragma left in force",
             {"a.cpp": "#pragma pack(1)\nstruct P { char c; int i; };\n",
              "b.cpp": "#pragma GCC diagnostic ignored \"-Wconversion\"\nint g() { return 2; }\n",
              "c.cpp": "#pragma pack(push, 1)\nstruct Q { char c; int i; };\n#pragma pack(pop)\n"
                       "#pragma GCC diagnostic push\n#pragma GCC diagnostic ignored \"-Wall\"\n"
                       "#pragma GCC diagnostic pop\nint h(int* v, int n) {\n#pragma omp parallel for\n"
                       "  for (int i = 0; i < n; ++i) v[i] = 0;\n  return 0;\n}\n"},
             {}, {"a.cpp", "b.cpp"}, "#pragma"),
            ("a pushed pragma never popped",
             {"a.cpp": "#pragma GCC diagnostic push\n#pragma GCC diagnostic ignored \"-Wall\"\nint f();\n",
              "b.cpp": "int g();\n"},
             {}, {"a.cpp"}, "push"),
            ("a file of Qt's meta-object compiler included",
             {"a.cpp": "class A {};\n#include \"a.moc\"\n", "b.cpp": "int g();\n"},
             {}, {"a.cpp"}, "a.moc"),
            ("a helper a header also declares",
             {"a.cpp": "#include \"a.h\"\nnamespace {\nbool IsPlain(const char* s) { return s; }\n}\n",
              "b.cpp": "int g();\n"},
             {"tools.h": "#pragma once\ninline bool IsPlain(const std::string& s) { return true; }\n"},
             {"a.cpp"}, "tools.h"),
            ("a static function a header declares",
             {"a.cpp": "static int Round(double v) { return 0; }\n", "b.cpp": "int g();\n"},
             {"maths.h": "#pragma once\nZUF_EXPORT int Round(float v);\n"},
             {"a.cpp"}, "maths.h"),
            ("a macro a header also defines",
             {"a.cpp": "#include <a.h>\n#define DEFAULT_WIDTH 3\nint w() { return DEFAULT_WIDTH; }\n"
                       "#undef DEFAULT_WIDTH\n",
              "b.cpp": "int g();\n"},
             {"sizes.h": "#pragma once\n#define DEFAULT_WIDTH 5\n"},
             {"a.cpp"}, "DEFAULT_WIDTH"),
        ]
        for what, sources, headers, expected, word in cases:
            with self.subTest(what):
                self.tearDown()
                self.setUp()
                self.library(sources, headers)
                alone = self.decide()
                self.assertEqual(set(alone), expected)
                for name in expected:
                    self.assertIn(word, alone[name])

    def test_files_that_share_a_batch(self):
        cases = [  # what, sources, headers
            ("members of the files' own classes",
             {"a.cpp": "#include \"a.h\"\nint UA::Size() const { return 1; }\nconst int UA::kMax = 3;\n",
              "b.cpp": "#include \"b.h\"\nint UB::Size() const { return 2; }\nconst int UB::kMax = 4;\n"
                       "template <> struct std::hash<UB> { size_t operator()(const UB&) const; };\n"},
             {}),
            ("the same alias and using-declaration twice",
             {"a.cpp": "using Clock = std::chrono::steady_clock;\nusing zuf::UPoint;\n"
                       "namespace fs = std::filesystem;\n",
              "b.cpp": "using Clock = std::chrono::steady_clock;\nusing zuf::UPoint;\n"
                       "namespace fs = std::filesystem;\n"},
             {}),
            ("scoped enumerators and declarations of things defined elsewhere",
             {"a.cpp": "enum class Mode { Plain, Fast };\nclass UOther;\nint Shared(int);\nextern int g_n;\n",
              "b.cpp": "enum class Kind { Plain, Fast };\nclass UOther;\nint Shared(int);\nextern int g_n;\n"},
             {}),
            ("a constant a header declares extern",
             {"a.cpp": "#include \"words.h\"\nconst char* const str_BOOL = \"bool\";\n",
              "b.cpp": "#include \"words.h\"\nint g() { return str_BOOL[0]; }\n"},
             {"words.h": "#pragma once\nextern ZUF_EXPORT const char* const str_BOOL;\n"}),
            ("names in comments, strings and function bodies",
             {"a.cpp": "// namespace { int Clamp(int); }\nconst char* f() { return \"int Clamp(int v) {}\"; }\n"
                       "int g() { struct Clamp {}; static int kLimit = 1; return kLimit; }\n",
              "b.cpp": "/* static int Clamp(int v) { return v; } */\nnamespace {\nint Clamp(int v) { return v; }\n}\n"
                       "int h() { static int kLimit = 2; return kLimit; }\n"},
             {}),
            ("a macro defined and undefined after the includes",
             {"a.cpp": "#include \"a.h\"\n#define ZUF_BUILDERS(N) int N();\nZUF_BUILDERS(One)\n#undef ZUF_BUILDERS\n",
              "b.cpp": "#include \"b.h\"\n#define ZUF_BUILDERS(N) int N();\nZUF_BUILDERS(Two)\n#undef ZUF_BUILDERS\n"},
             {}),
        ]
        for what, sources, headers in cases:
            with self.subTest(what):
                self.tearDown()
                self.setUp()
                self.library(sources, headers)
                self.assertEqual(self.decide(), {})

    def test_several_targets_in_one_run(self):
        self.library({"a.cpp": "static int kX = 1;\n", "b.cpp": "static int kX = 2;\n"}, target="one")
        self.library({"c.cpp": "static int kX = 1;\n", "d.cpp": "static int kY = 2;\n"}, target="two")
        done = run("--library", self.lists, "one", "two")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(set(self.alone("one")), {"a.cpp", "b.cpp"})
        self.assertEqual(self.alone("two"), {})

    def test_an_unreadable_file_is_kept_alone(self):
        self.library({"a.cpp": "int f();\n", "b.cpp": "int g();\n"})
        os.unlink(os.path.join(self.src, "b.cpp"))
        self.assertEqual(set(self.decide()), {"b.cpp"})


class LibraryCheckTest(LibraryFixture):
    def setUp(self):
        super().setUp()
        self.library({
            "a.cpp": "namespace {\nint Clamp(int v) { return v; }\n}\n",
            "b.cpp": "namespace {\ndouble Clamp(double v) { return v; }\n}\n",
            "c.cpp": "namespace {\nint Pick() { return 1; }\n}\n",
            "d.cpp": "int Other() { return 2; }\n",
        })
        self.assertEqual(set(self.decide()), {"a.cpp", "b.cpp"})

    def test_unchanged_files_pass(self):
        done, stamped = self.check()
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertTrue(stamped)

    def test_a_batched_file_that_gains_a_clash_stops_the_build(self):
        for edit in ("namespace {\nint Pick() { return 1; }\nint Other() { return 3; }\n}\n",
                     "#include <c.h>\nusing namespace std;\nnamespace {\nint Pick() { return 1; }\n}\n"):
            with self.subTest(edit):
                self.write("c.cpp", edit)
                done, stamped = self.check()
                self.assertEqual(done.returncode, 1)
                self.assertFalse(stamped)
                self.assertIn("c.cpp", done.stderr)
                self.assertIn("run the build again", done.stderr)
                # The list is written anew, so the next build configures
                # again and compiles the file alone; then the check passes.
                self.assertIn("c.cpp", self.alone())
                done, stamped = self.check()
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertTrue(stamped)
                self.write("c.cpp", "namespace {\nint Pick() { return 1; }\n}\n")
                self.decide()

    def test_a_file_freed_of_its_clash_is_batched_at_the_next_configuration(self):
        self.write("b.cpp", "namespace {\ndouble ClampDown(double v) { return v; }\n}\n")
        done, stamped = self.check()
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertTrue(stamped)
        self.assertEqual(self.alone(), {})

    def test_a_header_that_gains_a_files_name_stops_the_build(self):
        self.library({
            "c.cpp": "namespace {\nint Pick() { return 1; }\n}\n",
            "d.cpp": "int Other() { return 2; }\n",
        }, {"pick.h": "#pragma once\nint Other(int);\n"})
        self.assertEqual(self.decide(), {})
        self.write("pick.h", "#pragma once\nint Other(int);\nint Pick(int);\n")
        done, _ = self.check()
        self.assertEqual(done.returncode, 1)
        self.assertIn("pick.h", done.stderr)


class TestFilesTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.tmp.cleanup()

    def check(self, files):
        paths = []
        for name, text in files.items():
            path = os.path.join(self.tmp.name, name)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            paths.append(path)
        stamp = os.path.join(self.tmp.name, "stamp")
        done = run(stamp, "zuf_x_tests", *paths)
        return done, os.path.exists(stamp)

    def test_programs(self):
        cases = [  # what, files, passes, a word of the message
            ("distinct names", {"ATest.cpp": "namespace {\nint kWidthA = 1;\n}\nTEST(A, One) {}\n",
                                "BTest.cpp": "namespace {\nint kWidthB = 1;\n}\nTEST(B, One) {}\n"}, True, None),
            ("a shared helper", {"ATest.cpp": "namespace {\nint Make() { return 1; }\n}\n",
                                 "BTest.cpp": "namespace {\nint Make() { return 2; }\n}\n"}, False, "Make"),
            ("a shared enumerator", {"ATest.cpp": "namespace {\nenum { kRed };\n}\n",
                                     "BTest.cpp": "namespace {\nenum Colour { kRed };\n}\n"}, False, "kRed"),
            ("a test twice", {"ATest.cpp": "TEST(Suite, Same) {}\n", "BTest.cpp": "TEST(Suite, Same) {}\n"},
             False, "Suite.Same"),
            ("a leaking macro", {"ATest.cpp": "#define HELPER 1\n", "BTest.cpp": "int g();\n"}, False, "HELPER"),
        ]
        for what, files, passes, word in cases:
            with self.subTest(what):
                self.tearDown()
                self.setUp()
                done, stamped = self.check(files)
                self.assertEqual(done.returncode == 0, passes, done.stderr)
                self.assertEqual(stamped, passes)
                if word:
                    self.assertIn(word, done.stderr)


if __name__ == "__main__":
    unittest.main()

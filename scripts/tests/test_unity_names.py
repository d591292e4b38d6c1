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

    batch_size = 8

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
        os.makedirs(os.path.dirname(path), exist_ok=True)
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

    def decide(self, *targets):
        done = run("--library", str(self.batch_size), self.lists, *(targets or ["lib"]))
        self.assertEqual(done.returncode, 0, done.stderr)
        return self.plan(targets[0] if targets else "lib")

    def plan(self, target="lib"):
        """The batches (sets of file names, as in src/) and {file name:
        reasons} of the files compiled alone."""
        batches = {}
        alone = {}
        with open(os.path.join(self.lists, target + ".batches"), encoding="utf-8") as f:
            for line in f:
                kind, folder, index, path, reasons = line.rstrip("\n").split("\t")
                name = os.path.relpath(path, self.src)
                self.assertEqual(os.path.dirname(path), folder)
                if kind == "batch":
                    batches.setdefault((folder, index), set()).add(name)
                else:
                    self.assertEqual((kind, index), ("alone", "-"))
                    alone[name] = reasons
        return sorted(batches.values(), key=sorted), alone

    def check(self, target="lib"):
        stamp = os.path.join(self.lists, target + ".names")
        if os.path.exists(stamp):
            os.unlink(stamp)
        done = run("--library-check", stamp, str(self.batch_size), self.lists, target)
        return done, os.path.exists(stamp)


class LibraryRulesTest(LibraryFixture):
    def test_files_with_a_name_in_common_never_share_a_batch(self):
        cases = [  # what, sources (a.cpp and b.cpp share a name; c.cpp and d.cpp do not)
            ("the same helper in two anonymous namespaces",
             {"a.cpp": "namespace {\nint Clamp(int v) { return v; }\n}\n",
              "b.cpp": "namespace {\ndouble Clamp(double v) { return v; }\n}\n"}),
            ("a static and a constant of one name",
             {"a.cpp": "static int kLimit = 3;\n", "b.cpp": "constexpr int kLimit = 4;\n"}),
            ("one name in two namespaces",
             {"a.cpp": "namespace x {\nnamespace {\nint Pick() { return 1; }\n}\n}\n",
              "b.cpp": "namespace y {\nint Pick() { return 2; }\n}\n"}),
            ("types of one name",
             {"a.cpp": "struct Entry { int a; };\n", "b.cpp": "namespace {\nclass Entry {};\n}\n"}),
            ("enumerators of one name",
             {"a.cpp": "namespace {\nenum { ROW_ODD = 1, TEXT_NORMAL = 4 };\n}\n",
              "b.cpp": "namespace {\nconstexpr int TEXT_NORMAL = 4;\n}\n"}),
            ("aliases of different types",
             {"a.cpp": "using Clock = std::chrono::steady_clock;\n",
              "b.cpp": "using Clock = std::chrono::system_clock;\n"}),
        ]
        for what, sources in cases:
            with self.subTest(what):
                self.tearDown()
                self.setUp()
                sources = dict(sources, **{"c.cpp": "namespace {\nint OtherC() { return 1; }\n}\n",
                                           "d.cpp": "int OtherD() { return 2; }\n"})
                self.library(sources)
                batches, alone = self.decide()
                self.assertEqual(batches, [{"a.cpp", "c.cpp"}, {"b.cpp", "d.cpp"}])
                self.assertEqual(alone, {})

    def test_files_compiled_alone(self):
        cases = [  # what, the file, headers, a word of the reason
            ("a macro left defined",
             "#include \"a.h\"\n#define CHECKED(x) (x)\nint f() { return CHECKED(1); }\n", {}, "CHECKED"),
            ("a macro defined for a header",
             "#define EGL_NO_X11\n#include <EGL/egl.h>\n#undef EGL_NO_X11\nint f();\n", {}, "before an #include"),
            ("a macro it did not define, undefined",
             "#include <x.h>\n#undef min\nint f() { return 1; }\n", {}, "min"),
            ("a using-directive at namespace scope",
             "#include <string>\nusing namespace std;\nstring f() { return {}; }\n", {}, "using-directive"),
            ("a pragma left in force", "#pragma pack(1)\nstruct P { char c; int i; };\n", {}, "pack"),
            ("a diagnostic left off", "#pragma GCC diagnostic ignored \"-Wconversion\"\nint g();\n", {}, "ignored"),
            ("a pushed pragma never popped",
             "#pragma GCC diagnostic push\n#pragma GCC diagnostic ignored \"-Wall\"\nint f();\n", {}, "push"),
            ("a file of Qt's meta-object compiler included", "class A {};\n#include \"a.moc\"\n", {}, "a.moc"),
            ("a helper a header also declares",
             "#include \"a.h\"\nnamespace {\nbool IsPlain(const char* s) { return s; }\n}\n",
             {"tools.h": "#pragma once\ninline bool IsPlain(const std::string& s) { return true; }\n"}, "tools.h"),
            ("a static function a header declares", "static int Round(double v) { return 0; }\n",
             {"maths.h": "#pragma once\nZUF_EXPORT int Round(float v);\n"}, "maths.h"),
            ("an enumerator a header also declares", "namespace {\nenum { kNone, kLeft };\n}\n",
             {"sides.h": "#pragma once\nconstexpr int kLeft = 1;\n"}, "kLeft"),
            ("a macro a header also defines",
             "#include <a.h>\n#define DEFAULT_WIDTH 3\nint w() { return DEFAULT_WIDTH; }\n#undef DEFAULT_WIDTH\n",
             {"sizes.h": "#pragma once\n#define DEFAULT_WIDTH 5\n"}, "DEFAULT_WIDTH"),
        ]
        for what, text, headers, word in cases:
            with self.subTest(what):
                self.tearDown()
                self.setUp()
                self.library({"a.cpp": text, "b.cpp": "int g();\n", "c.cpp": "int h();\n"}, headers)
                batches, alone = self.decide()
                self.assertEqual(batches, [{"b.cpp", "c.cpp"}])
                self.assertEqual(list(alone), ["a.cpp"])
                self.assertIn(word, alone["a.cpp"])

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
            ("pragmas that end in the file",
             {"a.cpp": "#pragma pack(push, 1)\nstruct Q { char c; int i; };\n#pragma pack(pop)\n"
                       "#pragma GCC diagnostic push\n#pragma GCC diagnostic ignored \"-Wall\"\n"
                       "#pragma GCC diagnostic pop\n",
              "b.cpp": "int h(int* v, int n) {\n#pragma omp parallel for\n  for (int i = 0; i < n; ++i) v[i] = 0;\n"
                       "  return 0;\n}\n"},
             {}),
        ]
        for what, sources, headers in cases:
            with self.subTest(what):
                self.tearDown()
                self.setUp()
                self.library(sources, headers)
                self.assertEqual(self.decide(), ([{"a.cpp", "b.cpp"}], {}))

    def test_batches_folder_by_folder(self):
        sources = {"big/f%02d.cpp" % i: "int F%d();\n" % i for i in range(17)}
        # Three files of a folder with a name in common go to three batches.
        for i in (0, 1, 2):
            sources["big/f%02d.cpp" % i] = "namespace {\nint kShared = %d;\n}\n" % i
        sources["small/one.cpp"] = "int One();\n"
        sources["pair/a.cpp"] = "int A();\n"
        sources["pair/b.cpp"] = "int B();\n"
        self.library(sources)
        batches, alone = self.decide()
        big = [b for b in batches if next(iter(b)).startswith("big/")]
        # 17 files at most 8 a batch: three batches, as even as can be.
        self.assertEqual(sorted(len(b) for b in big), [5, 6, 6])
        for b in big:
            self.assertEqual(len(b & {"big/f00.cpp", "big/f01.cpp", "big/f02.cpp"}), 1)
        self.assertIn({"pair/a.cpp", "pair/b.cpp"}, batches)
        self.assertEqual(len(batches), 4)
        # A folder of one file has nothing to batch it with.
        self.assertEqual(list(alone), ["small/one.cpp"])
        self.assertIn("no other file", alone["small/one.cpp"])

    def test_several_targets_in_one_run(self):
        self.library({"a.cpp": "static int kX = 1;\n", "b.cpp": "int kY = 2;\n"}, target="one")
        self.library({"c.cpp": "using namespace std;\n", "d.cpp": "static int kY = 2;\n",
                      "e.cpp": "static int kZ = 2;\n"}, target="two")
        self.assertEqual(self.decide("one", "two"), ([{"a.cpp", "b.cpp"}], {}))
        batches, alone = self.plan("two")
        self.assertEqual((batches, list(alone)), ([{"d.cpp", "e.cpp"}], ["c.cpp"]))

    def test_an_unreadable_file_is_compiled_alone(self):
        self.library({"a.cpp": "int f();\n", "b.cpp": "int g();\n", "c.cpp": "int h();\n"})
        os.unlink(os.path.join(self.src, "b.cpp"))
        batches, alone = self.decide()
        self.assertEqual((batches, list(alone)), ([{"a.cpp", "c.cpp"}], ["b.cpp"]))

    def test_a_batch_size_below_one_is_refused(self):
        self.library({"a.cpp": "int f();\n", "b.cpp": "int g();\n"})
        for size in ("0", "-3", "eight"):
            with self.subTest(size):
                done = run("--library", size, self.lists, "lib")
                self.assertNotEqual(done.returncode, 0)
                self.assertIn("batch size", done.stderr)


class LibraryCheckTest(LibraryFixture):
    batch_size = 2

    def setUp(self):
        super().setUp()
        self.library({
            "a.cpp": "namespace {\nint PickA() { return 1; }\n}\n",
            "b.cpp": "namespace {\nint PickB() { return 2; }\n}\n",
            "c.cpp": "namespace {\nint PickC() { return 3; }\n}\n",
            "d.cpp": "int Other() { return 4; }\n",
        }, {"pick.h": "#pragma once\nint Other();\n"})
        self.assertEqual(self.decide(), ([{"a.cpp", "b.cpp"}, {"c.cpp", "d.cpp"}], {}))

    def test_unchanged_files_pass(self):
        done, stamped = self.check()
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertTrue(stamped)

    def test_an_edit_that_breaks_a_batch_stops_the_build(self):
        cases = [  # what, the edit of a.cpp, words of the message, the batches after it
            ("a name in common with a file of its batch",
             "namespace {\nint PickA() { return 1; }\nint PickB() { return 5; }\n}\n",
             ["a.cpp", "b.cpp", "PickB"], [{"a.cpp", "c.cpp"}, {"b.cpp", "d.cpp"}]),
            ("a using-directive", "#include <c.h>\nusing namespace std;\nint PickA() { return 1; }\n",
             ["a.cpp", "using-directive"], [{"b.cpp", "c.cpp"}]),
        ]
        for what, edit, words, after in cases:
            with self.subTest(what):
                self.tearDown()
                self.setUp()
                self.write("a.cpp", edit)
                done, stamped = self.check()
                self.assertEqual(done.returncode, 1)
                self.assertFalse(stamped)
                for word in words:
                    self.assertIn(word, done.stderr)
                self.assertIn("run the build again", done.stderr)
                # The batches are written anew, so the next build configures
                # again with them; then the check passes.
                self.assertEqual(self.plan()[0], after)
                done, stamped = self.check()
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertTrue(stamped)

    def test_a_name_in_common_across_batches_needs_nothing(self):
        self.write("a.cpp", "namespace {\nint PickA() { return 1; }\nint PickC() { return 5; }\n}\n")
        plan = self.plan()
        done, stamped = self.check()
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertTrue(stamped)
        self.assertEqual(self.plan()[0], plan[0])

    def test_new_batches_that_still_hold_are_used_at_the_next_configuration(self):
        self.write("a.cpp", "namespace {\nint PickB() { return 1; }\n}\n")
        self.assertEqual(self.check()[0].returncode, 1)
        self.write("a.cpp", "namespace {\nint PickA() { return 1; }\n}\n")
        done, stamped = self.check()
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertTrue(stamped)
        self.assertEqual(self.plan()[0], [{"a.cpp", "b.cpp"}, {"c.cpp", "d.cpp"}])

    def test_a_header_that_gains_a_files_name_stops_the_build(self):
        self.write("pick.h", "#pragma once\nint Other();\nint PickC(int);\n")
        done, _ = self.check()
        self.assertEqual(done.returncode, 1)
        self.assertIn("pick.h", done.stderr)
        self.assertIn("c.cpp", done.stderr)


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

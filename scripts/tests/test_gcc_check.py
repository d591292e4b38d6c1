"""The GCC check on a made-up checkout: which translation units it compiles
after a change, and that it fails on code only clang takes."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "gcc-check.py")

CMAKE = """cmake_minimum_required(VERSION 3.20)
project(made_up CXX)
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
option(ZUF_TESTS "" OFF)
option(ZUF_BENCH "" OFF)
add_library(parts STATIC uses_header.cpp alone.cpp)
# Built only where asked for: the clang build here has no record of it.
if(ZUF_BENCH)
  add_library(measured STATIC bench_only.cpp)
endif()
"""

HEADER = """#pragma once
#include <vector>
struct Answer { int result; int name = 0; };
struct Answers { explicit Answers(std::vector<Answer> a) : all(std::move(a)) {} std::vector<Answer> all; };
"""

# Taken by clang; GCC finds the braced argument ambiguous between the vector
# and the class's own copy and move.
AMBIGUOUS = "inline int Ambiguous() { Answers answers({{0}}); return int(answers.all.size()); }\n"


def sh(args, cwd):
    return subprocess.run(args, cwd=cwd, capture_output=True, text=True, check=False)


@unittest.skipUnless(shutil.which("clang++") and shutil.which("g++") and shutil.which("ninja"),
                     "needs clang++, g++ and ninja")
class GccCheck(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.top = self.tmp.name
        self.write("CMakeLists.txt", CMAKE)
        self.write(".gitignore", "build/\nbuild-gcc/\n")
        self.write("answers.h", HEADER)
        self.write("uses_header.cpp", '#include "answers.h"\nint Count() { return 1; }\n')
        self.write("alone.cpp", "int Alone() { return 2; }\n")
        self.write("bench_only.cpp", '#include "answers.h"\nint Measured() { return 5; }\n')
        for args in (["git", "init", "-q"], ["git", "add", "."],
                     ["git", "-c", "user.name=t", "-c", "user.email=t@t", "commit", "-q", "-m", "start"]):
            self.assertEqual(sh(args, self.top).returncode, 0)
        made = sh(["cmake", "-S", ".", "-B", "build", "-G", "Ninja", "-DCMAKE_CXX_COMPILER=clang++"], self.top)
        self.assertEqual(made.returncode, 0, made.stdout + made.stderr)
        built = sh(["cmake", "--build", "build"], self.top)
        self.assertEqual(built.returncode, 0, built.stdout + built.stderr)
        self.head = sh(["git", "rev-parse", "HEAD"], self.top).stdout.strip()
        self.write(".ci/gcc-checked", self.head + "\n")
        # The compiler cache of the real check is not needed here.
        self.env = dict(os.environ, CCACHE_DISABLE="1")

    def tearDown(self):
        self.tmp.cleanup()

    def write(self, name, text):
        path = os.path.join(self.top, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)

    def check(self, *args):
        return subprocess.run([sys.executable, SCRIPT, "--top", self.top, "--verbose", *args], capture_output=True,
                              text=True,
                              env=self.env, check=False)

    def compiled(self, result):
        return sorted(os.path.basename(line.split()[-1]) for line in result.stdout.splitlines()
                      if line.startswith("gcc-check: compiled "))

    def test_a_changed_header_checks_the_files_that_include_it_and_only_those(self):
        # bench_only.cpp is known to GCC's tree alone: its includes are asked
        # of GCC.
        self.write("answers.h", HEADER + "inline int Fine() { return 3; }\n")
        result = self.check()
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertIn(" 2 translation units", result.stdout)
        self.assertEqual(self.compiled(result), ["bench_only.cpp", "uses_header.cpp"])

    def test_code_only_clang_takes_fails_the_check(self):
        self.write("answers.h", HEADER + AMBIGUOUS)
        self.assertEqual(sh(["cmake", "--build", "build"], self.top).returncode, 0, "clang takes it")
        result = self.check()
        self.assertNotEqual(result.returncode, 0, result.stdout)
        self.assertIn("ambiguous", result.stdout + result.stderr)
        self.assertIn("GCC rejects", result.stderr)

    def test_no_change_compiles_nothing_and_all_compiles_everything_then_records_head(self):
        nothing = self.check()
        self.assertEqual(nothing.returncode, 0, nothing.stdout + nothing.stderr)
        self.assertIn(" 0 translation units", nothing.stdout)
        os.remove(os.path.join(self.top, ".ci", "gcc-checked"))
        every = self.check("--all")
        self.assertEqual(every.returncode, 0, every.stdout + every.stderr)
        self.assertEqual(self.compiled(every), ["alone.cpp", "bench_only.cpp", "uses_header.cpp"])
        with open(os.path.join(self.top, ".ci", "gcc-checked"), encoding="utf-8") as f:
            self.assertEqual(f.read().strip(), self.head)

    def test_a_changed_source_is_checked_and_an_unknown_base_checks_everything(self):
        self.write("alone.cpp", "int Alone() { return 4; }\n")
        result = self.check()
        self.assertEqual(self.compiled(result), ["alone.cpp"])
        self.write(".ci/gcc-checked", "0" * 40 + "\n")
        unknown = self.check()
        self.assertEqual(unknown.returncode, 0, unknown.stdout + unknown.stderr)
        self.assertIn("checking every translation unit", unknown.stdout)


if __name__ == "__main__":
    unittest.main()

"""The README check on made-up trees: what it finds and what it lets pass."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

import check_readme  # noqa: E402

TEMPLATE = "[CONFIG]\nPatientDBPath=%UserBaseDir%/PATIENTDATA\nSystemLogDir=%UserBaseDir%/Log/\n"
GOOD = """# Suite

    scripts/run.sh
    bash scripts/test.sh
    cmake --build build-run --target Vave
    build-run/bin/Vave

See [the page](docs/page.md) and `Vave/tests/data`.

| Key | Where | What |
|---|---|---|
| `PatientDBPath` | `build-run/bin/UserData/PATIENTDATA` | exams |
| `SystemLogDir` | `build-run/bin/UserData/Log/` | logs |
"""


class CheckReadmeTest(unittest.TestCase):
    def make_tree(self, readme, template=TEMPLATE, pages=("page.md",)):
        root = tempfile.mkdtemp(prefix="readme_check_")
        self.addCleanup(lambda: __import__("shutil").rmtree(root))
        for folder in ("scripts", "docs", "StoreSvc/data", "Vave/tests/data"):
            os.makedirs(os.path.join(root, folder))
        for script in ("run.sh", "test.sh"):
            open(os.path.join(root, "scripts", script), "w").close()
        for page in pages:
            open(os.path.join(root, "docs", page), "w").close()
        with open(os.path.join(root, "CMakeLists.txt"), "w") as f:
            f.write("add_executable(Vave main.cpp)\nadd_library(StoreSvc SHARED x.cpp)\n")
        with open(os.path.join(root, "StoreSvc/data/envconfig.ini"), "w") as f:
            f.write(template)
        with open(os.path.join(root, "README.md"), "w") as f:
            f.write(readme)
        return root

    def test_a_page_that_names_what_exists_passes(self):
        self.assertEqual(check_readme.check(self.make_tree(GOOD)), [])

    def test_each_drift_is_found(self):
        cases = [
            ("a missing script", GOOD.replace("scripts/run.sh", "scripts/start.sh"), "script scripts/start.sh"),
            ("a missing inline script", GOOD + "\nRun `bash scripts/gone.sh`.\n", "scripts/gone.sh"),
            ("an unknown target", GOOD.replace("--target Vave", "--target Vave Launcher"), "target Launcher"),
            ("a program no target builds", GOOD.replace("build-run/bin/Vave", "build-run/bin/Start"),
             "build-run/bin/Start"),
            ("a missing path", GOOD.replace("Vave/tests/data", "Vave/tests/loops"), "path Vave/tests/loops"),
            ("a missing page", GOOD.replace("docs/page.md", "docs/other.md"), "path docs/other.md"),
            ("a wrong place", GOOD.replace("UserData/PATIENTDATA", "UserData/PatientData"),
             "the template gives build-run/bin/UserData/PATIENTDATA"),
            ("a key the template lacks", GOOD + "| `UI_PATH` | `build-run/bin/UserData/UI/` | pictures |\n",
             "key UI_PATH of the settings table"),
            ("a template key named nowhere", GOOD.replace("| `SystemLogDir` | `build-run/bin/UserData/Log/` | logs |\n",
                                                          ""), "key SystemLogDir of"),
            ("a program that is not installed", GOOD.replace("    bash scripts/test.sh",
                                                            "    nosuchprogram-xyz --help"), "nosuchprogram-xyz"),
        ]
        for name, readme, expected in cases:
            with self.subTest(name):
                findings = check_readme.check(self.make_tree(readme))
                self.assertTrue(any(expected in f for f in findings), findings)

    def test_a_page_past_the_line_bound_is_found_and_one_at_it_passes(self):
        at_bound = GOOD + "\n" * (check_readme.MAX_LINES - len(GOOD.splitlines()))
        self.assertEqual(check_readme.check(self.make_tree(at_bound)), [])
        findings = check_readme.check(self.make_tree(at_bound + "one more\n"))
        self.assertEqual(findings, ["README.md has %d lines, more than the %d a user reads in five minutes"
                                    % (check_readme.MAX_LINES + 1, check_readme.MAX_LINES)])

    def test_a_page_linked_from_nowhere_is_found(self):
        findings = check_readme.check(self.make_tree(GOOD, pages=("page.md", "lost.md")))
        self.assertEqual(findings, ["docs/lost.md is linked from nowhere"])


if __name__ == "__main__":
    unittest.main()

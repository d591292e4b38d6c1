"""The settings-template check on made-up sources: the keys it sees and misses."""

import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

import settings_keys  # noqa: E402


class SettingsKeysTest(unittest.TestCase):
    def make_tree(self, sources, template="[CONFIG]\nExamFileTempDir=%UserBaseDir%/x\n"):
        root = tempfile.mkdtemp(prefix="settings_keys_")
        self.addCleanup(shutil.rmtree, root)
        os.makedirs(os.path.join(root, "StoreSvc/data"))
        with open(os.path.join(root, "StoreSvc/data/envconfig.ini"), "w") as f:
            f.write(template)
        for path, text in sources.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write(text)
        return root

    def test_each_way_of_reading_a_key_is_seen(self):
        cases = [
            ("GetLocation", 'c->GetLocation("A_KEY", true);'),
            ("GetKeyValue", 'c->GetKeyValue("A_KEY");'),
            ("a Location helper", 'QString p = Location("A_KEY") + "/x";'),
            ("a threshold", 'ReadConfiguredThreshold("A_KEY", 3.0F);'),
            ("a constant looked up", 'constexpr const char* kFolderKey = "A_KEY";\nGetLocation(kFolderKey, true);'),
        ]
        for name, code in cases:
            with self.subTest(name):
                root = self.make_tree({"Vave/business/X.cpp": code})
                self.assertEqual(settings_keys.missing(root), [("A_KEY", "Vave/business/X.cpp")])

    def test_what_is_not_a_lookup_of_a_program_is_left_out(self):
        root = self.make_tree({
            # A constant that names no setting, tests and other modules.
            "Vave/business/Pair.h": 'const char* kRawDataIdKey = "RawDataId";',
            "Vave/tests/X.cpp": 'GetLocation("TEST_ONLY", true);',
            "zuf_gui/X.cpp": 'GetLocation("GUI_ONLY", true);',
            # In the template, and one a program may go without.
            "StoreSvc/business/Y.cpp": 'GetLocation("ExamFileTempDir", true); GetLocation("LayoutInfo", 1);',
        })
        self.assertEqual(settings_keys.missing(root), [])


if __name__ == "__main__":
    unittest.main()

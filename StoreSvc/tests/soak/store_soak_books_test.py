#!/usr/bin/python3
"""The fault soak's books find what they must: an archive and landing folder
made by hand, each case with one breach planted (or none), read by the same
balance() the soak ends with."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import store_soak  # noqa: E402

SOP = "1.2.826.0.1.3680043.9.8.1"


class FakeSoak:
    def __init__(self, work):
        self.work = work
        self.db = os.path.join(work, "db")
        self.landing = os.path.join(work, "landing")
        self.rejected = os.path.join(work, "Rejected")
        self.books = store_soak.Books(7)
        for folder in (self.db, self.landing):
            os.makedirs(folder)

    waiting_files = store_soak.Soak.waiting_files


class BooksTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.sources = tempfile.mkdtemp(prefix="soak-books-")
        # Two objects of one instance and random samples, so that one filed
        # in place of the other shows by its pixels alone.
        listing = os.path.join(cls.sources, "list.txt")
        with open(listing, "w") as out:
            for name, sop, seed in (("sent", SOP, 1), ("other", SOP, 2)):
                out.write("--out %s/%s.dcm --rows 16 --columns 24 --pattern random --seed %d --compress jpeg-ls "
                          "--patient-id P --study-uid 1.2.3.1 --series-uid 1.2.3.2 --sop-uid %s\n" %
                          (cls.sources, name, seed, sop))
        subprocess.run([store_soak.PYTHON, store_soak.GENERATOR, "--batch", listing], check=True)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.sources)

    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="soak-books-case-")
        self.soak = FakeSoak(self.work)
        self.sent = os.path.join(self.sources, "sent.dcm")
        self.rows = []

    def tearDown(self):
        shutil.rmtree(self.work)

    def object(self, answers, hostile=None):
        o = store_soak.Object(1, store_soak.Template("jpeg-ls-1", [], hostile), self.sent, SOP)
        o.import_copies = []
        for value in answers:
            o.answer("network", 1.0, value)
        return o

    def file_as(self, source, patient=1, series=1, row=True, name=SOP):
        folder = os.path.join(self.soak.db, "Patient%d" % patient, "Exam%d" % series)
        os.makedirs(os.path.join(folder, name), exist_ok=True)
        shutil.copyfile(source, os.path.join(folder, name + ".DCM"))
        with open(os.path.join(folder, name, "0.jpg"), "wb") as out:
            out.write(b"\xff\xd8")
        if row:
            self.rows.append((name + ".DCM", patient, series))

    def set_aside(self, note):
        os.makedirs(self.soak.rejected, exist_ok=True)
        name = "00000001_%s.dcm" % SOP
        shutil.copyfile(self.sent, os.path.join(self.soak.rejected, name))
        with open(os.path.join(self.soak.rejected, name + ".txt"), "w") as out:
            out.write("%s: %s\n" % (name, note))

    def breaches(self, o, faults=()):
        db = os.path.join(self.soak.db, "PatientArchive.db")
        statements = ["CREATE TABLE ExamFilesTable (TAG_FileName TEXT, TAG_PatientIndex INT, TAG_SeriesIndex INT);"]
        statements += ["INSERT INTO ExamFilesTable VALUES ('%s', %d, %d);" % row for row in self.rows]
        subprocess.run(["sqlite3", db, " ".join(statements)], check=True)
        for kind in faults:
            if kind.endswith("-lasting"):
                self.soak.books.faults.append([0.5, kind[:-len("-lasting")], "", 3.0])
            elif kind.endswith("-over"):
                self.soak.books.faults.append([0.2, kind[:-len("-over")], "", 0.5])
            else:
                self.soak.books.faults.append([2.0, kind, "", None])
        store_soak.balance(self.soak, [o])
        return self.soak.books.breaches

    def assertOneBreach(self, breaches, words):
        self.assertEqual(len(breaches), 1, breaches)
        self.assertIn(words, breaches[0])
        # A breach names its object and the seed.
        self.assertIn(SOP, breaches[0])
        self.assertIn("seed 7", breaches[0])

    def test_filed_once_as_sent_is_no_breach(self):
        self.file_as(self.sent)
        self.assertEqual(self.breaches(self.object(["none", "success"])), [])

    def test_filed_pixels_of_another_object(self):
        self.file_as(os.path.join(self.sources, "other.dcm"))
        self.assertOneBreach(self.breaches(self.object(["success"])), "filed pixels are not what was sent")

    def test_filed_with_another_patient(self):
        import pydicom
        relabelled = os.path.join(self.work, "relabelled.dcm")
        ds = pydicom.dcmread(self.sent)
        ds.PatientID = "SOMEONE-ELSE"
        ds.save_as(relabelled)
        self.file_as(relabelled)
        self.assertOneBreach(self.breaches(self.object(["success"])), "filed with PatientID not as sent")

    def test_set_aside_with_other_pixels(self):
        self.set_aside("StoreSvc-UArchiveToolForDcm::SaveImg, fail to copy dcm: No space left on device")
        shutil.copyfile(os.path.join(self.sources, "other.dcm"),
                        os.path.join(self.soak.rejected, "00000001_%s.dcm" % SOP))
        breaches = self.breaches(self.object(["success"]), ["disk-full"])
        self.assertOneBreach(breaches, "with pixels that are not what was sent")

    def test_answered_success_and_neither_filed_nor_set_aside(self):
        self.assertOneBreach(self.breaches(self.object(["success"])), "neither filed nor set aside")

    def test_answered_failure_only_and_filed(self):
        self.file_as(self.sent)
        self.assertOneBreach(self.breaches(self.object(["failure", "failure"])), "never answered success")

    def test_row_without_its_file(self):
        self.file_as(self.sent)
        os.unlink(os.path.join(self.soak.db, "Patient1", "Exam1", SOP + ".DCM"))
        breaches = self.breaches(self.object(["success"]))
        self.assertTrue(any("which is not there" in b for b in breaches), breaches)

    def test_file_without_its_row(self):
        self.file_as(self.sent, row=False)
        breaches = self.breaches(self.object(["failure"]))
        self.assertTrue(any("with no row naming it" in b for b in breaches), breaches)
        self.assertTrue(any("side files of an image with no row: Patient1/Exam1/" + SOP in b for b in breaches),
                        breaches)

    def test_filed_twice(self):
        self.file_as(self.sent)
        self.file_as(self.sent, patient=2, series=4)
        breaches = self.breaches(self.object(["success"]))
        self.assertTrue(any("is filed 2 times" in b for b in breaches), breaches)

    def test_left_behind_in_the_landing_folder_and_the_locks(self):
        self.file_as(self.sent)
        os.makedirs(os.path.join(self.soak.landing, ".filing"))
        with open(os.path.join(self.soak.landing, ".filing", "00000002_x.dcm"), "w") as out:
            out.write("x")
        os.makedirs(os.path.join(self.soak.db, ".filing-locks"))
        with open(os.path.join(self.soak.db, ".filing-locks", SOP + ".lock"), "w") as out:
            out.write("")
        breaches = self.breaches(self.object(["success"]))
        self.assertTrue(any("received files left" in b for b in breaches), breaches)
        self.assertTrue(any("image locks left" in b for b in breaches), breaches)

    def test_set_aside_reasons_judged_by_the_faults_met(self):
        did_not_finish = ("Filing did not finish: the launcher or the storage service filing it ended while "
                          "filing it, and again when it was filed once more at the next start")
        full = "StoreSvc-UArchiveToolForDcm::SaveImg, fail to copy dcm: No space left on device"
        cases = [
            (did_not_finish, ["host-kill", "host-kill"], None, False),
            (did_not_finish, ["host-kill", "disk-full"], None, True),
            (full, ["disk-full"], None, False),
            (full, ["host-kill"], None, True),
            # A full disk that began before the object was sent and lasted
            # past it.
            (full, ["disk-full-lasting"], None, False),
            # One that was over before it was sent.
            (full, ["disk-full-over"], None, True),
            ("StoreSvc-UArchiveToolForDcm::SaveImg, fail to copy dcm", ["disk-full"], None, True),
            ("its first frame did not decode", ["decoder-kill"], None, True),
            ("its first frame did not decode", [], "a cut frame", False),
        ]
        for note, faults, hostile, breached in cases:
            with self.subTest(note=note, faults=faults, hostile=hostile):
                self.tearDown()
                self.setUp()
                self.set_aside(note)
                breaches = self.breaches(self.object(["success"], hostile), faults)
                self.assertEqual(len(breaches), 1 if breached else 0, breaches)
                if breached:
                    self.assertIn("reason its faults do not make true", breaches[0])

    def test_a_soak_that_filed_nothing_tested_nothing(self):
        books = store_soak.Books(7)
        for counts in ({"answered success": 0, "filed": 0}, {"answered success": 3, "filed": 0}):
            store_soak.expect_tested_something(books, counts)
        self.assertEqual(len(books.breaches), 2)
        store_soak.expect_tested_something(books, {"answered success": 3, "filed": 3})
        self.assertEqual(len(books.breaches), 2)


class ScheduleTest(unittest.TestCase):
    @staticmethod
    def schedule(seed, seconds):
        soak = store_soak.Soak.__new__(store_soak.Soak)
        soak.rng = store_soak.random.Random(seed)
        return soak.draw_schedule(seconds)

    def test_a_seed_draws_its_schedule_again_and_another_draws_another(self):
        self.assertEqual(self.schedule(11, 60), self.schedule(11, 60))
        self.assertNotEqual(self.schedule(11, 60), self.schedule(12, 60))
        # Every kind of fault is drawn in a few minutes, within the run.
        schedule = self.schedule(11, 300)
        kinds = {kind for _, kind, _ in schedule}
        self.assertEqual(kinds, {"host-kill", "host-stop", "decoder-stop", "filer-stop", "decoder-kill",
                                 "second-host", "process-limit", "address-space", "disk-full"})
        self.assertTrue(all(0 < at < 300 for at, _, _ in schedule))


if __name__ == "__main__":
    unittest.main()

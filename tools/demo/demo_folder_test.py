#!/usr/bin/env python3
"""make_demo.py writes only into an empty folder or one it marked as a demo folder: a folder
holding any of the program's files without the mark is left byte for byte as it was.

    demo_folder_test.py WORK_DIR
"""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

MAKE_DEMO = Path(__file__).with_name("make_demo.py")
WORK = None


def make_demo(folder, stand_in):
    return subprocess.run([sys.executable, MAKE_DEMO, "--dir", folder, "--exe", stand_in,
                           "--rasapi32", stand_in, "--user", "demo"],
                          capture_output=True, text=True, timeout=60)


def contents(folder):
    return {p.name: p.read_bytes() for p in folder.iterdir()}


class DemoFolder(unittest.TestCase):
    def setUp(self):
        self.root = Path(tempfile.mkdtemp(dir=WORK))
        self.stand_in = self.root / "stand-in.exe"
        self.stand_in.write_bytes(b"MZ")
        self.folder = self.root / "folder"
        self.folder.mkdir()

    def test_a_folder_with_any_of_the_programs_files_and_no_mark_is_refused(self):
        # The backups, the settings and the snapshot without a data file are someone's data
        # all the same, whatever the case of their names.
        layouts = [["taryfon.bak", "polaczenie.dat", "taryfon.cfg"], ["taryfon.dat"],
                   ["taryfon.bak"], ["taryfon.cfg"], ["taryfon.ini"], ["polaczenie.bak"],
                   ["taryfon.lock"], ["Wykaz.txt"], ["TARYFON.BAK"]]
        for names in layouts:
            with self.subTest(names=names):
                for entry in self.folder.iterdir():
                    entry.unlink()
                for name in names:
                    (self.folder / name).write_bytes(b"own " + name.encode())
                before = contents(self.folder)
                result = make_demo(self.folder, self.stand_in)
                self.assertNotEqual(result.returncode, 0, result.stdout)
                self.assertIn("nothing was written", result.stderr)
                self.assertEqual(contents(self.folder), before)

    def test_an_empty_folder_becomes_a_demo_folder_that_is_written_again(self):
        self.assertEqual(make_demo(self.folder, self.stand_in).returncode, 0)
        self.assertTrue((self.folder / "demo-folder.txt").is_file())
        self.assertTrue((self.folder / "taryfon.dat").stat().st_size > 0)
        (self.folder / "taryfon.bak").write_bytes(b"demo backup")
        result = make_demo(self.folder, self.stand_in)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertFalse((self.folder / "taryfon.bak").exists())

    def test_unrelated_files_do_not_stop_it(self):
        (self.folder / "notes.txt").write_bytes(b"x")
        self.assertEqual(make_demo(self.folder, self.stand_in).returncode, 0)
        self.assertEqual((self.folder / "notes.txt").read_bytes(), b"x")


if __name__ == "__main__":
    WORK = Path(sys.argv.pop(1))
    WORK.mkdir(parents=True, exist_ok=True)
    unittest.main(verbosity=2)

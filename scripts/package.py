#!/usr/bin/env python3
"""Prepares the files of the Windows package and writes its zip.

  package.py note SRC DST VERSION   a UTF-8 note as CP1250 text with CR LF line ends
  package.py help SRC_DIR DST_DIR   the help sources as CP1250 copies, ready for chmcmd
  package.py zip ZIP FILE...        the zip, every file at its top under its own name

Windows' own zip support (XP and later) reads a name without the UTF-8 flag in the OEM
code page, CP852 on Polish systems, so names are stored in CP852 with flag bit 11 clear.
An Info-ZIP Unicode Path field carries the UTF-8 name as well for tools that read it.
"""
import pathlib
import struct
import sys
import zipfile
import zlib

NAME_CODE_PAGE = "cp852"
UTF8_FLAG = 0x800
UNICODE_PATH_FIELD = 0x7075
MS_DOS = 0
FILE_ATTRIBUTE_ARCHIVE = 0x20
HELP_SUFFIXES = {".hhp", ".hhc", ".hhk", ".htm"}


class OemZipInfo(zipfile.ZipInfo):
    """A member whose name is written in the OEM code page, never flagged as UTF-8."""

    def _encodeFilenameFlags(self):
        return self.filename.encode(NAME_CODE_PAGE), self.flag_bits & ~UTF8_FLAG


def unicode_path_field(name):
    """The Info-ZIP Unicode Path extra field (0x7075) for a name stored as OEM bytes."""
    oem = name.encode(NAME_CODE_PAGE)
    utf8 = name.encode("utf-8")
    body = struct.pack("<BI", 1, zlib.crc32(oem)) + utf8
    return struct.pack("<HH", UNICODE_PATH_FIELD, len(body)) + body


def member_for(path):
    info = OemZipInfo.from_file(path, arcname=path.name)
    info.create_system = MS_DOS
    info.external_attr = FILE_ATTRIBUTE_ARCHIVE
    info.compress_type = zipfile.ZIP_DEFLATED
    if not path.name.isascii():
        info.extra = unicode_path_field(path.name)
    return info


def write_zip(zip_path, files):
    with zipfile.ZipFile(zip_path, "w") as archive:
        for name in files:
            path = pathlib.Path(name)
            archive.writestr(member_for(path), path.read_bytes())


def to_cp1250(text):
    return text.encode("cp1250")


def write_note(source, target, version):
    text = pathlib.Path(source).read_text(encoding="utf-8").replace("@VERSION@", version)
    lines = text.replace("\r\n", "\n").split("\n")
    pathlib.Path(target).write_bytes(to_cp1250("\r\n".join(lines)))


def write_help_sources(source_dir, target_dir):
    target = pathlib.Path(target_dir)
    target.mkdir(parents=True, exist_ok=True)
    for path in sorted(pathlib.Path(source_dir).iterdir()):
        if path.suffix in HELP_SUFFIXES:
            text = path.read_text(encoding="utf-8")
            text = text.replace("charset=utf-8", "charset=windows-1250")
            (target / path.name).write_bytes(to_cp1250(text))


def main(argv):
    commands = {
        "note": (3, lambda a: write_note(a[0], a[1], a[2])),
        "help": (2, lambda a: write_help_sources(a[0], a[1])),
        "zip": (2, lambda a: write_zip(a[0], a[1:])),
    }
    if len(argv) < 2 or argv[1] not in commands or len(argv) - 2 < commands[argv[1]][0]:
        sys.stderr.write(__doc__)
        return 2
    commands[argv[1]][1](argv[2:])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

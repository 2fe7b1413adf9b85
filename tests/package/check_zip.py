#!/usr/bin/env python3
"""Checks the package zip as Windows' own zip support reads it, then unpacks it.

  check_zip.py ZIP DEST

The names are read from the raw central directory and local headers: Windows XP, 10 and
11 take a name without the UTF-8 flag (bit 11) in the OEM code page, CP852 for Polish.
"""
import pathlib
import struct
import sys
import zipfile

# Expected raw name bytes; "ż" is 0xBE in CP852.
EXPECTED_NAMES = {
    b"taryfon.exe",
    b"taryfon-cli.exe",
    b"co nowego.txt",
    b"wa\xbene.txt",
    b"taryfon.chm",
}
UTF8_FLAG = 0x800
# Texts the notes must hold in CP1250 ("ż" 0xBF; "połączeń": "ł" 0xB3, "ą" 0xB9, "ń" 0xF1).
NOTE_TEXTS = {
    "co nowego.txt": [b"Taryfon 0.8.6.4", b"po\xb3\xb9cze\xf1"],
    "ważne.txt": [b"Taryfon 0.8.6.4 - wa\xbfne", b"po\xb3\xb9cze\xf1"],
}

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def central_entries(data):
    """(name bytes, flags, local header offset) of every central directory entry."""
    end = data.rfind(b"PK\x05\x06")
    count, size, offset = struct.unpack_from("<HII", data, end + 10)
    entries = []
    for _ in range(count):
        assert data[offset:offset + 4] == b"PK\x01\x02", "broken central directory"
        flags = struct.unpack_from("<H", data, offset + 8)[0]
        name_len, extra_len, comment_len = struct.unpack_from("<HHH", data, offset + 28)
        local = struct.unpack_from("<I", data, offset + 42)[0]
        entries.append((data[offset + 46:offset + 46 + name_len], flags, local))
        offset += 46 + name_len + extra_len + comment_len
    return entries


def local_header(data, offset):
    assert data[offset:offset + 4] == b"PK\x03\x04", "broken local header"
    flags = struct.unpack_from("<H", data, offset + 6)[0]
    name_len = struct.unpack_from("<H", data, offset + 26)[0]
    return data[offset + 30:offset + 30 + name_len], flags


def check_names(data):
    entries = central_entries(data)
    names = [name for name, _, _ in entries]
    check(sorted(names) == sorted(EXPECTED_NAMES), f"names in the zip: {names}")
    check(not any(name.lower().endswith(b"rasapi32.dll") for name in names),
          "the zip holds a rasapi32.dll")
    for name, flags, local in entries:
        check(not flags & UTF8_FLAG, f"{name!r}: UTF-8 flag set in the central directory")
        local_name, local_flags = local_header(data, local)
        check(local_name == name, f"{name!r}: local header names {local_name!r}")
        check(not local_flags & UTF8_FLAG, f"{name!r}: UTF-8 flag set in the local header")


def check_note(path, texts):
    data = path.read_bytes()
    lines = data.split(b"\r\n")
    check(not any(b"\n" in line or b"\r" in line for line in lines),
          f"{path.name}: a line does not end in CR LF")
    for text in texts:
        check(text in data, f"{path.name}: {text!r} missing (not CP1250?)")


def unpack(zip_path, dest):
    with zipfile.ZipFile(zip_path, metadata_encoding="cp852") as archive:
        archive.extractall(dest)


def main(zip_path, dest):
    check_names(pathlib.Path(zip_path).read_bytes())
    unpack(zip_path, dest)
    for name, texts in NOTE_TEXTS.items():
        path = pathlib.Path(dest) / name
        check(path.is_file(), f"{name} was not unpacked under its name")
        if path.is_file():
            check_note(path, texts)
    for failure in failures:
        print("FAIL:", failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))

"""Prints what python3-pefile reads from PE files, for the cross-check test to compare with.

Reads one path a line from stdin and writes tab-separated records to stdout:
  path IMPORT name | path FIXED fileMS fileLS productMS productLS
  path STRING langcp key value | path TRANSLATION text | path ERROR message
Text is UTF-8 with backslash, tab and line breaks escaped as \\\\, \\t, \\n, \\r.
"""
import sys

import pefile


def esc(value):
    if isinstance(value, bytes):
        value = value.decode("utf-8", "backslashreplace")
    return value.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n").replace("\r", "\\r")


def dump(path, out):
    try:
        pe = pefile.PE(path, fast_load=True)
        pe.parse_data_directories(directories=[
            pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_IMPORT"],
            pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"],
        ])
    except Exception as e:  # noqa: BLE001 - every failure is a record of its own
        out.write(f"{esc(path)}\tERROR\t{esc(str(e))}\n")
        return
    for entry in getattr(pe, "DIRECTORY_ENTRY_IMPORT", []):
        out.write(f"{esc(path)}\tIMPORT\t{esc(entry.dll)}\n")
    fixed = getattr(pe, "VS_FIXEDFILEINFO", [])
    if fixed:
        f = fixed[0]
        out.write(f"{esc(path)}\tFIXED\t{f.FileVersionMS}\t{f.FileVersionLS}\t"
                  f"{f.ProductVersionMS}\t{f.ProductVersionLS}\n")
    infos = getattr(pe, "FileInfo", [])
    for info in infos[0] if infos else []:
        if info.Key == b"StringFileInfo":
            for table in info.StringTable:
                for key, value in table.entries.items():
                    out.write(f"{esc(path)}\tSTRING\t{esc(table.LangID)}\t{esc(key)}\t{esc(value)}\n")
        elif info.Key == b"VarFileInfo":
            for var in info.Var:
                for key, value in getattr(var, "entry", {}).items():
                    if key in (b"Translation", "Translation"):
                        out.write(f"{esc(path)}\tTRANSLATION\t{esc(value)}\n")


def main():
    out = sys.stdout
    for line in sys.stdin:
        path = line.rstrip("\n")
        if path:
            dump(path, out)
    out.flush()


if __name__ == "__main__":
    main()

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


def version_index(pe):
    """Which of pefile's version resources (one per language, in directory order) the loader takes
    with no user language: resource 1 (else the first name), neutral, then US English, then its
    first language."""
    leaves = []  # (name id or None, language), in the order pefile parsed them
    root = getattr(pe, "DIRECTORY_ENTRY_RESOURCE", None)
    for rtype in root.entries if root else []:
        if rtype.id != pefile.RESOURCE_TYPE["RT_VERSION"] or not hasattr(rtype, "directory"):
            continue
        for name in rtype.directory.entries:
            for lang in getattr(getattr(name, "directory", None), "entries", []):
                leaves.append((name.id if name.name is None else None, lang.id))
        break
    if not leaves:
        return 0
    wanted = 1 if any(n == 1 for n, _ in leaves) else leaves[0][0]
    candidates = [i for i, (n, _) in enumerate(leaves) if n == wanted]
    for language in (0x0000, 0x0409):
        for i in candidates:
            if leaves[i][1] == language:
                return i
    return candidates[0]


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
    chosen = version_index(pe)
    fixed = getattr(pe, "VS_FIXEDFILEINFO", [])
    if chosen < len(fixed):
        f = fixed[chosen]
        out.write(f"{esc(path)}\tFIXED\t{f.FileVersionMS}\t{f.FileVersionLS}\t"
                  f"{f.ProductVersionMS}\t{f.ProductVersionLS}\n")
    infos = getattr(pe, "FileInfo", [])
    for info in infos[chosen] if chosen < len(infos) else []:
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

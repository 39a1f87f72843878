"""The peer of bench_readers_cli read: python3-pefile over the same list of files, doing the same
work and printing the same fields: the import directory's module names (not the symbols each module
is asked for, which ours does not read), the version text (file version, else product version,
else the FileVersion string), the named strings of the first translation, and a walk of every
resource counting the leaves and their sizes."""
import sys

import pefile

DIRECTORIES = [pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_IMPORT"],
               pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"]]
STRING_NAMES = [b"Comments", b"CompanyName", b"FileDescription", b"FileVersion", b"InternalName",
                b"LegalCopyright", b"LegalTrademarks", b"OriginalFilename", b"PrivateBuild",
                b"ProductName", b"ProductVersion", b"SpecialBuild"]


def leaves(directory):
    count = size = 0
    for entry in getattr(directory, "entries", []):
        if hasattr(entry, "directory"):
            c, s = leaves(entry.directory)
            count, size = count + c, size + s
        elif hasattr(entry, "data"):
            count, size = count + 1, size + entry.data.struct.Size
    return count, size


def dotted(ms, ls):
    return "%d.%d.%d.%d" % (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)


def version_fields(pe):
    """The version text and the first translation's named strings, as ours prints them."""
    infos = pe.FileInfo[0] if getattr(pe, "FileInfo", None) else []
    translation = None
    for info in infos:
        for var in getattr(info, "Var", []):
            pairs = var.entry.get(b"Translation")
            if pairs and translation is None:
                translation = pairs
    strings = {}
    if translation is not None:
        # "0x0409 0x04b0": the StringTable key is the two in hexadecimal, language first.
        words = (translation.decode("ascii", "replace") if isinstance(translation, bytes) else translation).split()
        key = ("%04x%04x" % (int(words[0], 16), int(words[1], 16))).encode() if len(words) == 2 else None
        for info in infos:
            for table in getattr(info, "StringTable", []):
                lang = table.LangID if isinstance(table.LangID, bytes) else table.LangID.encode()
                if key is not None and lang.lower() == key:
                    strings = table.entries
    text = None
    fixed = pe.VS_FIXEDFILEINFO[0] if getattr(pe, "VS_FIXEDFILEINFO", None) else None
    if fixed is not None and (fixed.FileVersionMS or fixed.FileVersionLS):
        text = dotted(fixed.FileVersionMS, fixed.FileVersionLS)
    elif fixed is not None and (fixed.ProductVersionMS or fixed.ProductVersionLS):
        text = dotted(fixed.ProductVersionMS, fixed.ProductVersionLS)
    elif b"FileVersion" in strings:
        text = strings[b"FileVersion"].decode("utf-8", "replace")
    return text, [(name, strings[name]) for name in STRING_NAMES if name in strings]


def main():
    out = sys.stdout
    for line in open(sys.argv[1], encoding="utf-8", errors="surrogateescape"):
        path = line.rstrip("\n")
        try:
            pe = pefile.PE(path, fast_load=True)
            pe.parse_data_directories(directories=DIRECTORIES, import_dllnames_only=True)
        except Exception:  # noqa: BLE001 - a file pefile refuses is skipped, as ours skips it
            continue
        out.write(path + "\n")
        for entry in getattr(pe, "DIRECTORY_ENTRY_IMPORT", []):
            out.write("\timport %s\n" % entry.dll.decode("utf-8", "replace"))
        text, strings = version_fields(pe)
        if text is not None:
            out.write("\tversion %s\n" % text)
        for name, value in strings:
            out.write("\t%s=%s\n" % (name.decode("ascii"), value.decode("utf-8", "replace")))
        count, size = leaves(getattr(pe, "DIRECTORY_ENTRY_RESOURCE", None))
        out.write("\tresources %d %d\n" % (count, size))
        pe.close()


if __name__ == "__main__":
    main()

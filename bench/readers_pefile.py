"""The peer of bench_readers_cli read: python3-pefile over the same list of files, doing the same
work (import module names, version strings, a walk of every resource) and printing the same."""
import sys

import pefile

DIRECTORIES = [pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_IMPORT"],
               pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"]]


def leaves(directory):
    count = size = 0
    for entry in getattr(directory, "entries", []):
        if hasattr(entry, "directory"):
            c, s = leaves(entry.directory)
            count, size = count + c, size + s
        elif hasattr(entry, "data"):
            count, size = count + 1, size + entry.data.struct.Size
    return count, size


def main():
    out = sys.stdout
    for line in open(sys.argv[1], encoding="utf-8", errors="surrogateescape"):
        path = line.rstrip("\n")
        try:
            pe = pefile.PE(path, fast_load=True)
            pe.parse_data_directories(directories=DIRECTORIES)
        except Exception:  # noqa: BLE001 - a file pefile refuses is skipped, as ours skips it
            continue
        out.write(path + "\n")
        for entry in getattr(pe, "DIRECTORY_ENTRY_IMPORT", []):
            out.write("\timport %s\n" % entry.dll.decode("utf-8", "replace"))
        for info in (pe.FileInfo[0] if getattr(pe, "FileInfo", None) else []):
            for table in getattr(info, "StringTable", []):
                for key, value in table.entries.items():
                    out.write("\t%s=%s\n" % (key.decode("utf-8", "replace"), value.decode("utf-8", "replace")))
        count, size = leaves(getattr(pe, "DIRECTORY_ENTRY_RESOURCE", None))
        out.write("\tresources %d %d\n" % (count, size))
        pe.close()


if __name__ == "__main__":
    main()

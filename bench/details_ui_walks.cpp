// The one module walk of opening a File Details sheet, which decides whether the sheet gets its
// Dependent Files page and makes the page's rows, for the largest PE file installed and for the
// installed PE file with the most modules, in-process. Bar: well under the 100 ms a reader may
// take for a file. Rows for scripts/bench (bench/details_ui_walks.sh).
#include "details/exe_image.h"
#include "details/file_dependent_rows.h"
#include "details/module_list.h"
#include "platform/find_data.h"
#include "platform/path_rules.h"

#include "harness/paired.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Where Debian's packages put PE files (libwine, python3-distlib, mingw-w64, nsis).
const char* const kFolders[] = {
    "/usr/lib/x86_64-linux-gnu/wine/x86_64-windows",
    "/usr/lib/i386-linux-gnu/wine/i386-windows",
    "/usr/lib/x86_64-linux-gnu/wine/i386-windows",
    "/usr/lib/python3/dist-packages/distlib",
    "/usr/x86_64-w64-mingw32/lib",
    "/usr/i686-w64-mingw32/lib",
    "/usr/share/nsis/Stubs",
};

struct Subjects {
    std::string largest;
    uint64_t largestSize = 0;
    std::string mostModules;
    size_t moduleCount = 0;
};

const Subjects& FindSubjects()
{
    static const Subjects subjects = [] {
        Subjects s;
        for (const char* folder : kFolders)
            ForEachFolderEntry(folder, [&](const FolderEntry& e) {
                if (e.kind != EntryKind::File)
                    return true;
                const std::string path = JoinPath(folder, e.data.cFileName);
                CExeImage image;
                if (image.Open(path) != CExeImage::kReady)
                    return true;
                image.Close();
                if (e.data.nFileSize > s.largestSize) {
                    s.largest = path;
                    s.largestSize = e.data.nFileSize;
                }
                CModuleList modules;
                if (modules.Build(path) == CModuleList::kBuilt && modules.GetCount() > s.moduleCount) {
                    s.mostModules = path;
                    s.moduleCount = modules.GetCount();
                }
                return true;
            });
        return s;
    }();
    return subjects;
}

const std::string& Subject(int which)
{
    return which == 0 ? FindSubjects().largest : FindSubjects().mostModules;
}

} // namespace

int main()
{
    const Subjects& s = FindSubjects();
    if (s.largest.empty())
        return 1;
    std::printf("largest PE file: %s (%llu bytes)\n", s.largest.c_str(),
                static_cast<unsigned long long>(s.largestSize));
    std::printf("most modules:    %s (%zu modules)\n", s.mostModules.c_str(), s.moduleCount);
    for (int which : {0, 1}) {
        const std::string& path = Subject(which);
        const std::string name = NameOfPath(path);
        const std::string what = which == 0
                                     ? " of the largest PE file installed (" + name + ", " +
                                           bench::Count(static_cast<long>(s.largestSize / 1024)) + " KB)"
                                     : " of the installed PE file with the most modules (" + name + ", " +
                                           std::to_string(s.moduleCount) + ")";
        size_t rows = 0;
        const std::vector<double> t = bench::Alternate({{"walk", [&] {
                                                             const auto filled = DependentFileRows(path);
                                                             rows = filled ? filled->size() : 0;
                                                         }}});
        bench::Row("File Details: the sheet's one module walk and its Dependent Files rows (" +
                   std::to_string(rows) + ")," + what)
            .Ours(t[0])
            .Bar("ours<=0.1")
            .How("in-process, hot")
            .Print();
    }
    return 0;
}

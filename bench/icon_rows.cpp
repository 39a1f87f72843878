// The memory that many rows of one large icon cost: hard links of one 4 MB .ico (a 1024-pixel
// 32-bit image) added to the file list as Open Folder adds them. Identical icons share one entry,
// so the rows cost their records, not an icon each. Prints one row: the growth of the process's
// peak resident size over the adding.   bench_icon_rows FOLDER
#include "core/process_state.h"
#include "details/type_icon.h"
#include "filelist/file_list.h"
#include "harness/paired.h"
#include "harness/proc_status.h"
#include "platform/find_data.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = uint8_t(v >> (8 * i));
}

// An .ico of one 32-bit image of side pixels: header, one entry, BITMAPINFOHEADER, colours, mask.
std::vector<uint8_t> BigIcon(uint32_t side)
{
    const size_t colours = size_t(side) * side * 4, mask = size_t(side) / 8 * side;
    const size_t image = 40 + colours + mask;
    std::vector<uint8_t> b(6 + 16 + image, 0);
    b[2] = 1;
    b[4] = 1;
    b[6 + 4] = 1;  // planes
    b[6 + 6] = 32; // bits
    Put32(b, 6 + 8, uint32_t(image));
    Put32(b, 6 + 12, 22);
    Put32(b, 22, 40);
    Put32(b, 26, side);
    Put32(b, 30, side * 2);
    b[34] = 1;
    b[36] = 32;
    for (size_t i = 0; i < colours; i += 4)
        Put32(b, 22 + 40 + i, 0xFF000000u | uint32_t(i * 2654435761u >> 8));
    return b;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const long n = bench::Scaled(1000);
    const fs::path folder = argv[1];
    fs::create_directories(folder);
    const fs::path first = folder / "icon-0.ico";
    if (!fs::exists(first)) {
        const std::vector<uint8_t> bytes = BigIcon(1024);
        std::ofstream(first, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    for (long i = 1; i < n; ++i)
        if (const fs::path link = folder / ("icon-" + std::to_string(i) + ".ico"); !fs::exists(link))
            fs::create_hard_link(first, link);

    ScopedProcessState state;
    CFileList list{ReadOwnSmallIcon};
    const long before = ProcStatusBytes("VmHWM:");
    for (long i = 0; i < n; ++i) {
        const std::string path = (folder / ("icon-" + std::to_string(i) + ".ico")).string();
        win::WIN32_FIND_DATA data;
        if (FindFile(path, data))
            list.AddFileEntry(CListControl::kAppend, data, path);
    }
    const long grown = ProcStatusBytes("VmHWM:") - before;
    std::fprintf(stderr, "%d rows, %d images, peak grew by %ld bytes\n", list.List().GetItemCount(),
                 list.Images().Count(), grown);
    bench::Row("Memory of " + bench::Count(n) + " rows of one 4 MB icon (hard links)")
        .Ours(double(grown))
        .Unit("bytes")
        .Bar("ours<=50000000")
        .How("peak resident size, in-process")
        .Print();
    return 0;
}

// The file list reader's line splitter over arbitrary bytes: fed whole and fed in pieces (the first
// byte chooses the piece size) it must give the same lines, none holding a line feed.
#include "gathering/line_splitter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t piece = 1 + data[0] % 17;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    std::vector<std::string> whole, pieces;
    CLineSplitter a([&](const std::string& line) { whole.push_back(line); });
    a.Feed(bytes);
    a.Finish();
    CLineSplitter b([&](const std::string& line) { pieces.push_back(line); });
    for (size_t at = 0; at < bytes.size(); at += piece)
        b.Feed(bytes.substr(at, piece));
    b.Finish();

    if (whole != pieces)
        std::abort();
    size_t total = 0;
    for (const std::string& line : whole) {
        if (line.find('\n') != std::string::npos)
            std::abort();
        total += line.size();
    }
    if (total > bytes.size())
        std::abort();
    return 0;
}

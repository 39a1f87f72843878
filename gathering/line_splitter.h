#pragma once
// Lines of a text that arrives in pieces, for the file list reader.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

// Splits bytes that arrive in pieces into lines. A line ends at LF; one CR before the LF goes
// with it. Whatever follows the last LF is a line of its own when the input ends. With NUL as the
// end (names as `find -print0` gives them) a line ends at NUL and nothing else is taken off.
// A line longer than maxLine bytes is never passed on: its bytes are dropped as they arrive, so
// the splitter holds at most maxLine bytes whatever it is fed.
class CLineSplitter {
  public:
    using LineSink = std::function<void(const std::string& line)>;
    // Far beyond any path a file system takes, far below what would strain memory.
    static constexpr size_t kMaxLine = size_t{1} << 20;

    explicit CLineSplitter(LineSink sink, char end = '\n', size_t maxLine = kMaxLine)
        : m_sink(std::move(sink)), m_end(end), m_nMaxLine(maxLine)
    {
    }

    // Told of each line too long to pass on, in its place among the lines (for a reader that
    // counts lines and says which one it left out).
    void OnOverlong(std::function<void()> overlong) { m_overlong = std::move(overlong); }

    void Feed(std::string_view bytes);
    void Finish();

  private:
    // Appends to the line being gathered, or drops the bytes once it is too long.
    void Append(std::string_view bytes);
    void EndLine(bool atEnd);

    LineSink m_sink;
    std::function<void()> m_overlong;
    char m_end;
    size_t m_nMaxLine;
    std::string m_partial;
    bool m_bOverlong = false; // the line being gathered went past the limit
    bool m_bAny = false;      // bytes of an unfinished line have arrived
};

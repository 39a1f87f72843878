#pragma once
// Lines of a text that arrives in pieces, for the file list reader.
#include <functional>
#include <string>
#include <string_view>
#include <utility>

// Splits bytes that arrive in pieces into lines. A line ends at LF; one CR before the LF goes
// with it. Whatever follows the last LF is a line of its own when the input ends. With NUL as the
// end (names as `find -print0` gives them) a line ends at NUL and nothing else is taken off.
class CLineSplitter {
  public:
    using LineSink = std::function<void(const std::string& line)>;
    explicit CLineSplitter(LineSink sink, char end = '\n') : m_sink(std::move(sink)), m_end(end) {}

    void Feed(std::string_view bytes);
    void Finish();

  private:
    LineSink m_sink;
    char m_end;
    std::string m_partial;
};

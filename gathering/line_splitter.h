#pragma once
// Lines of a text that arrives in pieces, for the file list reader.
#include <functional>
#include <string>
#include <string_view>
#include <utility>

// Splits bytes that arrive in pieces into lines. A line ends at LF; one CR before the LF goes
// with it. Whatever follows the last LF is a line of its own when the input ends.
class CLineSplitter {
  public:
    using LineSink = std::function<void(const std::string& line)>;
    explicit CLineSplitter(LineSink sink) : m_sink(std::move(sink)) {}

    void Feed(std::string_view bytes);
    void Finish();

  private:
    LineSink m_sink;
    std::string m_partial;
};

#include "stamp/stamp_git.h"

#include "stamp/stamp_texts.h"

#include <QProcess>

#include <charconv>
#include <unordered_set>

namespace {

// The output of git with args, or an error.
bool RunGit(const std::string& folder, const QStringList& args, std::string& out, std::string& error)
{
    QProcess git;
    if (!folder.empty())
        git.setWorkingDirectory(QString::fromStdString(folder));
    git.setProcessChannelMode(QProcess::SeparateChannels);
    git.start(QStringLiteral("git"), args, QIODevice::ReadOnly);
    if (!git.waitForStarted(-1)) {
        error = StampTr(QT_TRANSLATE_NOOP("StampText", "git cannot be started"));
        return false;
    }
    git.closeWriteChannel();
    QByteArray bytes;
    while (git.state() != QProcess::NotRunning) {
        git.waitForReadyRead(-1);
        bytes += git.readAllStandardOutput();
    }
    bytes += git.readAllStandardOutput();
    if (git.exitStatus() != QProcess::NormalExit || git.exitCode() != 0) {
        error = WithBytes(StampText::tr("git %1 failed: %2"), args.first().toStdString());
        const std::string said = git.readAllStandardError().trimmed().toStdString();
        const size_t at = error.find("%2");
        if (at != std::string::npos)
            error.replace(at, 2, said.empty() ? "?" : said);
        return false;
    }
    out.assign(bytes.constData(), static_cast<size_t>(bytes.size()));
    return true;
}

} // namespace

bool ParseGitLog(std::string_view log, std::string_view tracked,
                 std::unordered_map<std::string, win::FILETIME>& dates)
{
    std::unordered_set<std::string_view> wanted;
    for (size_t pos = 0; pos < tracked.size();) {
        const size_t nul = tracked.find('\0', pos);
        const size_t end = nul == std::string_view::npos ? tracked.size() : nul;
        if (end > pos)
            wanted.insert(tracked.substr(pos, end - pos));
        pos = end + 1;
    }
    bool haveCommit = false;
    bool firstName = false;
    win::FILETIME when;
    for (size_t pos = 0; pos < log.size() && dates.size() < wanted.size();) {
        const size_t nul = log.find('\0', pos);
        const size_t end = nul == std::string_view::npos ? log.size() : nul;
        std::string_view token = log.substr(pos, end - pos);
        pos = end + 1;
        if (!token.empty() && token[0] == '\x01') {
            int64_t seconds = 0;
            token.remove_prefix(1);
            const auto [stop, ec] = std::from_chars(token.data(), token.data() + token.size(), seconds);
            if (ec != std::errc() || stop != token.data() + token.size() || seconds < 0 ||
                seconds > 253402300799LL)
                return false;
            when = U64ToFileTime(static_cast<uint64_t>(seconds + kFileTimeUnixEpochSeconds) *
                                 kFileTimeTicksPerSecond);
            haveCommit = true;
            firstName = true;
            continue;
        }
        if (!haveCommit)
            return false;
        // The names follow the commit's line on a line of their own.
        if (firstName && !token.empty() && token[0] == '\n')
            token.remove_prefix(1);
        firstName = false;
        if (token.empty())
            continue;
        if (const auto it = wanted.find(token); it != wanted.end())
            dates.emplace(std::string(token), when); // the first seen is the newest
    }
    return true;
}

GitDates ReadGitDates(const std::string& folder)
{
    GitDates result;
    std::string top;
    if (!RunGit(folder, {QStringLiteral("rev-parse"), QStringLiteral("--show-toplevel")}, top, result.error))
        return result;
    while (!top.empty() && (top.back() == '\n' || top.back() == '\r'))
        top.pop_back();
    std::string tracked, log;
    if (!RunGit(top, {QStringLiteral("ls-files"), QStringLiteral("-z")}, tracked, result.error) ||
        !RunGit(top,
                {QStringLiteral("log"), QStringLiteral("--no-merges"), QStringLiteral("--no-renames"),
                 QStringLiteral("-z"), QStringLiteral("--format=%x01%ct"), QStringLiteral("--name-only"),
                 QStringLiteral("--no-color"), QStringLiteral("--no-textconv")},
                log, result.error))
        return result;
    if (!ParseGitLog(log, tracked, result.dates)) {
        result.error = StampTr(QT_TRANSLATE_NOOP("StampText", "git log gave output that cannot be read"));
        return result;
    }
    result.top = top;
    return result;
}

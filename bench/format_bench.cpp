// Formatting the dates and sizes of many rows, in-process, beside Qt (QLocale::toString of a
// QDateTime per row) and C (localtime_r and strftime) writing the same text: en_US, DateFormat 1
// ("1/15/2024 1:05:09 PM"), TZ=Europe/Berlin for every side. Rows for scripts/bench
// (bench/format.sh).
#include "core/process_state.h"
#include "filelist/format.h"
#include "harness/paired.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

// Times of a release: within thirty days, to the second.
std::vector<win::FILETIME> ReleaseTimes(long n)
{
    std::vector<win::FILETIME> v;
    v.reserve(static_cast<size_t>(n));
    const uint64_t start = (1700000000ULL + 11644473600ULL) * 10000000ULL;
    for (long i = 0; i < n; ++i)
        v.push_back(
            U64ToFileTime(start + static_cast<uint64_t>(i * 2654435761L % (30 * 86400)) * 10000000ULL));
    return v;
}

// Times spread over centuries, about eleven days apart: hardly two on one day.
std::vector<win::FILETIME> Times(long n)
{
    std::vector<win::FILETIME> v;
    v.reserve(static_cast<size_t>(n));
    uint64_t t = (1000000000ULL + 11644473600ULL) * 10000000ULL;
    for (long i = 0; i < n; ++i) {
        t += 9460800000000ULL + static_cast<uint64_t>(i % 977) * 10000000ULL; // ~11 days
        v.push_back(U64ToFileTime(t % ((2030ULL - 1601ULL) * 31556952ULL * 10000000ULL) + 1));
    }
    return v;
}

// Text is appended to one buffer, emptied every megabyte, as the export does.
void Flush(std::string& out)
{
    if (out.size() >= (1u << 20))
        out.clear();
}

} // namespace

int main(int argc, char** argv)
{
    ::setenv("TZ", "Europe/Berlin", 1);
    ::tzset();
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Process().DateFormat = 1;
    Process().SizeFormat = 0;

    const long n = bench::Scaled(1000000);
    std::vector<win::FILETIME> times = ReleaseTimes(n);
    std::string out;
    out.reserve(2u << 20);
    const QLocale locale;
    const QString picture = QStringLiteral("M/d/yyyy h:mm:ss AP");

    auto qt = [&] {
        for (const win::FILETIME& ft : times) {
            const auto ms = static_cast<qint64>(FileTimeToU64(ft) / 10000) - 11644473600000LL;
            const QByteArray text = locale.toString(QDateTime::fromMSecsSinceEpoch(ms), picture).toUtf8();
            out.append(text.constData(), static_cast<size_t>(text.size()));
            Flush(out);
        }
    };
    auto c = [&] {
        char buf[64];
        for (const win::FILETIME& ft : times) {
            const time_t t = static_cast<time_t>(FileTimeToU64(ft) / 10000000 - 11644473600LL);
            tm parts{};
            localtime_r(&t, &parts);
            out.append(buf, std::strftime(buf, sizeof buf, "%m/%d/%Y %I:%M:%S %p", &parts));
            Flush(out);
        }
    };
    const std::string count = bench::Count(n);
    const auto rows = [&](const char* what) {
        std::vector<double> t = bench::Alternate({{"ours",
                                                   [&] {
                                                       CRowFormatter formatter(Process().Formats());
                                                       for (const win::FILETIME& ft : times) {
                                                           formatter.AppendDateTime(out, ft);
                                                           Flush(out);
                                                       }
                                                   }},
                                                  {"qt", qt},
                                                  {"c", c}});
        bench::Row("Date and time of " + count + " rows " + what + ", one formatter (export)")
            .Ours(t[0])
            .Peer("QLocale::toString", t[1])
            .Peer("localtime_r + strftime", t[2])
            .Bar("peer<=1")
            .How("in-process, hot, same warm-up")
            .Print();
    };
    rows("of one month");
    times = Times(n);
    rows("a day or more apart");
    {
        std::vector<double> t = bench::Alternate({{"ours",
                                                   [&] {
                                                       std::string text;
                                                       for (const win::FILETIME& ft : times) {
                                                           FormatFileDateTime(text, ft, Process().Formats());
                                                           out += text;
                                                           Flush(out);
                                                       }
                                                   }},
                                                  {"qt", qt},
                                                  {"c", c}});
        bench::Row("Date and time of " + count + " rows a day or more apart, one call each (view, printing)")
            .Ours(t[0])
            .Peer("QLocale::toString", t[1])
            .Peer("localtime_r + strftime", t[2])
            .Bar("peer<=1")
            .How("in-process, hot, same warm-up")
            .Print();
    }
    {
        std::vector<uint64_t> sizes;
        uint64_t size = 1;
        for (long i = 0; i < n; ++i) {
            size = size * 6364136223846793005ULL + 1442695040888963407ULL;
            sizes.push_back(size >> (i % 40 + 20));
        }
        std::vector<double> t = bench::Alternate({{"ours",
                                                   [&] {
                                                       CRowFormatter formatter(Process().Formats());
                                                       for (const uint64_t s : sizes) {
                                                           formatter.AppendSize(out, s);
                                                           Flush(out);
                                                       }
                                                   }},
                                                  {"qt", [&] {
                                                       for (const uint64_t s : sizes) {
                                                           out +=
                                                               locale.toString(qulonglong{s}).toStdString();
                                                           Flush(out);
                                                       }
                                                   }}});
        bench::Row("Sizes of " + count + " rows with comma groups, one formatter")
            .Ours(t[0])
            .Peer("QLocale::toString", t[1])
            .Bar("peer<=1")
            .How("in-process, hot, same warm-up")
            .Print();
    }
    return 0;
}

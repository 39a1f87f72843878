#pragma once
// In-process side of the bench contract (bench/README.md): alternating timed runs and the row
// line that scripts/bench collects. Header only, so a bench program needs nothing else.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace bench {

inline double Scale()
{
    const char* s = std::getenv("BENCH_SCALE");
    return s ? std::atof(s) : 1.0;
}

// base scaled by BENCH_SCALE, at least 1.
inline long Scaled(long base)
{
    return std::max(1L, static_cast<long>(static_cast<double>(base) * Scale() + 0.5));
}

inline int Pairs()
{
    const char* s = std::getenv("BENCH_PAIRS");
    return std::max(5, s ? std::atoi(s) : 5);
}

struct Side {
    std::string name;
    std::function<void()> run;
    std::function<void()> prep = {}; // untimed, before every run of this side
};

// One untimed warm-up round, then Pairs() rounds running every side in turn (A B A B ...).
// Returns each side's median seconds, in the order given.
inline std::vector<double> Alternate(const std::vector<Side>& sides)
{
    const int rounds = Pairs();
    std::vector<std::vector<double>> times(sides.size());
    for (int r = -1; r < rounds; ++r) {
        for (size_t s = 0; s < sides.size(); ++s) {
            if (sides[s].prep)
                sides[s].prep();
            const auto start = std::chrono::steady_clock::now();
            sides[s].run();
            const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (r >= 0)
                times[s].push_back(t);
        }
    }
    std::vector<double> medians;
    for (auto& t : times) {
        std::sort(t.begin(), t.end());
        const size_t n = t.size();
        medians.push_back(n % 2 ? t[n / 2] : (t[n / 2 - 1] + t[n / 2]) / 2);
    }
    return medians;
}

// Builds and prints one row: bench::Row("Export of 1,000 rows").Ours(a).Floor(b).Bar("floor<=2").Print();
class Row {
  public:
    explicit Row(std::string measure) { Add("measure", std::move(measure)); }
    Row& Ours(double v) { return Add("ours", Number(v)); }
    Row& Peer(const std::string& name, double v) { return Add("peer." + name, Number(v)); }
    Row& Floor(double v) { return Add("floor", Number(v)); }
    Row& Bar(const std::string& bar) { return Add("bar", bar); }
    Row& Unit(const std::string& unit) { return Add("unit", unit); }
    Row& How(const std::string& how) { return Add("how", how); }
    void Print() const
    {
        std::printf("row%s\n", m_line.c_str());
        std::fflush(stdout);
    }

  private:
    Row& Add(const std::string& key, const std::string& value)
    {
        m_line += '\t' + key + '=' + value;
        return *this;
    }
    static std::string Number(double v)
    {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.6g", v);
        return buf;
    }
    std::string m_line;
};

// "1,000,000"
inline std::string Count(long n)
{
    const std::string digits = std::to_string(n);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0 && digits[i - 1] != '-')
            out += ',';
        out += digits[i];
    }
    return out;
}

} // namespace bench

#pragma once
// What the benchmarks share: the shape of N points, a string sink for pugixml, the sample charts,
// the per-item counters, the peak memory, and a main that runs them under a QCoreApplication.
//
// Both sides write tens of megabytes per run. On virtual machines a first touch of a page can cost
// more than writing it, so by default the allocator keeps freed memory and every run writes into
// recycled pages; VURLO_BENCH_FRESH_PAGES=1 keeps the allocator's defaults instead.

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QtGlobal>
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <malloc.h>
#include <unistd.h>
#include <string>

namespace bench {

/// N points as 10 series of N/10 categories; where a series would pass the generator's 32767-point
/// limit (1M points), as many series of 25,000 points as needed.
struct Shape {
    int series;
    int categories;
};

inline Shape shapeFor(int64_t points) {
    int series = 10;
    while (points / series > 25000)
        series += 10;
    return {series, int(points / series)};
}

struct StringWriter final : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

/// The timed loop of pugixml writing the document `utf8` (raw format, no declaration).
inline void pugiSerialise(benchmark::State& state, const QByteArray& utf8) {
    pugi::xml_document doc;
    if (!doc.load_buffer(utf8.constData(), size_t(utf8.size()))) {
        state.SkipWithError("the document does not parse");
        return;
    }
    for (auto _ : state) {
        StringWriter w;
        w.text.reserve(size_t(utf8.size()));
        doc.save(w, "", pugi::format_raw | pugi::format_no_declaration);
        benchmark::DoNotOptimize(w.text.size());
    }
}

/// The value of category `i` in data set `set` of the sample charts: varied, never a whole number.
inline double valueAt(qsizetype i, qsizetype set) {
    return double((i * 7 + set * 13) % 1000) + 0.5;
}

/// The sample charts' private record.
inline const QString kSampleRecord =
    QStringLiteral("<PP_Internal><chart animation='0' themename='Default'/></PP_Internal>");

/// A multi-series chart of `sets` data sets over `categories` categories, with a caption, a
/// subcaption, a number prefix and the private record (none, as a host hands a chart in, when
/// `record` is false).
inline QString multiSeries(qsizetype sets, qsizetype categories, bool record = true) {
    QString xml = QStringLiteral("<chart caption='Sales' subcaption='By day' numberprefix='$' showvalues='0' "
                                 "animation='0'><categories>");
    xml.reserve(xml.size() + (sets + 1) * categories * 24 + 128);
    for (qsizetype i = 0; i < categories; ++i)
        xml += QStringLiteral("<category label='Day %1'/>").arg(i);
    xml += QStringLiteral("</categories>");
    for (qsizetype s = 0; s < sets; ++s) {
        xml += QStringLiteral("<dataset seriesName='Store %1'>").arg(s);
        for (qsizetype i = 0; i < categories; ++i)
            xml += QStringLiteral("<set value='%1'/>").arg(valueAt(i, s));
        xml += QStringLiteral("</dataset>");
    }
    return xml + (record ? kSampleRecord : QString()) + QStringLiteral("</chart>");
}

/// The resident size now, in bytes (0 where the system does not say).
inline double residentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) : 0;
}

/// The peak resident size since the last resetPeak, in bytes (0 where the system does not say).
inline double peakResidentBytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() * 1024;
    return 0;
}

/// Starts a new peak for peakResidentBytes.
inline void resetPeak() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

/// Items per second, and the time per item in nanoseconds under `name`.
inline void setCounters(benchmark::State& state, int64_t items, const char* name) {
    state.SetItemsProcessed(state.iterations() * items);
    state.counters[name] = benchmark::Counter(double(items) * 1e-9,
                                              benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

/// The 1k, 10k, 100k and 1M sizes, in milliseconds.
inline void sizes(benchmark::internal::Benchmark* b) {
    for (const int64_t n : {1000, 10000, 100000, 1000000})
        b->Arg(n);
    b->Unit(benchmark::kMillisecond);
}

/// Runs the registered benchmarks; the code under test lets pending events run, as in the wizard.
/// `Application` is QApplication where the code under test makes windows.
template <typename Application = QCoreApplication> int runBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIntValue("VURLO_BENCH_FRESH_PAGES") == 0) {
        mallopt(M_MMAP_THRESHOLD, 1 << 30);
        mallopt(M_TRIM_THRESHOLD, 1 << 30);
    }
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench

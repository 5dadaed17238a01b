#pragma once
// What the benchmarks share: a scratch database, and how a step is timed (the median of
// several runs, in milliseconds).

#include "data/database.h"
#include "data/settings.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

#include <algorithm>
#include <functional>
#include <vector>

namespace bench {

// Keeps the benchmark's settings in its scratch folder and opens (or creates) the database
// file; says why and answers false when it cannot.
inline bool openDatabase(const QTemporaryDir& scratch, const QString& path)
{
    settings::useFile(scratch.filePath(QStringLiteral("settings.ini")));
    QString error;
    if (!db::openAt(path, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    return true;
}

// The median time of `runs` runs of body(run). With `shortRuns`, a step whose first run
// takes under 5 ms is run that many times instead, so short steps are not read from noise.
inline double medianMs(int runs, const std::function<void(int run)>& body, int shortRuns = 0)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        if (run == 1 && shortRuns > runs && times.front() < 5)
            runs = shortRuns;
        QElapsedTimer t;
        t.start();
        body(run);
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace bench

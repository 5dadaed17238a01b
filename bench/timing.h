#pragma once
// How the benchmarks time a step: the median of several runs, in milliseconds.

#include <QElapsedTimer>

#include <algorithm>
#include <functional>
#include <vector>

namespace bench {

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

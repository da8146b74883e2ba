// The console report of a benchmark program that also keeps the time per iteration of every run, so
// that the program can print its ratios against the baseline at the end. A run is found by its full name
// and by the name before its first "/" (the first run of that name). With repetitions, every repetition's
// time is kept too, by the name before the first "/repeats:", for their median.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace korvex::bench {

// The monotonic clock in microseconds (the simulator's clock values use the same clock).
inline int64_t ahoraUs()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The p-th percentile (0..1) of the values, nearest rank; 0 without values.
inline double percentil(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * double(v.size() - 1) + 0.5))];
}

// A screen's figures against the road's own in the same run: the 99th percentiles of one step (a cycle, a
// delivery) and of end to end with the screen, and end to end of the road alone, in microseconds.
struct TContraCamino {
    const char* nombre;
    double paso = -1, extremo = -1, referencia = -1;
};

// Runs `medir(conPantalla, p99Paso, p99Extremo)` once without the screen, then with it, for each of the
// benchmark's iterations; false (and the run skipped) when either does not run.
inline bool medirContraCamino(benchmark::State& state, TContraCamino& r,
                              const std::function<bool(bool, double&, double&)>& medir)
{
    for (auto _ : state) {
        double paso = 0, extremo = 0, refPaso = 0, refExtremo = 0;
        if (!medir(false, refPaso, refExtremo) || !medir(true, paso, extremo)) {
            state.SkipWithError("the live values did not run");
            return false;
        }
        r.paso = paso;
        r.extremo = extremo;
        r.referencia = refExtremo;
    }
    state.counters["p99_end_ms"] = r.extremo / 1000;
    return true;
}

class InformeTiempos : public benchmark::ConsoleReporter {
public:
    InformeTiempos() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            // With --benchmark_report_aggregates_only only the aggregates arrive: their median is kept.
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                const std::string nombre = r.run_name.str();
                medianas[nombre.substr(0, nombre.find("/repeats:"))] = r.GetAdjustedRealTime();
            }
            if (r.run_type == Run::RT_Iteration && r.iterations > 0) {
                const std::string nombre = r.benchmark_name();
                tiempos[nombre] = r.GetAdjustedRealTime();
                tiemposCpu[nombre] = r.GetAdjustedCPUTime();
                tiempos.emplace(nombre.substr(0, nombre.find('/')), r.GetAdjustedRealTime());
                repeticiones[nombre.substr(0, nombre.find("/repeats:"))].push_back(r.GetAdjustedRealTime());
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // The time per iteration of a run, 0 when it did not run.
    double tiempo(const std::string& nombre) const
    {
        const auto it = tiempos.find(nombre);
        return it == tiempos.end() ? 0.0 : it->second;
    }

    // The CPU time per iteration of a run (the measuring thread's, as the benchmark library takes it), 0 when
    // it did not run: unlike the wall time it leaves out the waits for a core of a busy machine.
    double tiempoCpu(const std::string& nombre) const
    {
        const auto it = tiemposCpu.find(nombre);
        return it == tiemposCpu.end() ? 0.0 : it->second;
    }

    // The median time per iteration over the repetitions of a run (its name without "/repeats:..."),
    // 0 when it did not run.
    double mediana(const std::string& nombre) const
    {
        if (const auto m = medianas.find(nombre); m != medianas.end())
            return m->second;
        const auto it = repeticiones.find(nombre);
        if (it == repeticiones.end() || it->second.empty())
            return 0.0;
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }

    std::map<std::string, double> tiempos;
    std::map<std::string, double> tiemposCpu;
    std::map<std::string, std::vector<double>> repeticiones;
    std::map<std::string, double> medianas;
};

} // namespace korvex::bench

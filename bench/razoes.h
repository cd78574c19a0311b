#ifndef ZENTOKA_BENCH_RAZOES_H
#define ZENTOKA_BENCH_RAZOES_H

#include "mediana.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

// Prints the runs as the console does, then, for the default and the crowded world, each form's
// time per tick against the benchmark `tick/WORLD_off` of the same run (medians of the
// repetitions): a ratio that holds on a machine whose speed drifts from one run to the next.
class RazoesSemCom : public benchmark::ConsoleReporter {
public:
    RazoesSemCom(const char *titulo, std::initializer_list<const char *> formas)
        : titulo(titulo), formas(formas)
    {
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                segundos[r.run_name.function_name].push_back(
                    r.real_accumulated_time / static_cast<double>(r.iterations));
        ConsoleReporter::ReportRuns(runs);
    }

    void razoes() const
    {
        std::printf("\nticks per second %s, same worlds, same run (median of the repetitions):\n", titulo);
        for (const char *cenario : {"default", "crowded"}) {
            const auto sem = segundos.find(std::string("tick/") + cenario + "_off");
            if (sem == segundos.end())
                continue;
            const double t0 = mediana(sem->second);
            std::printf("  %-8s off %10.1f us", cenario, t0 * 1e6);
            for (const char *forma : formas) {
                const auto f = segundos.find(std::string("tick/") + cenario + "_" + forma);
                if (f == segundos.end())
                    continue;
                const double t = mediana(f->second);
                std::printf("   %s %10.1f us (%.3f)", forma, t * 1e6, t0 / t);
            }
            std::printf("\n");
        }
    }

private:
    const char *titulo;
    std::vector<const char *> formas;
    std::map<std::string, std::vector<double>> segundos;
};

#endif

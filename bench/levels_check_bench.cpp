// Time to check the whole shipped level set: every level played on easy,
// normal and hard by the checker's four players (what make test runs).
#include <benchmark/benchmark.h>

#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "check.h"

namespace {

// The set make test checks: data/level.dat as the build made it.
std::vector<kchk_entry> shipped_levels()
{
    std::vector<kchk_entry> entries;
    kchk_read_dat(std::string(KESTRIX_SOURCE_DIR) + "/data/level.dat", &entries);
    return entries;
}

void BM_CheckWholeSet(benchmark::State &state)
{
    const std::vector<kchk_entry> entries = shipped_levels();
    FILE *sink = std::fopen("/dev/null", "w");
    for (auto _ : state)
        benchmark::DoNotOptimize(kchk_run(entries, kchk_budget{}, sink));
    std::fclose(sink);
    state.counters["levels"] = static_cast<double>(entries.size());
}
BENCHMARK(BM_CheckWholeSet)->Unit(benchmark::kSecond)->Iterations(1);

// One level on the three difficulties, by cube size.
void BM_CheckOneLevel(benchmark::State &state)
{
    const std::vector<kchk_entry> entries = shipped_levels();
    const kchk_entry *pick = nullptr;
    for (const kchk_entry &e : entries)
        if (e.level.size == state.range(0) && !pick)
            pick = &e;
    if (!pick) {
        state.SkipWithError("no level of that size");
        return;
    }
    FILE *sink = std::fopen("/dev/null", "w");
    for (auto _ : state)
        benchmark::DoNotOptimize(kchk_run({*pick}, kchk_budget{}, sink));
    std::fclose(sink);
    state.SetLabel("level " + std::to_string(pick->level_no));
}
BENCHMARK(BM_CheckOneLevel)->Arg(3)->Arg(5)->Arg(7)->Arg(9)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

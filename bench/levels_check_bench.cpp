// Time to check the whole shipped level set: every level played on easy,
// normal and hard by the checker's player (what make test runs).
#include <benchmark/benchmark.h>

#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <algorithm>
#include <string>
#include <vector>

#include "check.h"

namespace {

std::vector<kchk_entry> shipped_levels()
{
    const std::string dir = std::string(KESTRIX_SOURCE_DIR) + "/content/levels";
    std::vector<std::string> files;
    if (DIR *d = opendir(dir.c_str())) {
        while (dirent *e = readdir(d)) {
            const std::string name = e->d_name;
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".lvl") == 0)
                files.push_back(dir + "/" + name);
        }
        closedir(d);
    }
    std::sort(files.begin(), files.end());
    std::vector<kchk_entry> entries;
    for (const std::string &f : files) {
        kchk_entry e;
        e.name = f;
        e.level_no = kchk_level_number(f, static_cast<int>(entries.size()) + 1);
        if (klv_parse_file(f, &e.level, nullptr))
            entries.push_back(std::move(e));
    }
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
    state.SetLabel(pick->name.substr(pick->name.find_last_of('/') + 1));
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

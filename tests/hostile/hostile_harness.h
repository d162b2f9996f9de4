// The mutation harness for stored state and outside data: seeds made by saving real state,
// mutated inputs fed one by one to a loader inside a watch for crashes, heap damage, hangs
// and oversized allocations. Each loader of test_hostile is one campaign.
#ifndef VORNA_TESTS_HOSTILE_HOSTILE_HARNESS_H
#define VORNA_TESTS_HOSTILE_HOSTILE_HARNESS_H

#include <afx.h>

#include <functional>
#include <string>
#include <vector>

namespace hostile
{
typedef std::vector<BYTE> Bytes;

// xorshift64*: the same seed gives the same inputs on every machine.
class Rng
{
public:
    explicit Rng(ULONGLONG seed) : m_state(seed != 0 ? seed : 0x9E3779B97F4A7C15ull) {}
    ULONGLONG Next();
    // 0 .. n-1 (0 for n 0).
    size_t Below(size_t n) { return n == 0 ? 0 : (size_t)(Next() % n); }

private:
    ULONGLONG m_state;
};

// One mutated input from the seeds: bit flips, byte runs, truncation, splices of two seeds,
// 32- and 16-bit counts set to 0, -1, 2^31-1 and kin, archive back-references (an object
// named again, or inside itself), repeated and removed runs.
Bytes Mutate(Rng& rng, const std::vector<Bytes>& seeds);

// Settings of a run: VORNA_HOSTILE_COUNT inputs per loader (default 200, what CI runs),
// VORNA_HOSTILE_SEED (default fixed), VORNA_HOSTILE_OUT the folder that keeps inputs that
// found something (default: the working folder), VORNA_HOSTILE_FIRST the first mutation of
// the seed's sequence that is loaded (default 0): the ones before it are made but not loaded,
// so runs over consecutive ranges load exactly the inputs, under the same numbers, that one
// run over the whole range would.
struct Settings
{
    ULONGLONG seed;
    long long count;
    long long first;
    std::wstring outDir;
    static Settings FromEnvironment();
};

// The loader's answer to one input.
enum Outcome
{
    Taken,   // loaded (perhaps partly), used, saved again
    Refused, // refused as damaged
};

struct Report
{
    long long inputs = 0;
    long long refused = 0;
    std::vector<std::string> findings; // each with the file its input was kept in
};

// Feeds the seeds themselves, then `count` mutations from the `first`, to `feed`. A crash or hang ends the
// process with a message naming the loader and the file the input was kept in. Heap damage,
// allocations above 16 MB, exceptions that leave `feed` and failed consistency checks
// (Fail) are findings; a loader stops at its fifth.
Report Run(const char* loader, const std::vector<Bytes>& seeds, const std::function<Outcome(const Bytes&)>& feed);

// A consistency check of the loaded object failed although the loader took the input.
void Fail(const std::string& message);

// Runs an archive load (`load` reads from the archive over the bytes): Refused when it
// throws the archive's, file or memory exception.
Outcome LoadArchive(const Bytes& bytes, const std::function<void(CArchive&)>& load);
// The bytes an archive store writes.
Bytes StoreArchive(const std::function<void(CArchive&)>& store);

// Whether a stretch of time left the machine processors free: on average at least half a
// processor idle (times in any one unit, summed over the processors; `total` includes the
// idle time). Without figures (`total` 0) the stretch counts as free.
bool HadProcessorsFree(ULONGLONG idle, ULONGLONG total, DWORD processors);
} // namespace hostile

#endif  // VORNA_TESTS_HOSTILE_HOSTILE_HARNESS_H

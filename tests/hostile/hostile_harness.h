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

// A value of a binary seed that its loader reads as a count, size, index or time: where it
// lies and how it is written. Value mutations write extreme values there, or the value of
// another field of its kind (an interval's finish before its start).
struct Field
{
    enum Kind
    {
        Integer, // little-endian, `width` 1, 2, 4 or 8 bytes
        Real,    // an 8-byte double
    };
    size_t offset;
    BYTE width;
    Kind kind;
};

// A value the saver wrote into a seed, to be found there: its kind, width and value.
struct Known
{
    Field::Kind kind;
    BYTE width;
    double value; // integers up to 2^53 are exact
    static Known Int(BYTE width, long long value) { return Known{Field::Integer, width, (double)value}; }
    static Known Real(double value) { return Known{Field::Real, 8, value}; }
};

// Every place of the seed that holds one of the known values, as fields (a campaign saves its
// seeds with distinctive values, so that few other bytes match them).
std::vector<Field> FindFields(const Bytes& seed, const std::vector<Known>& known);

// The counts and sizes an archive writes for its own structure, found in a seed: each
// wide string's character count (after its 0xFF 0xFFFE mark, one byte or 0xFF and a word)
// and each new class record's schema and name length (after the 0xFFFF tag, the name a
// run of name characters).
std::vector<Field> ArchiveFields(const Bytes& seed);

// The value mutations of a text (UTF-8 or ANSI: XML, tagged text, INI): a number token
// replaced by 0, -1, 1, 2^31-1, -2^31, 2^32+1, 1e308, -1e308, 1e-308, NaN, inf, -0 or a
// 400-digit number; a text between tags (or a quoted or INI value, or a line of a plain text)
// replaced by an empty one, 1 MB, control characters with unpaired surrogates, or a printf
// format; an element repeated
// 10,000 times in place, or nested in itself 10,000 deep (both at most about 2 MB more, so
// that the input itself stays under the allocation cap); a closing tag dropped.
Bytes MutateTextValue(Rng& rng, const Bytes& text);
// The value mutations of a binary input at its fields: extreme integers (0, -1, 1, 2^31-1,
// -2^31, 2^32+1, 255, the value times 85), extreme doubles (1e308, -1e308, 1e-308, NaN, inf,
// -0), or the value of another field of the same kind and width; one or two fields at once.
Bytes MutateFieldValue(Rng& rng, const Bytes& seed, const std::vector<Field>& fields);

// What a campaign feeds and what it may cost. Each campaign states its figures and range
// checks beside its loader.
struct Campaign
{
    enum Format
    {
        Binary, // byte mutations, and value mutations at `fields`
        Text,   // byte mutations and text value mutations
    };
    Format format = Binary;
    std::vector<std::vector<Field>> fields; // per seed, for a binary format (may be empty)
    // An input that costs more of the loader's processor time (load, use and save once; the
    // second load and save of a round-trip check are the check's), or holds more memory at
    // once beyond what was held when it started, is a finding.
    ULONGLONG budgetMs = 1000;
    size_t budgetBytes = 64u << 20;
};

// A binary campaign over archive seeds: per seed, the places of the known values (the
// counts, ids, sizes and intervals the campaign saved its seeds with) and the archive's own
// counts and sizes (ArchiveFields).
Campaign ArchiveCampaign(const std::vector<Bytes>& seeds, const std::vector<Known>& known);

// Settings of a run: VORNA_HOSTILE_COUNT inputs per loader (default 200, what CI runs),
// VORNA_HOSTILE_SEED (default fixed), VORNA_HOSTILE_OUT the folder that keeps inputs that
// found something (default: the working folder), VORNA_HOSTILE_FIRST the first mutation of
// the seed's sequence that is loaded (default 0): the ones before it are drawn but not loaded,
// so runs over consecutive ranges load exactly the inputs, under the same numbers, that one
// run over the whole range would. VORNA_HOSTILE_FINDINGS (default 5) is how many findings end
// a loader's run: a long run that counts them all sets it high. VORNA_HOSTILE_INPUT names a
// file to load alone.
struct Settings
{
    ULONGLONG seed;
    long long count;
    long long first;
    long long maxFindings;
    // VORNA_HOSTILE_INPUT: the one input to load instead of the seeds and their mutations
    // (a kept input, or one made by hand), numbered 0.
    std::wstring input;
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
// (Fail) are findings; a loader stops at its fifth (VORNA_HOSTILE_FINDINGS).
Report Run(const char* loader, const std::vector<Bytes>& seeds, const std::function<Outcome(const Bytes&)>& feed);
// The same with the campaign's format (half of the mutations are then value mutations) and budget.
Report Run(const char* loader, const std::vector<Bytes>& seeds, const std::function<Outcome(const Bytes&)>& feed,
           const Campaign& campaign);
// A mutation of the campaign's kind (what Run feeds after the seeds).
Bytes Mutate(Rng& rng, const std::vector<Bytes>& seeds, const Campaign& campaign);

// The bytes of all blocks allocated while `work` ran (freed or not): the copies it made. A
// reader that copies its text again for every item it reads shows here whatever the machine's
// pace.
long long AllocatedDuring(const std::function<void()>& work);

// A consistency check of the loaded object failed although the loader took the input.
void Fail(const std::string& message);
// Range checks of a loaded object's answers: an interval that ends before it starts, a value
// (count, index) outside [lo, hi], fail the input.
void CheckInterval(const char* what, double start, double finish);
void CheckRange(const char* what, double value, double lo, double hi);
// A taken input checked whole: `save` is what the loaded object saved; loaded again and saved
// again (`reload`), it must give the same bytes, else what was taken did not survive. The
// processor time `reload` takes is not charged to the input's budget.
void CheckRoundTrip(const char* what, const Bytes& save, const std::function<Bytes(const Bytes&)>& reload);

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

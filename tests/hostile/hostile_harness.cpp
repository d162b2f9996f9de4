// The harness: a checking allocator behind the global operator new, the crash and hang
// watch, the mutator and the campaign loop.
#include "hostile_harness.h"

#include <afxwin.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <csignal>
#include <exception>
#include <limits>
#include <new>
#include <utility>

namespace
{
// ---- the checking allocator -------------------------------------------------------------------
// Every block has a header (magic, size) and a tail of guard bytes. A freed block is filled
// and kept in a quarantine for a while: a second delete, a write after the delete, or a
// write past either end is seen when the block is freed or leaves the quarantine.
const ULONGLONG kLive = 0x4C4956454C495645ull;  // "EVILEVIL"
const ULONGLONG kFreed = 0x4445455246444545ull; // "EEDFREED"
const size_t kTail = 16;
const BYTE kTailByte = 0xAB;
const BYTE kFreedByte = 0xDD;
const size_t kLargest = 16u << 20; // an input that asks for more is a finding
const size_t kQuarantine = 4096;
// ... and at most this many bytes of them: a text campaign's megabyte inputs once filled it
// with gigabytes.
const size_t kQuarantineBytes = 64u << 20;
const size_t kCheckedFreedBytes = 4096;
const size_t kFilledFreedBytes = 64u << 10;

struct Head
{
    void* raw;
    size_t size;
    ULONGLONG magic;
    ULONGLONG pad;
};
static_assert(sizeof(Head) % 16 == 0, "keeps blocks 16-byte aligned");

SRWLOCK g_heapLock = SRWLOCK_INIT;
HANDLE g_heap = NULL;
void* g_quarantine[kQuarantine];
size_t g_quarantineNext = 0;
size_t g_quarantinedBytes = 0;

// What the allocator saw during the current input (written under the lock; static text).
volatile LONG g_campaignActive = 0;
char g_heapFault[256];
size_t g_largestAsked = 0;
// Bytes of live blocks now, and the most held at once since the current input started.
long long g_liveBytes = 0;
long long g_peakBytes = 0;
// Bytes of every block handed out so far: the copies a piece of work made.
long long g_allocatedBytes = 0;

HANDLE Heap()
{
    if (g_heap == NULL)
        g_heap = ::HeapCreate(0, 0, 0);
    return g_heap;
}

void NoteFault(const char* what, const void* p)
{
    if (g_heapFault[0] == 0)
        _snprintf(g_heapFault, sizeof(g_heapFault) - 1, "%s (block %p)", what, p);
}

void* Allocate(size_t size, size_t align)
{
    if (size > kLargest && g_campaignActive)
    {
        ::AcquireSRWLockExclusive(&g_heapLock);
        if (size > g_largestAsked)
            g_largestAsked = size;
        ::ReleaseSRWLockExclusive(&g_heapLock);
        return NULL;
    }
    if (align < 16)
        align = 16;
    const size_t total = sizeof(Head) + (align - 16) + size + kTail;
    if (total < size)
        return NULL;
    ::AcquireSRWLockExclusive(&g_heapLock);
    BYTE* raw = (BYTE*)::HeapAlloc(Heap(), 0, total);
    ::ReleaseSRWLockExclusive(&g_heapLock);
    if (raw == NULL)
        return NULL;
    BYTE* user = raw + sizeof(Head);
    user = (BYTE*)(((ULONG_PTR)user + align - 1) & ~(ULONG_PTR)(align - 1));
    Head* head = (Head*)user - 1;
    head->raw = raw;
    head->size = size;
    head->magic = kLive;
    memset(user + size, kTailByte, kTail);
    ::AcquireSRWLockExclusive(&g_heapLock);
    g_liveBytes += (long long)size;
    g_allocatedBytes += (long long)size;
    if (g_liveBytes > g_peakBytes)
        g_peakBytes = g_liveBytes;
    ::ReleaseSRWLockExclusive(&g_heapLock);
    return user;
}

bool FreedIntact(const Head* head)
{
    const BYTE* user = (const BYTE*)(head + 1);
    const size_t n = head->size < kCheckedFreedBytes ? head->size : kCheckedFreedBytes;
    for (size_t i = 0; i < n; i++)
        if (user[i] != kFreedByte)
            return false;
    return true;
}

// A block leaves the quarantine: checked and given back to the heap (under the lock).
void Evict(size_t slot)
{
    void* p = g_quarantine[slot];
    if (p == NULL)
        return;
    Head* old = (Head*)p - 1;
    if (!FreedIntact(old))
        NoteFault("written after it was deleted", p);
    g_quarantinedBytes -= old->size;
    ::HeapFree(Heap(), 0, old->raw);
    g_quarantine[slot] = NULL;
}

void Release(void* p)
{
    if (p == NULL)
        return;
    Head* head = (Head*)p - 1;
    ::AcquireSRWLockExclusive(&g_heapLock);
    if (head->magic == kFreed)
    {
        NoteFault("deleted twice", p);
        ::ReleaseSRWLockExclusive(&g_heapLock);
        return;
    }
    if (head->magic != kLive)
    {
        NoteFault("deleted a block that is not one (or its header was overwritten)", p);
        ::ReleaseSRWLockExclusive(&g_heapLock);
        return;
    }
    const BYTE* tail = (const BYTE*)p + head->size;
    for (size_t i = 0; i < kTail; i++)
        if (tail[i] != kTailByte)
        {
            NoteFault("written past its end", p);
            break;
        }
    head->magic = kFreed;
    g_liveBytes -= (long long)head->size;
    // The head of the block is filled (and checked when it leaves the quarantine): filling
    // all of a 15 MB block cost a loader 0.1 s of processor time under Wine.
    memset(p, kFreedByte, std::min(head->size, kFilledFreedBytes));
    Evict(g_quarantineNext);
    g_quarantine[g_quarantineNext] = p;
    g_quarantinedBytes += head->size;
    g_quarantineNext = (g_quarantineNext + 1) % kQuarantine;
    // Over its bytes, the oldest blocks leave first.
    for (size_t i = g_quarantineNext; g_quarantinedBytes > kQuarantineBytes; i = (i + 1) % kQuarantine)
        Evict(i);
    ::ReleaseSRWLockExclusive(&g_heapLock);
}

// Empties the quarantine, checking each block (between campaigns and at the end).
void DrainQuarantine()
{
    ::AcquireSRWLockExclusive(&g_heapLock);
    for (size_t i = 0; i < kQuarantine; i++)
        Evict(i);
    ::ReleaseSRWLockExclusive(&g_heapLock);
}
} // namespace

void* operator new(size_t n)
{
    if (void* p = Allocate(n, 16))
        return p;
    throw std::bad_alloc();
}
void* operator new[](size_t n)
{
    if (void* p = Allocate(n, 16))
        return p;
    throw std::bad_alloc();
}
void* operator new(size_t n, const std::nothrow_t&) noexcept { return Allocate(n, 16); }
void* operator new[](size_t n, const std::nothrow_t&) noexcept { return Allocate(n, 16); }
void* operator new(size_t n, std::align_val_t a)
{
    if (void* p = Allocate(n, (size_t)a))
        return p;
    throw std::bad_alloc();
}
void* operator new[](size_t n, std::align_val_t a)
{
    if (void* p = Allocate(n, (size_t)a))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, size_t) noexcept { Release(p); }
void operator delete[](void* p, size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete(void* p, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { Release(p); }

namespace
{
// ---- the crash and hang watch -----------------------------------------------------------------
// Prepared before each input, so that the handlers only write what is there.
const BYTE* volatile g_input = NULL;
volatile size_t g_inputSize = 0;
wchar_t g_inputFile[MAX_PATH];
char g_loaderName[64];
volatile LONGLONG g_inputNumber = -1;
volatile ULONGLONG g_inputStartTick = 0;
HANDLE g_mainThread = NULL;
// An input that keeps the loader's thread busy for 10 s of processor time hangs (one that
// costs more than its campaign's budget, a second, but ends, is a finding and the campaign
// goes on; a scale painted in 10^616 steps once cost 3.6 s a paint). One that
// waits without end is caught by the wall clock, which counts only while the machine has
// processors free: a loaded machine stretches the time an input takes, not the work it
// does, and a campaign part niced beside a build once waited 20 s for its turn and was taken
// for a hang. On a machine busy throughout, a wait is a hang after ten minutes.
const ULONGLONG kHangCpuMs = 10000;
const ULONGLONG kHangFreeWallMs = 20000;
const ULONGLONG kHangWallMs = 10 * 60 * 1000;
// How often a campaign prints its progress at the least.
const ULONGLONG kProgressMs = 5 * 60 * 1000;

void WriteErr(const char* text)
{
    DWORD n = 0;
    ::WriteFile(::GetStdHandle(STD_ERROR_HANDLE), text, (DWORD)strlen(text), &n, NULL);
}

void KeepInput()
{
    HANDLE h = ::CreateFileW(g_inputFile, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (h == INVALID_HANDLE_VALUE)
        return;
    DWORD n = 0;
    if (g_input != NULL && g_inputSize > 0)
        ::WriteFile(h, (const void*)g_input, (DWORD)g_inputSize, &n, NULL);
    ::CloseHandle(h);
}

void WriteCallStack(const CONTEXT* pFault);

CONTEXT g_faultContext;

DWORD WINAPI WalkCallStack(LPVOID)
{
    WriteCallStack(&g_faultContext);
    return 0;
}

// The input is kept and the finding written before the call stack is walked: a walk over a
// wrecked stack can fault or stall, and the finding must not go with it. The walk runs on a
// thread of its own and gets a few seconds: a hang once stalled it (the loader's thread
// suspended in its endless loop) and kept the process spinning until it was killed.
[[noreturn]] void DieWithInput(const char* what, DWORD code, const CONTEXT* pContext = NULL, const char* why = NULL)
{
    static char text[768];
    char file[MAX_PATH];
    ::WideCharToMultiByte(CP_UTF8, 0, g_inputFile, -1, file, sizeof(file), NULL, NULL);
    KeepInput();
    _snprintf(text, sizeof(text) - 1, "\nhostile: %s in loader %s at input %lld (code 0x%08lx%s%s); input kept in %s\n",
              what, g_loaderName, (long long)g_inputNumber, (unsigned long)code, why != NULL ? ", after " : "",
              why != NULL ? why : "", file);
    WriteErr(text);
    if (pContext != NULL)
    {
        g_faultContext = *pContext;
        HANDLE hWalk = ::CreateThread(NULL, 0, WalkCallStack, NULL, 0, NULL);
        if (hWalk != NULL && ::WaitForSingleObject(hWalk, 5000) == WAIT_TIMEOUT)
            WriteErr(" (the walk stalled)\n");
    }
    ::TerminateProcess(::GetCurrentProcess(), 3);
    for (;;)
        ::Sleep(1000);
}

bool IsFatal(DWORD code)
{
    switch (code)
    {
    case EXCEPTION_ACCESS_VIOLATION: case EXCEPTION_STACK_OVERFLOW: case EXCEPTION_ILLEGAL_INSTRUCTION:
    case EXCEPTION_INT_DIVIDE_BY_ZERO: case EXCEPTION_PRIV_INSTRUCTION: case EXCEPTION_ARRAY_BOUNDS_EXCEEDED:
    case EXCEPTION_IN_PAGE_ERROR: case 0xC0000374: /* heap corruption */ case 0xC0000409: /* stack buffer overrun */
        return true;
    }
    return false;
}

// The faulting address and the return addresses above it, for finding the loader's fault
// (x86_64-w64-mingw32-addr2line -f -e test_hostile.exe ..., or nm).
void WriteCallStack(const CONTEXT* pFault)
{
#if defined(_M_X64) || defined(__x86_64__)
    CONTEXT context = *pFault;
    char text[64];
    WriteErr("hostile: call stack:");
    for (int i = 0; i < 24 && context.Rip != 0; ++i)
    {
        _snprintf(text, sizeof(text) - 1, " %p", reinterpret_cast<void*>(context.Rip));
        text[sizeof(text) - 1] = 0;
        WriteErr(text);
        DWORD64 imageBase = 0;
        PRUNTIME_FUNCTION pFunction = ::RtlLookupFunctionEntry(context.Rip, &imageBase, NULL);
        if (pFunction == NULL)
        {
            // Outside our code (a system call): the addresses on the stack that point into
            // this program, most recent first; some are stale, the first few tell.
            HMODULE hSelf = ::GetModuleHandle(NULL);
            const BYTE* pBase = reinterpret_cast<const BYTE*>(hSelf);
            const IMAGE_NT_HEADERS* pNt =
                reinterpret_cast<const IMAGE_NT_HEADERS*>(pBase + reinterpret_cast<const IMAGE_DOS_HEADER*>(pBase)->e_lfanew);
            const DWORD64 lo = reinterpret_cast<DWORD64>(pBase), hi = lo + pNt->OptionalHeader.SizeOfImage;
            const DWORD64* p = reinterpret_cast<const DWORD64*>(context.Rsp);
            WriteErr(" | stack:");
            for (int n = 0, k = 0; n < 16 && k < 4096 && !::IsBadReadPtr(p + k, sizeof(DWORD64)); ++k)
                if (p[k] > lo && p[k] < hi)
                {
                    _snprintf(text, sizeof(text) - 1, " %p", reinterpret_cast<void*>(p[k]));
                    text[sizeof(text) - 1] = 0;
                    WriteErr(text);
                    ++n;
                }
            break;
        }
        PVOID pHandlerData = NULL;
        DWORD64 establisher = 0;
        ::RtlVirtualUnwind(UNW_FLAG_NHANDLER, imageBase, context.Rip, pFunction, &context, &pHandlerData,
                           &establisher, NULL);
    }
    WriteErr("\n");
#else
    (void)pFault;
#endif
}

LONG CALLBACK OnException(EXCEPTION_POINTERS* info)
{
    if (g_campaignActive && g_inputNumber >= 0 && IsFatal(info->ExceptionRecord->ExceptionCode))
    {
        DieWithInput("crash", info->ExceptionRecord->ExceptionCode, info->ContextRecord);
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

void OnAbort(int)
{
    if (g_inputNumber >= 0)
        DieWithInput("abort", 0);
}

void OnTerminate()
{
    if (g_inputNumber >= 0)
        DieWithInput("exception nobody caught", 0);
    std::abort();
}

ULONGLONG ThreadCpuMs(HANDLE thread)
{
    FILETIME c, e, k, u;
    if (!::GetThreadTimes(thread, &c, &e, &k, &u))
        return 0;
    const ULONGLONG t = ((ULONGLONG)k.dwHighDateTime << 32 | k.dwLowDateTime) +
                        ((ULONGLONG)u.dwHighDateTime << 32 | u.dwLowDateTime);
    return t / 10000;
}

// The machine's processor time so far, idle and all (100-ns units, summed over the
// processors); zeros where the system gives no figures.
struct MachineTimes
{
    ULONGLONG idle = 0, total = 0;
};

ULONGLONG Ticks(const FILETIME& t)
{
    return (ULONGLONG)t.dwHighDateTime << 32 | t.dwLowDateTime;
}

MachineTimes ReadMachineTimes()
{
    FILETIME idle, kernel, user;
    MachineTimes times;
    if (::GetSystemTimes(&idle, &kernel, &user))
    {
        times.idle = Ticks(idle);
        times.total = Ticks(kernel) + Ticks(user); // kernel time includes the idle time
    }
    return times;
}

// The limit an input has passed, or NULL.
const char* HangLimitPassed(ULONGLONG cpuMs, ULONGLONG freeWallMs, ULONGLONG wallMs)
{
    if (cpuMs > kHangCpuMs)
        return "10 s of the loader's processor time";
    if (freeWallMs > kHangFreeWallMs)
        return "20 s of wall time with processors free";
    if (wallMs > kHangWallMs)
        return "10 minutes of wall time on a busy machine";
    return NULL;
}

DWORD WINAPI Watch(LPVOID)
{
    SYSTEM_INFO system;
    ::GetSystemInfo(&system);
    LONGLONG seen = -2;
    ULONGLONG cpuAtStart = 0, freeWallMs = 0, lastTick = 0;
    MachineTimes lastTimes;
    for (;;)
    {
        ::Sleep(100);
        const LONGLONG n = g_inputNumber;
        if (n < 0 || !g_campaignActive)
        {
            seen = -2;
            continue;
        }
        const ULONGLONG now = ::GetTickCount64();
        const MachineTimes times = ReadMachineTimes();
        if (n != seen)
        {
            seen = n;
            cpuAtStart = ThreadCpuMs(g_mainThread);
            freeWallMs = 0;
            lastTick = now;
            lastTimes = times;
            continue;
        }
        const bool figures = times.total > lastTimes.total && times.idle >= lastTimes.idle;
        if (!figures || hostile::HadProcessorsFree(times.idle - lastTimes.idle, times.total - lastTimes.total,
                                                   system.dwNumberOfProcessors))
            freeWallMs += now - lastTick;
        lastTick = now;
        lastTimes = times;
        if (const char* limit = HangLimitPassed(ThreadCpuMs(g_mainThread) - cpuAtStart, freeWallMs, now - g_inputStartTick))
        {
            ::SuspendThread(g_mainThread);
            if (g_inputNumber == n)
            {
                CONTEXT context = {};
                context.ContextFlags = CONTEXT_FULL;
                const BOOL bContext = ::GetThreadContext(g_mainThread, &context);
                DieWithInput("hang", 0, bContext ? &context : NULL, limit);
            }
            ::ResumeThread(g_mainThread);
        }
    }
}

void InstallWatch()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    ::DuplicateHandle(::GetCurrentProcess(), ::GetCurrentThread(), ::GetCurrentProcess(), &g_mainThread, 0, FALSE,
                      DUPLICATE_SAME_ACCESS);
    ::AddVectoredExceptionHandler(1, OnException);
    signal(SIGABRT, OnAbort);
    std::set_terminate(OnTerminate);
    ::CreateThread(NULL, 0, Watch, NULL, 0, NULL);
}

bool HeapsValid()
{
    HANDLE heaps[64];
    const DWORD n = ::GetProcessHeaps(64, heaps);
    for (DWORD i = 0; i < n && i < 64; i++)
        if (!::HeapValidate(heaps[i], 0, NULL))
            return false;
    return true;
}

std::string g_checkFailure;
// Processor time the current input spent in the round-trip check's second load and save: the
// check's work, not the loader's, so not charged to the input's budget.
ULONGLONG g_roundTripCpuMs = 0;

const ULONGLONG kInteresting32[] = {0, 1, 2, 0xFFFFFFFF, 0x7FFFFFFF, 0x80000000, 0xFFFF, 0x10000, 0x7FFF, 0x8000, 0xFFFFFFFE, 100000};
const WORD kInteresting16[] = {0, 1, 0xFFFF, 0x7FFF, 0x8000, 0xFFFE, 0x7FFE, 0x8001};
} // namespace

namespace hostile
{
bool HadProcessorsFree(ULONGLONG idle, ULONGLONG total, DWORD processors)
{
    if (total == 0 || idle > total)
        return true;
    return idle * 2 * std::max<DWORD>(processors, 1) >= total;
}

ULONGLONG Rng::Next()
{
    m_state ^= m_state >> 12;
    m_state ^= m_state << 25;
    m_state ^= m_state >> 27;
    return m_state * 0x2545F4914F6CDD1Dull;
}

Bytes Mutate(Rng& rng, const std::vector<Bytes>& seeds)
{
    Bytes b = seeds[rng.Below(seeds.size())];
    const int nOps = 1 + (int)rng.Below(3);
    for (int op = 0; op < nOps; op++)
    {
        const size_t n = b.size();
        switch (rng.Below(11))
        {
        case 0: // bit flip
            if (n > 0)
                b[rng.Below(n)] ^= (BYTE)(1u << rng.Below(8));
            break;
        case 1: // a run of one byte value
            if (n > 0)
            {
                const size_t at = rng.Below(n);
                const size_t len = 1 + rng.Below(16);
                const BYTE values[] = {0, 0xFF, 0x7F, 0x80, (BYTE)rng.Next()};
                const BYTE v = values[rng.Below(sizeof(values))];
                for (size_t i = at; i < n && i < at + len; i++)
                    b[i] = v;
            }
            break;
        case 2: // truncation
            b.resize(rng.Below(n + 1));
            break;
        case 3: // a splice: the head of this input, the tail of another seed
        {
            const Bytes& other = seeds[rng.Below(seeds.size())];
            Bytes out(b.begin(), b.begin() + rng.Below(n + 1));
            out.insert(out.end(), other.begin() + rng.Below(other.size() + 1), other.end());
            b.swap(out);
            break;
        }
        case 4: // a 32-bit count or size
        case 5:
            if (n >= 4)
            {
                const DWORD v = (DWORD)kInteresting32[rng.Below(sizeof(kInteresting32) / sizeof(kInteresting32[0]))];
                memcpy(&b[rng.Below(n - 3)], &v, 4);
            }
            break;
        case 6: // a 16-bit count or archive tag
            if (n >= 2)
            {
                const WORD v = kInteresting16[rng.Below(sizeof(kInteresting16) / sizeof(kInteresting16[0]))];
                memcpy(&b[rng.Below(n - 1)], &v, 2);
            }
            break;
        case 7: // an archive back-reference: an object named again, or inside itself
            if (n >= 2)
            {
                const WORD v = (WORD)(1 + rng.Below(12));
                memcpy(&b[rng.Below(n - 1)], &v, 2);
            }
            break;
        case 8: // a run repeated in place (a repeated object, item or element)
            if (n > 0)
            {
                const size_t at = rng.Below(n);
                const size_t len = 1 + rng.Below(std::min<size_t>(64, n - at));
                Bytes run(b.begin() + at, b.begin() + at + len);
                b.insert(b.begin() + rng.Below(n + 1), run.begin(), run.end());
            }
            break;
        case 9: // a run removed
            if (n > 0)
            {
                const size_t at = rng.Below(n);
                const size_t len = 1 + rng.Below(std::min<size_t>(32, n - at));
                b.erase(b.begin() + at, b.begin() + at + len);
            }
            break;
        default: // random bytes inserted
        {
            const size_t len = 1 + rng.Below(8);
            Bytes run(len);
            for (BYTE& x : run)
                x = (BYTE)rng.Next();
            b.insert(b.begin() + rng.Below(n + 1), run.begin(), run.end());
            break;
        }
        }
    }
    return b;
}

std::vector<Field> FindFields(const Bytes& seed, const std::vector<Known>& known)
{
    std::vector<Field> fields;
    for (const Known& k : known)
    {
        BYTE pattern[8] = {};
        if (k.kind == Field::Real)
            memcpy(pattern, &k.value, 8);
        else
        {
            const long long v = (long long)k.value;
            memcpy(pattern, &v, k.width); // little-endian: the low bytes first
        }
        for (size_t at = 0; at + k.width <= seed.size(); at++)
            if (memcmp(&seed[at], pattern, k.width) == 0)
                fields.push_back(Field{at, k.width, k.kind});
    }
    return fields;
}

namespace
{
const size_t kGrowthCap = 2u << 20; // what a repeat or a nest may add to a text

// ASCII classes (the C library's depend on the locale for bytes above 127).
bool IsDigit(BYTE c) { return c >= '0' && c <= '9'; }
bool IsAlpha(BYTE c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }
bool IsSpace(BYTE c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsNameByte(BYTE c) { return IsAlpha(c) || IsDigit(c) || c == '_' || c == ':' || c == '-' || c == '.'; }

// Where the number tokens of a text lie: digits with a sign, a point and an exponent, not
// part of a name.
std::vector<std::pair<size_t, size_t>> NumberTokens(const Bytes& t)
{
    std::vector<std::pair<size_t, size_t>> tokens;
    for (size_t i = 0; i < t.size();)
    {
        size_t at = i;
        if ((t[i] == '-' || t[i] == '+' || t[i] == '.') && i + 1 < t.size() && IsDigit(t[i + 1]))
            at = i + 1;
        if (!IsDigit(t[at]) || (i > 0 && (IsAlpha(t[i - 1]) || t[i - 1] == '_' || t[i - 1] == '#')))
        {
            i++;
            continue;
        }
        size_t end = at;
        while (end < t.size() && (IsDigit(t[end]) || t[end] == '.'))
            end++;
        if (end + 1 < t.size() && (t[end] == 'e' || t[end] == 'E') &&
            (IsDigit(t[end + 1]) || ((t[end + 1] == '-' || t[end + 1] == '+') && end + 2 < t.size() && IsDigit(t[end + 2]))))
        {
            end += 2;
            while (end < t.size() && IsDigit(t[end]))
                end++;
        }
        if (end < t.size() && IsAlpha(t[end]) && t[end] != 'e' && t[end] != 'E')
        {
            i = end; // part of a name or a hex value
            continue;
        }
        tokens.push_back(std::make_pair(i, end - i));
        i = end;
    }
    return tokens;
}

// Where the texts lie: between a tag's end and the next tag, inside quotes within a tag, and
// after '=' on a line without tags (INI); in a text with none of these, its lines.
std::vector<std::pair<size_t, size_t>> StringTokens(const Bytes& t)
{
    std::vector<std::pair<size_t, size_t>> tokens;
    bool inTag = false;
    for (size_t i = 0; i < t.size(); i++)
    {
        if (t[i] == '<')
            inTag = true;
        else if (t[i] == '>')
        {
            inTag = false;
            size_t end = i + 1;
            bool blank = true;
            for (; end < t.size() && t[end] != '<'; end++)
                blank = blank && IsSpace(t[end]);
            if (!blank)
                tokens.push_back(std::make_pair(i + 1, end - i - 1));
        }
        else if (inTag && t[i] == '"')
        {
            const size_t close = std::find(t.begin() + i + 1, t.end(), '"') - t.begin();
            if (close < t.size())
            {
                tokens.push_back(std::make_pair(i + 1, close - i - 1));
                i = close;
            }
        }
        else if (!inTag && t[i] == '=')
        {
            size_t end = i + 1;
            bool tagged = false;
            for (; end < t.size() && t[end] != '\n' && t[end] != '\r'; end++)
                tagged = tagged || t[end] == '<';
            if (!tagged && end > i + 1)
                tokens.push_back(std::make_pair(i + 1, end - i - 1));
        }
    }
    // A plain text (no tags, quotes or values): each of its lines is a text.
    if (tokens.empty())
        for (size_t at = 0; at < t.size();)
        {
            const size_t end = std::find(t.begin() + at, t.end(), '\n') - t.begin();
            if (end > at)
                tokens.push_back(std::make_pair(at, end - at));
            at = end + 1;
        }
    return tokens;
}

// An element with its end: the start tag at `open` (its name `name`, its end at `openEnd`)
// and the end of its closing tag, the same name at the same depth.
struct Element
{
    size_t open, openEnd, close, end;
};

bool ElementAt(const Bytes& t, size_t open, Element& e)
{
    if (open + 1 >= t.size() || t[open] != '<' || !IsAlpha(t[open + 1]))
        return false;
    size_t nameEnd = open + 1;
    while (nameEnd < t.size() && IsNameByte(t[nameEnd]))
        nameEnd++;
    const size_t openEnd = std::find(t.begin() + nameEnd, t.end(), '>') - t.begin();
    if (openEnd >= t.size() || t[openEnd - 1] == '/')
        return false;
    const std::string name(t.begin() + open + 1, t.begin() + nameEnd);
    int depth = 1;
    for (size_t i = openEnd + 1; i + name.size() + 2 < t.size(); i++)
    {
        if (t[i] != '<')
            continue;
        const bool closing = t[i + 1] == '/';
        const size_t at = i + (closing ? 2 : 1);
        if (at + name.size() >= t.size() || memcmp(&t[at], name.data(), name.size()) != 0 ||
            IsNameByte(t[at + name.size()]))
            continue;
        if (!closing)
        {
            const size_t tagEnd = std::find(t.begin() + at, t.end(), '>') - t.begin();
            if (tagEnd < t.size() && t[tagEnd - 1] != '/')
                depth++;
            continue;
        }
        if (--depth == 0)
        {
            const size_t closeEnd = std::find(t.begin() + at, t.end(), '>') - t.begin();
            if (closeEnd >= t.size())
                return false;
            e = Element{open, openEnd + 1, i, closeEnd + 1};
            return true;
        }
    }
    return false;
}

// A random element of the text (a few tries), false when none is found.
bool PickElement(Rng& rng, const Bytes& t, Element& e)
{
    std::vector<size_t> opens;
    for (size_t i = 0; i + 1 < t.size(); i++)
        if (t[i] == '<' && IsAlpha(t[i + 1]))
            opens.push_back(i);
    for (int attempt = 0; attempt < 8 && !opens.empty(); attempt++)
        if (ElementAt(t, opens[rng.Below(opens.size())], e))
            return true;
    return false;
}

// `make` false draws what a value would draw and leaves the megabyte unmade.
std::string TextValue(Rng& rng, bool make)
{
    switch (rng.Below(4))
    {
    case 0:
        return std::string();
    case 1:
        return make ? std::string(1u << 20, 'W') : std::string();
    case 2: // control characters, and surrogates without their pair as UTF-8 would carry them
        return std::string("\x01\x02\x07\x08\x0b\x1b\x7f a\xED\xA0\x80 b\xED\xBF\xBF\xED\xB0\x80\t\r\n");
    default:
    {
        const char* formats[] = {"%n%n%n%n", "%99999d", "%s%s%s%s%s%n", "%99999.99999f"};
        return formats[rng.Below(4)];
    }
    }
}
} // namespace

std::vector<Field> ArchiveFields(const Bytes& seed)
{
    std::vector<Field> fields;
    const size_t n = seed.size();
    auto word = [&](size_t at) { return (size_t)(seed[at] | seed[at + 1] << 8); };
    for (size_t at = 0; at + 4 <= n; at++)
    {
        // A wide string: 0xFF, 0xFFFE, then its length in characters and its UTF-16 text.
        if (seed[at] == 0xFF && seed[at + 1] == 0xFE && seed[at + 2] == 0xFF)
        {
            const bool bLong = seed[at + 3] == 0xFF;
            const size_t lengthAt = at + 3 + (bLong ? 1 : 0);
            if (bLong && lengthAt + 2 > n)
                continue;
            const size_t length = bLong ? word(lengthAt) : seed[lengthAt];
            const size_t textAt = lengthAt + (bLong ? 2 : 1);
            bool text = textAt + 2 * length <= n;
            for (size_t i = 0; text && i < length; i++)
                text = seed[textAt + 2 * i] != 0 || seed[textAt + 2 * i + 1] != 0;
            if (text)
                fields.push_back(Field{lengthAt, (BYTE)(bLong ? 2 : 1), Field::Integer});
            continue;
        }
        // A new class record: 0xFFFF, the schema, the name's length and the name.
        if (seed[at] == 0xFF && seed[at + 1] == 0xFF && at + 6 <= n)
        {
            const size_t length = word(at + 4);
            if (length == 0 || length > 63 || at + 6 + length > n || !IsAlpha(seed[at + 6]))
                continue;
            bool name = true;
            for (size_t i = 0; name && i < length; i++)
                name = IsNameByte(seed[at + 6 + i]);
            if (!name)
                continue;
            fields.push_back(Field{at + 2, 2, Field::Integer});
            fields.push_back(Field{at + 4, 2, Field::Integer});
        }
    }
    return fields;
}

Campaign ArchiveCampaign(const std::vector<Bytes>& seeds, const std::vector<Known>& known)
{
    Campaign campaign;
    for (const Bytes& seed : seeds)
    {
        std::vector<Field> fields = FindFields(seed, known);
        const std::vector<Field> own = ArchiveFields(seed);
        fields.insert(fields.end(), own.begin(), own.end());
        campaign.fields.push_back(fields);
    }
    return campaign;
}

namespace
{
// The text value mutation; with `make` false it draws from `rng` exactly what the mutation
// would and builds none of the large values (a megabyte text, 2 MB of repeats): a run over a
// later range passes a million of them.
Bytes TextValueMutation(Rng& rng, const Bytes& text, bool make)
{
    Bytes t(text);
    switch (rng.Below(8))
    {
    case 0: // a number token: most mutations (three in eight)
    case 1:
    case 2:
    {
        const std::vector<std::pair<size_t, size_t>> tokens = NumberTokens(t);
        if (tokens.empty())
            break;
        static const char* const values[] = {"0", "-1", "1", "2147483647", "-2147483648", "4294967297", "1e308",
                                             "-1e308", "1e-308", "NaN", "inf", "-0"};
        std::string value;
        const size_t k = rng.Below(sizeof(values) / sizeof(values[0]) + 1);
        if (k < sizeof(values) / sizeof(values[0]))
            value = values[k];
        else
            value = "9" + std::string(399, '0'); // a 400-digit number
        const std::pair<size_t, size_t> token = tokens[rng.Below(tokens.size())];
        t.erase(t.begin() + token.first, t.begin() + token.first + token.second);
        t.insert(t.begin() + token.first, value.begin(), value.end());
        break;
    }
    case 3: // a text
    case 4:
    {
        const std::vector<std::pair<size_t, size_t>> tokens = StringTokens(t);
        if (tokens.empty())
            break;
        const std::pair<size_t, size_t> token = tokens[rng.Below(tokens.size())];
        const std::string value = TextValue(rng, make);
        t.erase(t.begin() + token.first, t.begin() + token.first + token.second);
        t.insert(t.begin() + token.first, value.begin(), value.end());
        break;
    }
    case 5: // an element repeated in place
    {
        Element e;
        if (!PickElement(rng, t, e) || !make)
            break;
        const Bytes element(t.begin() + e.open, t.begin() + e.end);
        const size_t n = std::max<size_t>(1, std::min<size_t>(10000, kGrowthCap / element.size()));
        Bytes copies;
        copies.reserve(element.size() * n);
        for (size_t i = 0; i < n; i++)
            copies.insert(copies.end(), element.begin(), element.end());
        t.insert(t.begin() + e.end, copies.begin(), copies.end());
        break;
    }
    case 6: // an element nested in itself: whole, inside its own closing tag, or in bare tags
    {
        Element e;
        if (!PickElement(rng, t, e))
            break;
        const Bytes head(t.begin() + e.open, t.begin() + e.close), tail(t.begin() + e.close, t.begin() + e.end);
        const bool whole = rng.Below(2) == 0;
        if (!make)
            break;
        const Bytes openTag(t.begin() + e.open, t.begin() + e.openEnd);
        const Bytes& before = whole ? head : openTag;
        const size_t n = std::max<size_t>(1, std::min<size_t>(10000, kGrowthCap / (before.size() + tail.size())));
        Bytes nested;
        nested.reserve((before.size() + tail.size()) * n + (e.end - e.open));
        for (size_t i = 0; i < n; i++)
            nested.insert(nested.end(), before.begin(), before.end());
        nested.insert(nested.end(), t.begin() + e.open, t.begin() + e.end);
        for (size_t i = 0; i < n; i++)
            nested.insert(nested.end(), tail.begin(), tail.end());
        t.erase(t.begin() + e.open, t.begin() + e.end);
        t.insert(t.begin() + e.open, nested.begin(), nested.end());
        break;
    }
    default: // a closing tag dropped
    {
        std::vector<size_t> closes;
        for (size_t i = 0; i + 1 < t.size(); i++)
            if (t[i] == '<' && t[i + 1] == '/')
                closes.push_back(i);
        if (closes.empty())
            break;
        const size_t at = closes[rng.Below(closes.size())];
        const size_t end = std::find(t.begin() + at, t.end(), '>') - t.begin();
        t.erase(t.begin() + at, t.begin() + std::min(end + 1, t.size()));
        break;
    }
    }
    return t;
}

} // namespace

Bytes MutateTextValue(Rng& rng, const Bytes& text)
{
    return TextValueMutation(rng, text, true);
}

Bytes MutateFieldValue(Rng& rng, const Bytes& seed, const std::vector<Field>& fields)
{
    Bytes b(seed);
    if (fields.empty())
        return b;
    const int nOps = 1 + (int)rng.Below(2);
    for (int op = 0; op < nOps; op++)
    {
        const Field& f = fields[rng.Below(fields.size())];
        if (f.offset + f.width > b.size())
            continue;
        if (rng.Below(3) == 0)
        {
            // The value of another field of its kind: a finish before its start, a count
            // of another list.
            std::vector<const Field*> peers;
            for (const Field& g : fields)
                if (g.kind == f.kind && g.width == f.width && g.offset != f.offset && g.offset + g.width <= b.size())
                    peers.push_back(&g);
            if (!peers.empty())
            {
                const Field& g = *peers[rng.Below(peers.size())];
                Bytes mine(b.begin() + f.offset, b.begin() + f.offset + f.width);
                std::copy(b.begin() + g.offset, b.begin() + g.offset + g.width, b.begin() + f.offset);
                std::copy(mine.begin(), mine.end(), b.begin() + g.offset);
                continue;
            }
        }
        if (f.kind == Field::Real)
        {
            double old = 0;
            memcpy(&old, &b[f.offset], 8);
            const double values[] = {1e308, -1e308, 1e-308, std::numeric_limits<double>::quiet_NaN(),
                                     std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                     -0.0, 0.0, 1.0, -1.0, 2147483647.0, -old, old + 1e6};
            const double v = values[rng.Below(sizeof(values) / sizeof(values[0]))];
            memcpy(&b[f.offset], &v, 8);
            continue;
        }
        long long old = 0;
        memcpy(&old, &b[f.offset], f.width);
        const long long values[] = {0, -1, 1, 0x7FFFFFFFll, -0x80000000ll, 0x100000001ll, 255, 0x7FFF, 0xFFFF, 0x8000,
                                    old * 85, old + 1};
        const long long v = values[rng.Below(sizeof(values) / sizeof(values[0]))];
        memcpy(&b[f.offset], &v, f.width);
    }
    return b;
}

namespace
{
// A mutation of the campaign's kind; `make` as above (byte and field mutations are small and
// always made).
Bytes CampaignMutation(Rng& rng, const std::vector<Bytes>& seeds, const Campaign& campaign, bool make)
{
    // A campaign without value mutations makes the inputs it always made.
    const bool text = campaign.format == Campaign::Text;
    bool fields = false;
    for (const std::vector<Field>& f : campaign.fields)
        fields = fields || !f.empty();
    if (!text && !fields)
        return Mutate(rng, seeds);
    if (rng.Below(2) == 0)
        return Mutate(rng, seeds);
    const size_t nSeed = rng.Below(seeds.size());
    if (text)
        return TextValueMutation(rng, seeds[nSeed], make);
    if (nSeed >= campaign.fields.size() || campaign.fields[nSeed].empty())
        return Mutate(rng, seeds);
    return MutateFieldValue(rng, seeds[nSeed], campaign.fields[nSeed]);
}
} // namespace

Bytes Mutate(Rng& rng, const std::vector<Bytes>& seeds, const Campaign& campaign)
{
    return CampaignMutation(rng, seeds, campaign, true);
}

Settings Settings::FromEnvironment()
{
    Settings s;
    s.seed = 20261213;
    s.count = 200;
    s.first = 0;
    s.maxFindings = 5;
    if (const char* v = getenv("VORNA_HOSTILE_SEED"))
        s.seed = _strtoui64(v, NULL, 0);
    if (const char* v = getenv("VORNA_HOSTILE_COUNT"))
        s.count = _strtoi64(v, NULL, 0);
    if (const char* v = getenv("VORNA_HOSTILE_FIRST"))
        s.first = std::max<long long>(0, _strtoi64(v, NULL, 0));
    if (const char* v = getenv("VORNA_HOSTILE_FINDINGS"))
        s.maxFindings = std::max<long long>(1, _strtoi64(v, NULL, 0));
    if (const wchar_t* v = _wgetenv(L"VORNA_HOSTILE_INPUT"))
        s.input = v;
    if (const wchar_t* v = _wgetenv(L"VORNA_HOSTILE_OUT"))
        s.outDir = v;
    return s;
}

long long AllocatedDuring(const std::function<void()>& work)
{
    ::AcquireSRWLockExclusive(&g_heapLock);
    const long long before = g_allocatedBytes;
    ::ReleaseSRWLockExclusive(&g_heapLock);
    work();
    ::AcquireSRWLockExclusive(&g_heapLock);
    const long long after = g_allocatedBytes;
    ::ReleaseSRWLockExclusive(&g_heapLock);
    return after - before;
}

void Fail(const std::string& message)
{
    if (g_checkFailure.empty())
        g_checkFailure = message;
}

void CheckInterval(const char* what, double start, double finish)
{
    if (!(finish >= start))
        Fail(std::string(what) + " ends before it starts (" + std::to_string(start) + " to " +
             std::to_string(finish) + ")");
}

void CheckRange(const char* what, double value, double lo, double hi)
{
    if (!(value >= lo && value <= hi))
        Fail(std::string(what) + " is " + std::to_string(value) + ", outside " + std::to_string(lo) + " to " +
             std::to_string(hi));
}

void CheckRoundTrip(const char* what, const Bytes& save, const std::function<Bytes(const Bytes&)>& reload)
{
    const ULONGLONG cpuAtStart = ThreadCpuMs(::GetCurrentThread());
    const Bytes again = reload(save);
    g_roundTripCpuMs += ThreadCpuMs(::GetCurrentThread()) - cpuAtStart;
    if (again == save)
        return;
    const size_t at = std::mismatch(save.begin(), save.begin() + std::min(save.size(), again.size()), again.begin()).first -
                      save.begin();
    // A few bytes from either save where they part, unprintable ones as dots.
    auto around = [at](const Bytes& b) {
        std::string text;
        for (size_t i = at > 24 ? at - 24 : 0; i < b.size() && i < at + 24; i++)
            text += b[i] >= 32 && b[i] < 127 ? (char)b[i] : '.';
        return text;
    };
    Fail(std::string(what) + " saved, loaded and saved again differs from the first save at byte " +
         std::to_string(at) + " (" + std::to_string(save.size()) + " bytes, then " + std::to_string(again.size()) +
         "): \"" + around(save) + "\", then \"" + around(again) + "\"");
}

Outcome LoadArchive(const Bytes& bytes, const std::function<void(CArchive&)>& load)
{
    try
    {
        CMemFile file(const_cast<BYTE*>(bytes.data()), (UINT)bytes.size());
        CArchive ar(&file, CArchive::load);
        load(ar);
        return Taken;
    }
    catch (CArchiveException* e)
    {
        e->Delete();
    }
    catch (CFileException* e)
    {
        e->Delete();
    }
    catch (CMemoryException* e)
    {
        e->Delete();
    }
    return Refused;
}

Bytes StoreArchive(const std::function<void(CArchive&)>& store)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        store(ar);
        ar.Close();
    }
    Bytes bytes((size_t)file.GetLength());
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), (UINT)bytes.size());
    return bytes;
}

// Delivers what the input left queued (posted layouts, timers, paints) while the input is still
// the one watched, so a fault in deferred work is charged to it. It also keeps the display
// connection drained: a campaign of windows that never looked at its queue once died after
// about a million inputs with the X connection choked by unread events. Bounded, because a
// window that posts itself a message on every message would otherwise keep the pump here.
static void PumpMessages()
{
    MSG msg;
    for (int n = 0; n < 10000 && ::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE); n++)
    {
        if (msg.message == WM_QUIT)
        {
            ::PostQuitMessage((int)msg.wParam);
            break;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

Report Run(const char* loader, const std::vector<Bytes>& seeds, const std::function<Outcome(const Bytes&)>& feed)
{
    return Run(loader, seeds, feed, Campaign());
}

Report Run(const char* loader, const std::vector<Bytes>& campaignSeeds,
           const std::function<Outcome(const Bytes&)>& feed, const Campaign& campaign)
{
    InstallWatch();
    Settings settings = Settings::FromEnvironment();
    // One input given by name replaces the seeds and their mutations.
    std::vector<Bytes> given;
    if (!settings.input.empty())
    {
        HANDLE h = ::CreateFileW(settings.input.c_str(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
        Bytes bytes(h != INVALID_HANDLE_VALUE ? ::GetFileSize(h, NULL) : 0);
        DWORD n = 0;
        if (h != INVALID_HANDLE_VALUE)
        {
            if (!bytes.empty())
                ::ReadFile(h, bytes.data(), (DWORD)bytes.size(), &n, NULL);
            ::CloseHandle(h);
        }
        given.push_back(bytes);
        settings.count = 0;
        settings.first = 0;
    }
    const std::vector<Bytes>& seeds = given.empty() ? campaignSeeds : given;
    Report report;
    Rng rng(settings.seed ^ (ULONGLONG)std::hash<std::string>()(loader));
    strncpy(g_loaderName, loader, sizeof(g_loaderName) - 1);
    std::wstring dir = settings.outDir;
    if (!dir.empty() && dir.back() != L'\\' && dir.back() != L'/')
        dir += L'\\';
    wchar_t wloader[64] = {};
    ::MultiByteToWideChar(CP_UTF8, 0, loader, -1, wloader, 63);
    DrainQuarantine();
    g_heapFault[0] = 0;
    const long long total = (long long)seeds.size() + settings.count;
    // A run over a later range draws the mutations before it (a few microseconds each, their
    // large values unmade) and loads none of them; the seeds are loaded by every run.
    for (long long m = 0; m < settings.first; m++)
        CampaignMutation(rng, seeds, campaign, false);
    const ULONGLONG startTick = ::GetTickCount64();
    ULONGLONG lastProgressTick = startTick;
    for (long long i = 0; i < total && (long long)report.findings.size() < settings.maxFindings; i++)
    {
        const bool isSeed = i < (long long)seeds.size();
        const Bytes input = isSeed ? seeds[(size_t)i] : Mutate(rng, seeds, campaign);
        const long long number = isSeed ? i : i + settings.first;
        _snwprintf(g_inputFile, MAX_PATH - 1, L"%lshostile-%ls-%lld.bin", dir.c_str(), wloader, number);
        g_input = input.data();
        g_inputSize = input.size();
        g_heapFault[0] = 0;
        g_largestAsked = 0;
        g_checkFailure.clear();
        g_roundTripCpuMs = 0;
        std::string escaped;
        ::AcquireSRWLockExclusive(&g_heapLock);
        const long long baselineBytes = g_liveBytes;
        g_peakBytes = g_liveBytes;
        ::ReleaseSRWLockExclusive(&g_heapLock);
        const ULONGLONG cpuAtStart = ThreadCpuMs(::GetCurrentThread());
        g_inputStartTick = ::GetTickCount64();
        g_inputNumber = number;
        ::InterlockedExchange(&g_campaignActive, 1);
        Outcome outcome = Refused;
        try
        {
            outcome = feed(input);
            PumpMessages();
        }
        catch (CException* e)
        {
            TCHAR sz[256] = {};
            e->GetErrorMessage(sz, 255);
            e->Delete();
            char szA[256] = {};
            ::WideCharToMultiByte(CP_UTF8, 0, sz, -1, szA, 255, NULL, NULL);
            escaped = std::string("a class-library exception left the loader's caller: ") + szA;
        }
        catch (const std::bad_alloc&)
        {
            escaped = "std::bad_alloc left the loader's caller";
        }
        catch (const std::exception& e)
        {
            escaped = std::string("std::exception left the loader's caller: ") + e.what();
        }
        catch (...)
        {
            escaped = "an unknown exception left the loader's caller";
        }
        // The budget charges the load, use and save once; a round-trip check's work is its own.
        auto chargedSince = [](ULONGLONG cpuFrom) {
            const ULONGLONG spent = ThreadCpuMs(::GetCurrentThread()) - cpuFrom;
            return spent > g_roundTripCpuMs ? spent - g_roundTripCpuMs : 0;
        };
        ULONGLONG cpuMs = chargedSince(cpuAtStart);
        // Processor time is not the input's alone on a busy machine: a core's sibling threads
        // and a shared cache slow every instruction. An input over its budget is fed again, up
        // to twice, and costs the least it took; the same input is never cheaper than its work.
        for (int again = 1; again <= 2 && cpuMs > campaign.budgetMs && escaped.empty() && g_heapFault[0] == 0 &&
                            g_largestAsked == 0 && g_checkFailure.empty();
             ++again)
        {
            g_inputNumber = number + (static_cast<long long>(again) << 40);  // the watch sees a new input
            g_inputStartTick = ::GetTickCount64();
            const ULONGLONG cpuAgain = ThreadCpuMs(::GetCurrentThread());
            g_roundTripCpuMs = 0;
            try
            {
                feed(input);
                PumpMessages();
            }
            catch (CException* e)
            {
                e->Delete();
            }
            catch (...)
            {
            }
            cpuMs = std::min(cpuMs, chargedSince(cpuAgain));
            g_inputNumber = number;
        }
        if (i % 64 == 0 || i == total - 1)
            DrainQuarantine();
        ::InterlockedExchange(&g_campaignActive, 0);
        ::AcquireSRWLockExclusive(&g_heapLock);
        const long long heldBytes = g_peakBytes - baselineBytes;
        ::ReleaseSRWLockExclusive(&g_heapLock);
        std::string finding;
        if (g_heapFault[0] != 0)
            finding = std::string("heap: ") + g_heapFault;
        else if (g_largestAsked > 0)
            finding = "asked for " + std::to_string(g_largestAsked) + " bytes (more than 16 MB)";
        else if (!escaped.empty())
            finding = escaped;
        else if (!g_checkFailure.empty())
            finding = "loaded object fails its check: " + g_checkFailure;
        else if (heldBytes > (long long)campaign.budgetBytes)
            finding = "held " + std::to_string(heldBytes >> 20) + " MB at once beyond what was held before it (budget " +
                      std::to_string(campaign.budgetBytes >> 20) + " MB)";
        else if (cpuMs > campaign.budgetMs)
            finding = "cost " + std::to_string(cpuMs) + " ms of the loader's processor time (budget " +
                      std::to_string(campaign.budgetMs) + " ms)";
        else if ((i % 64 == 0 || i == total - 1) && !HeapsValid())
            finding = "a process heap fails validation";
        // A file loaded alone tells what it cost even within the budgets, so that a find can
        // be weighed alone and beside other work.
        if (!given.empty())
        {
            printf("hostile: %s: the input took %llu ms of the loader's processor time and held %lld KB at once\n",
                   loader, cpuMs, heldBytes >> 10);
            fflush(stdout);
        }
        report.inputs++;
        if (outcome == Refused)
            report.refused++;
        if (!finding.empty())
        {
            KeepInput();
            char file[MAX_PATH];
            ::WideCharToMultiByte(CP_UTF8, 0, g_inputFile, -1, file, sizeof(file), NULL, NULL);
            report.findings.push_back(finding + " (input " + std::to_string(number) + ", kept in " + file + ")");
        }
        g_inputNumber = -1;
        // A long run shows how far it got, so that one stopped early still has its figures:
        // every 10000 inputs, and every five minutes for the slow loaders (a few inputs a
        // second would otherwise print nothing for hours).
        const ULONGLONG now = ::GetTickCount64();
        if (report.inputs % 10000 == 0 || now - lastProgressTick >= kProgressMs)
        {
            lastProgressTick = now;
            const double sofar = std::max(0.001, (double)(::GetTickCount64() - startTick) / 1000.0);
            const double pace = (double)report.inputs / sofar;
            printf("hostile: %s: %lld inputs so far (%lld refused as damaged), %u findings, %.*f inputs/s\n", loader,
                   report.inputs, report.refused, (unsigned)report.findings.size(), pace < 100 ? 1 : 0, pace);
            fflush(stdout);
        }
    }
    g_input = NULL;
    // The pace tells how long a long run of this loader takes (with a tenth for the slow ones).
    const double seconds = std::max(0.001, (double)(::GetTickCount64() - startTick) / 1000.0);
    const double pace = (double)report.inputs / seconds;
    std::string range;
    if (settings.first > 0)
        range = ", mutations " + std::to_string(settings.first) + " to " +
                std::to_string(settings.first + settings.count - 1);
    printf("hostile: %s: %lld inputs (%lld refused as damaged), %u findings, seed %llu%s, %.*f inputs/s\n", loader,
           report.inputs, report.refused, (unsigned)report.findings.size(), (unsigned long long)settings.seed,
           range.c_str(), pace < 100 ? 1 : 0, pace);
    fflush(stdout);
    return report;
}
} // namespace hostile

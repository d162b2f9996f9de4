// Single-row query-and-edit cycles through the station's database wrappers, as the
// channel tiles and the AGC path write a target thickness: query, count, edit, set,
// update, close. Also the read-only cycle of a lookup such as the material code.
#include "database/AdoDatabase.h"

#include "DbFixture.h"

#include <chrono>
#include <iomanip>
#include <iostream>

namespace {

// Seeds a fresh database with one material and six tasks, then times two loops of 10,000 cycles
// over a single open connection. The first loop edits one task row per cycle, the second only
// reads the material. Each cycle makes its own recordset, so that cost is included, and failures
// are counted instead of ending the run.
constexpr int kCycles = 10000;

class BenchDataBase : public UDataBase {
public:
    BenchDataBase() = default;
};

// Failed cycles count in the averages as well. For 10,000 cycles in 0.5 s it prints 50.00 us/cycle
// and 20000 cycles/s.
void Report(const char* what, int cycles, int failures, std::chrono::steady_clock::duration elapsed)
{
    double seconds = std::chrono::duration<double>(elapsed).count();
    std::cout << std::left << std::setw(34) << what << std::right << std::fixed << std::setprecision(2)
              << std::setw(9) << seconds << " s  " << std::setw(9) << (seconds * 1e6 / cycles) << " us/cycle  "
              << std::setw(10) << std::setprecision(0) << (cycles / seconds) << " cycles/s  failures " << failures
              << "\n";
}

}  // namespace

int main()
{
    std::wstring path = dbfixture::CreateDatabase(L"bench-db");
    std::string seed = "insert into vrx_material (cm_code, cm_name) values ('Q235', 'steel');";
    // One task for each of the channels 0 to 5, the values i % 6 takes in the loop below, so each
    // query has a row to find.
    for (int channel = 0; channel < 6; ++channel)
        seed += "insert into vrx_task (ct_channel, ct_cp_id, ct_cu_id, ct_cm_id, ct_dream_distance) values (" +
                std::to_string(channel) + ", 1, 1, -1, 2.0);";
    dbfixture::Exec(path, seed);

    {
        BenchDataBase db;
        if (!db.Open(dbfixture::ConnectionString(path).c_str())) {
            std::cout << "cannot open the bench database\n";
            return 1;
        }

        int failures = 0;
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kCycles; ++i) {
            CString sql;
            sql.Format(_T("select ct_id, ct_dream_distance from vrx_task where ct_channel=%d"), i % 6);
            CADORecordset task;
            if (!db.Query(&task, sql) || task.GetRecordCount() == 0) {
                ++failures;
                continue;
            }
            task.Edit();
            // The values run from 2.00 to 2.99 and repeat after 100 cycles. A row comes round
            // every six cycles, so channel 0 gets 2.00, then 2.06, and successive writes to a row
            // differ.
            if (!task.SetFieldValue(_T("ct_dream_distance"), 2.0 + (i % 100) * 0.01) || !task.Update())
                ++failures;
            task.Close();
        }
        Report("query + edit + update (1 row)", kCycles, failures, std::chrono::steady_clock::now() - start);

        failures = 0;
        start = std::chrono::steady_clock::now();
        for (int i = 0; i < kCycles; ++i) {
            CADORecordset material;
            CString code;
            // The checks run from left to right and stop at the first that fails, so a field is
            // read only from a recordset that has a row, and a cycle adds at most one failure.
            if (!db.Query(&material, _T("select cm_code,cm_id from vrx_material where cm_id=1")) ||
                material.GetRecordCount() == 0 || !material.GetFieldValue(_T("cm_code"), code))
                ++failures;
            material.Close();
        }
        Report("query + read (1 row)", kCycles, failures, std::chrono::steady_clock::now() - start);
    }
    // The database is deleted only after the block above has ended and destroyed db.
    dbfixture::DeleteDatabase(path);
    return 0;
}

// Logbooks exported by other programs: each is read whole, and the contacts
// read, stored and dropped (by reason) are the ones the files hold. The
// figures were counted in the files themselves (modes and bands by grep/awk,
// repeated contacts by their call, date, time, band and mode).
#include "ImportTestEnv.h"

using namespace importtest;

namespace {

struct RealLog {
  const char* file;
  int64_t records, stored, droppedMode, droppedBand, duplicates;
};

TEST_F(ImportTest, RealLogsImportWhole) {
  const fs::path dir = fs::path(TC_SHARED_DIR) / "real-logs";
  if (!fs::is_directory(dir)) GTEST_SKIP() << dir << " is not present";
  const RealLog logs[] = {
      // FM 146, WSPR 123, SSB 150, VOI 105, AM 137, DIGITALVOICE 132 and PKT 117 dropped by mode.
      {"ADIF_316_test_QSOs_2025_08_27.adi", 6191, 5281, 910, 0, 0},
      // UTF-8 mark and "#" header; SSB 111, FM 5 and PKT 1 dropped, FT8 4 and SSTV 1 kept.
      {"Log4OM.adi", 122, 5, 117, 0, 0},
      {"N3FJP-AClogAdif.adi", 438, 305, 133, 0, 0},  // SSB 133 of 438
      {"lotwreport.adi", 438, 305, 133, 0, 0},
      // SSB 227, USB 53, LSB 48, FM 10 and PKT 2 dropped (NA1SS 2020-11-29 01:41 on 2m, logged twice).
      {"qrz.adi", 931, 591, 340, 0, 0},
      {"skcc-logger.adi", 15, 15, 0, 0, 0},
  };
  for (const RealLog& l : logs) {
    // Work on a copy: the reader never needs the original.
    fs::copy_file(dir / l.file, root / l.file, fs::copy_options::overwrite_existing);
    ReadReport r = Read((root / l.file).string());
    EXPECT_EQ(r.records, l.records) << l.file;
    EXPECT_EQ(r.droppedMode, l.droppedMode) << l.file;
    EXPECT_EQ(r.droppedBand, l.droppedBand) << l.file;
    EXPECT_EQ(r.duplicates, l.duplicates) << l.file;
    EXPECT_EQ(r.stored, l.stored) << l.file;
    EXPECT_EQ(r.notStored, 0) << l.file;
    EXPECT_EQ(r.records, r.stored + r.droppedMode + r.droppedBand + r.droppedCall + r.duplicates) << l.file;
    EXPECT_EQ(ProgramState->ldbrows, r.stored) << l.file;
  }
}

}  // namespace

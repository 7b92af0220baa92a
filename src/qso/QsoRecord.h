#pragma once
// The working record of one contact on its way to a row of the `log` table,
// and the two forms in which checks append error lines to it. It lives here,
// beside the analysis functions that read and write it; the normalisation
// pipeline of the log readers fills it field by field.
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

struct QsoRecord {
  std::string callsign, callsign_cut, callsign_portable, callsign_bare;
  std::string qsodateformatted;
  int64_t qsodate = 0;
  std::string time_on, time_off, band, qrg, mode, name, qth;
  std::string dxcc, dxccdmc, cont, contdmc, cq, cq_calc, itu, itu_calc, grid, wae, waedmc, pfx, sfx;
  std::string state, state_calc, cnty, cnty2, cnty3, area, euarea, ft8area, region, dxda;
  std::string tx_pwr, rx_pwr, wab, iota;
  int64_t ybiota = 0;
  std::string lh;
  int64_t yl = 0;
  int64_t swl = 0;
  std::string lwra, sota, whpa, wwff, wota;
  int64_t mm = 0;
  int64_t p = 0;
  std::string spec, comment, satname;
  std::string cdgno, czkrvno, krvno, ndgno, no30mdg, ft8dmcno, ercno, bcsno, agbno, yb6dxcno, ft4dmcno;
  int64_t valid_ndg = 0, valid_cdg = 0, valid_czkrv = 0, valid_krv = 0, valid_30mdg = 0, valid_ft8dmc = 0,
          valid_erc = 0, valid_bcs = 0, valid_agb = 0, valid_yb6dxc = 0, valid_ft4dmc = 0;
  std::string error, error_cq, error_itu, error_state;
  std::string worked, mygrid;
  int64_t dist = 0;
};

// Empties every text and sets every integer to 0 (before each contact).
void ClearQsoRecord(QsoRecord& q);
// Sets all eleven award-relevance flags to 0.
void ClearAwardRelevance(QsoRecord& q);

// The program-wide running number of `error` lines: 0 at start, never reset
// when another log is read. A read that stores nothing gives back the numbers
// it took (ReaderFrame_Run).
extern std::atomic<int64_t> QsoErrorNumber;

// Number right-aligned in four characters; a longer number keeps its first four digits.
std::string ErrorLineNumber(int64_t number);
// Running-number form: raises QsoErrorNumber, appends number + text + "\r\n" to q.error.
void AppendRunningError(QsoRecord& q, std::string_view text);
// Per-log form: raises counter, separates from an earlier line by "\r\n", appends number + text.
void AppendLogError(std::string& field, int64_t& counter, std::string_view text);

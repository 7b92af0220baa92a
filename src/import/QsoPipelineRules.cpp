// The later pipeline steps: comment keywords, state step, national grid square,
// distance, the country rules and the zone consistency checks.
#include "import/QsoPipeline.h"

#include "import/QsoPipelineInternal.h"
#include "qso/QsoAnalysis.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"

#include <cmath>

using namespace pipeline_detail;

namespace {

// "list text contains entity" as the rules test it: a substring test; an empty entity never matches.
bool ListHas(std::string_view list, std::string_view entity) { return !entity.empty() && Contains(list, entity); }

// Looks up one area by its exact key and returns the first matching entry of Clubs, or null when
// the key is unknown. It dereferences Clubs without a test, so a caller must have checked Clubs
// first, as AreaKeyword and QsoStep_State do.
const eun* EuArea(QsoPipeline& pl, const std::string& key) {
  int64_t i = FindFirst(QsoPipeline_Index(pl).euAreas, key);
  return i < 0 ? nullptr : &Clubs->EuAreas[static_cast<size_t>(i)];
}

// ------------------------------------------------------------------ comment keywords

// The second blank-separated word of a field, trimmed.
std::string KeywordValue(const std::string& f) {
  // The value runs from the first blank to the next one, so "PWR 100 W" yields "100". A field
  // without a blank yields the empty text, and so do two blanks in a row, because the second word
  // is then empty.
  size_t a = f.find(' ');
  if (a == std::string::npos) return {};
  size_t b = f.find(' ', a + 1);
  return TrimSpaces(f.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1));
}

// The text between the first two double quotes of a field, trimmed.
std::string QuotedValue(const std::string& f) {
  // Names with blanks need the quotes: CNTY "San Diego" yields San Diego, where KeywordValue would
  // stop inside the name. Without a closing quote the rest of the field is taken, without an
  // opening one the result is empty.
  size_t a = f.find('"');
  if (a == std::string::npos) return {};
  size_t b = f.find('"', a + 1);
  return TrimSpaces(f.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1));
}

// Ties an Argentine area code to its one-letter state. The comment keyword and the state step both
// go from area to state through this table.
struct ArState {
  const char* area;
  const char* state;
};
// These pairs repeat the ones in ArgentinaRows, which finds them by call sign. A change to one
// table must be made in the other too, or a contact's state would depend on the way it was found.
constexpr ArState kArgentineStates[] = {
    {"ARDF", "C"}, {"ARBA", "B"}, {"ARSF", "S"}, {"ARCC", "H"}, {"ARFM", "P"}, {"ARCB", "X"}, {"ARMN", "N"},
    {"ARER", "E"}, {"ARTM", "T"}, {"ARCN", "W"}, {"ARMZ", "M"}, {"ARSE", "G"}, {"ARSA", "A"}, {"ARSJ", "J"},
    {"ARSL", "D"}, {"ARCT", "K"}, {"ARLR", "F"}, {"ARJY", "Y"}, {"ARLP", "L"}, {"ARRN", "R"}, {"ARCH", "U"},
    {"ARSC", "Z"}, {"ARTF", "V"}, {"ARNQ", "Q"}, {"ARAN", "*"}};

// Null means the code is not in the table; callers then leave the state as it was.
const char* ArgentineState(std::string_view area) {
  for (const auto& a : kArgentineStates)
    if (area == a.area) return a.state;
  return nullptr;
}

// Takes over the area of an AREA keyword. An area already known gives way only for a portable
// station (p is 1), since such a station may be away from its registered place. The county part
// below runs whether or not the area was taken.
void AreaKeyword(QsoPipeline& pl, const std::string& v) {
  QsoRecord& q = pl.q;
  if ((q.euarea.empty() || q.p == 1) && q.euarea != v) {
    q.euarea = v;
    // The full key supplies both dxda and the old area name. When only the first six characters
    // are known, the entry is less specific, so just dxda is taken from it and area keeps its
    // value.
    if (const eun* e = Clubs ? EuArea(pl, q.euarea) : nullptr) {
      q.dxda = e->dxda;
      q.area = e->old;
    } else if (const eun* e6 = Clubs ? EuArea(pl, Left(q.euarea, 6)) : nullptr) {
      q.dxda = e6->dxda;
    }
  }
  // An area given by hand answers the complaint about an unknown county for these entities, so the
  // earlier error line can be withdrawn.
  if (ContainsAnyOf(q.dxcc, "K,KL,KH6,VE,CY0,CY9", ",", 0) && Contains(q.error, "COUNTY not")) {
    // Error lines are counted by their line breaks. With two or more, the text stays whole,
    // because removing one line would leave a gap in the numbering.
    size_t lines = 0;
    for (size_t p = q.error.find("\r\n"); p != std::string::npos; p = q.error.find("\r\n", p + 2)) ++lines;
    // Only a lone county line is taken back, and its number with it, so that
    // the next error line reuses the number; other lines keep theirs.
    if (lines == 1) {
      q.error.clear();
      // The error number is atomic and may change between the load and the exchange. A failed
      // exchange reloads n and the loop tries again; the test on n keeps the number from falling
      // below zero.
      int64_t n = QsoErrorNumber.load();
      while (n > 0 && !QsoErrorNumber.compare_exchange_weak(n, n - 1)) {
      }
    }
  }
}

// Splits the reference at its dashes and checks both halves. "DLFF-0123" gives head DLFF and tail
// 0123 and is kept; "DLFF-12" fails because its tail has fewer than four characters. Without a
// dash the tail is empty, so the value is malformed.
void WwffKeyword(QsoRecord& q, const std::string& v) {
  q.wwff = v;
  size_t dash = v.find('-');
  std::string head = v.substr(0, dash);
  std::string tail;
  if (dash != std::string::npos) {
    size_t d2 = v.find('-', dash + 1);
    tail = v.substr(dash + 1, d2 == std::string::npos ? std::string::npos : d2 - dash - 1);
  }
  // The head may have at most four characters and must end in FF; only a minimum length is asked
  // of the tail, not that it be digits.
  if (Utf8Length(head) > 4 || !EndsWith(head, "FF") || Utf8Length(tail) < 4) {
    // The line quotes q.wwff, so it has to be written before the field is cleared.
    ValueError(q, " Error (WWFF malformed):\t", q.wwff);
    q.wwff.clear();
    return;
  }
  // Brings references to one width of nine: "KFF-1234" has eight characters and gets one leading
  // blank. A longer value keeps its first nine characters.
  q.wwff = PadLeft(q.wwff, 9, ' ');
}

// One keyword field against every rule, in the rules' order.
void Keyword(QsoPipeline& pl, const std::string& f) {
  // The rules are independent prefix tests, not alternatives, so one field can satisfy several,
  // and a later rule sees what an earlier one wrote. Across fields the last one wins wherever a
  // rule overwrites without a condition.
  QsoRecord& q = pl.q;
  auto is = [&](const char* k) { return StartsWith(f, k); };
  const std::string v = KeywordValue(f);
  // Characters three and four, the region part of keywords such as "ARBA" (code "BA"). The length
  // test is needed because substr throws when its start lies beyond the end of the text.
  const std::string code = f.size() >= 4 ? f.substr(2, 2) : std::string();
  if (is("YL")) q.comment += " YL", q.yl = 1;
  // Clearing the two flags also affects the fields that follow: in "#SWL#ARBA" the AR rule no
  // longer applies, while in "#ARBA#SWL" the area has already been stored.
  if (is("SWL")) q.comment += " SWL", q.swl = 1, q.valid_30mdg = 0, q.valid_ft8dmc = 0;
  if (is("CSYL")) q.comment += " CSYL", q.yl = 1;
  if (is("QRP")) q.comment += " QRP", q.rx_pwr = "1";
  if (is("WFF")) q.comment += " Portable", q.p = 1;
  if (is("WRKD")) q.worked = v;
  // The keyword only fills a gap: power already logged is kept unless it is empty or "0".
  if (is("PWR") && (q.tx_pwr.empty() || q.tx_pwr == "0")) q.tx_pwr = ExtractNumber(v);
  if (is("WAB")) q.wab = v;
  if (is("LH") && MatchNamedPattern(v, "LH", "")) q.lh = v;
  if (is("DX") && ExtractNumber(v) != "0") q.dxda = v;
  if (is("AREA")) AreaKeyword(pl, v);
  // "CQ 5" is stored as "05". ValueNumber gives 0 for a word without a number, which the lower
  // bound of 1 rejects, so such a field leaves the zone alone. The ITU rule below works the same
  // way up to 90.
  if (is("CQ") && IsBetween(ValueNumber(v), 1, 40)) q.cq = PadLeft(v, 2, '0');
  if (is("ITU") && IsBetween(ValueNumber(v), 1, 90)) q.itu = PadLeft(v, 2, '0');
  if (is("STATE")) q.state = v;
  // County and the similar names below come from the quoted text, because they may contain blanks.
  if (is("CNTY")) q.cnty = QuotedValue(f);
  if (is("BRMERPA") && q.valid_krv == 1) q.cnty2 = QuotedValue(f);
  if (is("BRMIRPA") && q.valid_krv == 1) q.cnty3 = QuotedValue(f);
  if (is("WOTA") && q.valid_krv == 1) q.wota = QuotedValue(f);
  if (is("WWFF") && q.valid_krv == 1) WwffKeyword(q, v);
  if (is("WHPA") && q.valid_krv == 1) q.whpa = v;
  if (is("LWRA") && q.valid_krv == 1 && IsBetween(ValueNumber(v), 1, 180)) q.lwra = PadLeft(v, 3, '0');
  // Shares the check of the regular IOTA step, so a reference in a comment is held to the same
  // rules as one in the IOTA field.
  if (is("IOTA")) QsoIotaKeyword(q, v);
  if (is("SOTA") || is("SOPA")) q.sota = v;
  if (is("NO30")) q.valid_30mdg = 0;
  if (is("IT") && q.valid_ft8dmc == 1) q.ft8area = Left(f, 4);
  if (is("ID") && q.valid_ft8dmc == 1 &&
      IsInList(code, "AC,BA,BB,BT,BE,JT,KT,ST,JI,KI,NT,GO,JK,JA,LA,MA,KU,MU,SA,SU,PA,RI,KR,SG,KS,SN,SS,JB,KB,NB,"
                     "PB,SR,SB,YO", ","))
    q.ft8area = Left(f, 4);
  if (is("AR") && q.valid_ft8dmc == 1 &&
      IsInList(code, "AN,BA,CB,CC,CH,CN,CT,DF,ER,FM,JY,LP,LR,MN,MZ,NQ,RN,SA,SC,SE,SF,SJ,SL,TF,TM", ",")) {
    // "ARBA" stores area ARBA and state B. The code list above also keeps an AREA field, which
    // starts with AR as well, out of this rule, as "EA" is not in it.
    q.ft8area = Left(f, 4);
    if (const char* s = ArgentineState(q.ft8area)) q.state = s;
  }
  // A CNTY field starts with CN too; its code "TY" is not in the list, so the county keyword does
  // not end up as a Chinese area. "CNGD" gives area CNGD and state GD.
  if (is("CN") && q.valid_ft8dmc == 1 &&
      IsInList(code, "AN,BE,CH,FU,GA,GD,GU,GZ,HA,HB,HE,HI,HN,HU,IM,JG,JI,JN,LI,NH,QI,SA,SD,SH,SI,SX,TB,TI,XU,YU,ZH",
               ","))
    q.ft8area = Left(f, 4), q.state = code;
  // "BEAN" gives region BEAN and state AN. QsoStep_State fills the region only when it is still
  // empty, so a region set here stays.
  if (is("BE") && q.valid_bcs == 1 && IsInList(code, "AN,OV,VB,LI,WV,HT,LG,LX,NA,BW,BR", ","))
    q.region = Left(f, 4), q.state = code;
}

}  // namespace

// Splits the comment at "#" and passes each piece to Keyword. Text before the first "#" is
// ignored: "tnx QSO #YL#CQ 5" yields the fields "YL" and "CQ 5". The last field runs to the end of
// the comment, so words after its value belong to it but are not read by KeywordValue.
void QsoStep_Comment(QsoPipeline& pl, std::string_view comment) {
  if (comment.empty() || !Contains(comment, "#")) return;
  size_t start = comment.find('#') + 1;
  while (true) {
    size_t end = comment.find('#', start);
    std::string f(comment.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    // KeywordValue separates at blanks only, so tabs and line breaks become blanks before the
    // field is split.
    for (char& c : f)
      if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    f = TrimSpaces(f);
    // Two "#" in a row, or one at the very end, give an empty field, which is passed over.
    if (!f.empty()) Keyword(pl, f);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
}

// ------------------------------------------------------------------ state step, national grid, distance

void QsoStep_State(QsoPipeline& pl) {
  // Derives district, county and regional award areas from euarea. Without an area or without
  // Clubs nothing is changed. Values a keyword may have set, such as dxda, region and the
  // Argentine ft8area, are filled only when empty; the county is replaced.
  QsoRecord& q = pl.q;
  if (q.euarea.empty() || !Clubs) return;
  const QsoPipelineIndex& ix = QsoPipeline_Index(pl);
  // Contacts with an earlier qsodate get no dxda from their area, and one that is already set is
  // kept. As in AreaKeyword, the six-character fallback supplies dxda alone.
  if (q.dxda.empty() && q.qsodate >= 20060610) {
    if (const eun* e = EuArea(pl, q.euarea)) {
      q.dxda = e->dxda;
      if (q.area.empty() || q.area == "????") q.area = e->old;
    } else if (const eun* e6 = EuArea(pl, Left(q.euarea, 6))) {
      q.dxda = e6->dxda;
    }
  }
  if (ListHas("K,KL,KH6", q.dxcc)) {
    // The county of the area replaces whatever cnty held. When the area has no entry, the logged
    // county stays.
    int64_t i = FindFirst(ix.countyByArea, q.euarea);
    if (i >= 0) q.cnty = Clubs->Counties[static_cast<size_t>(i)].county;
  }
  if (ListHas("VE,CY0,CY9", q.dxcc)) {
    int64_t i = FindFirst(ix.municipalityByArea, q.euarea);
    if (i >= 0) q.cnty = Clubs->Municipalities[static_cast<size_t>(i)].county;
  }
  // The six characters are the country and region part of the area, such as "AR.CD.". Several
  // rules below compare it as a whole, including both separators.
  const std::string six = Left(q.euarea, 6);
  if (ListHas("I,IS", q.dxcc) && six != "IT.DX.")
    q.ft8area = six == "IT.VA." ? "ITAO" : "IT" + std::string(Utf8Right(q.euarea, 2));
  // The province is looked up by the complete area text; an area without an entry leaves ft8area
  // unchanged.
  if (q.dxcc == "YB" && q.valid_ft8dmc == 1 && Dictionaries) {
    auto it = Dictionaries->YbProvinces.find(q.euarea);
    if (it != Dictionaries->YbProvinces.end()) q.ft8area = it->second;
  }
  if (ListHas("LU,CE9", q.dxcc) && Left(q.euarea, 3) == "AR." && q.ft8area.empty()) {
    // For these four regions the letters in the area differ from those of the award code, so they
    // are mapped by hand. Other regions use their letters directly: "AR.BA." becomes ARBA, whose
    // state is B. A code missing from the state table still sets ft8area, but leaves the state
    // alone.
    struct {
      const char* six;
      const char* area;
      const char* state;
    } const fixed[] = {{"AR.CD.", "ARCB", "X"}, {"AR.CF.", "ARDF", "C"}, {"AR.CR.", "ARCN", "W"}, {"AR.FO.", "ARFM", "P"}};
    bool done = false;
    for (const auto& f : fixed)
      if (six == f.six) {
        q.ft8area = f.area, q.state = f.state, done = true;
        break;
      }
    if (!done) {
      q.ft8area = "AR" + std::string(Utf8Mid(q.euarea, 4, 2));
      if (const char* s = ArgentineState(q.ft8area)) q.state = s;
    }
  }
  // Runs only when no region is set yet; the same two letters serve as state and, after "BE", as
  // region.
  if (q.dxcc == "ON" && q.valid_bcs == 1 && q.region.empty()) {
    std::string two(Utf8Mid(q.euarea, 4, 2));
    q.region = "BE" + two;
    q.state = two;
  }
}

// The square is computed only from a six-character locator and only when wab is empty, so a WAB
// keyword in the comment takes precedence.
void QsoStep_NationalGrid(QsoRecord& q) {
  if (StartsWith(q.dxcc, "M") && q.wab.empty() && q.grid.size() == 6) q.wab = GetNationalGridSquare(q.grid);
}

void QsoStep_Distance(QsoRecord& q) {
  if (q.grid.empty() || q.mygrid.empty()) return;
  // Both locators are cut to four characters, so the distance is between squares and does not
  // change when one side logs a finer locator.
  double d = GetLocatorDistance(Left(q.grid, 4), Left(q.mygrid, 4));
  // Converting a NaN or a value outside the integer's range is undefined in C++, hence the tests
  // before the cast. When they fail, dist keeps its value. Fractions round up: 512.3 is stored as
  // 513.
  if (std::isfinite(d) && d >= 0 && d < 1e9) q.dist = static_cast<int64_t>(std::ceil(d));
}

// ------------------------------------------------------------------ country rules

namespace {

// Adds a line to the state error text under the per-log state counter. Contacts that fail the
// award gate get no line, but their callers still compute state_calc. The caller's text has to
// close the ">" opened here, which is why it contains its own "<".
void StateLine(QsoPipeline& pl, std::string_view kind, const std::string& values) {
  QsoRecord& q = pl.q;
  if (!Gate(q)) return;
  AppendLogError(q.error_state, pl.errorStateCount,
                 std::string(kind) + q.callsign + " - " + q.qsodateformatted + " - >" + values);
}

// United States and Canada, part A: the logged state against the locator.
void StateAgainstGrid(QsoPipeline& pl, const std::unordered_map<std::string, zones>& regions,
                      std::string (*square)(std::string_view, std::string_view), const char* word,
                      const char* mismatch, const char* notFound) {
  // Compares the logged state with the one the locator gives and keeps the result in state_calc;
  // the logged state is never altered. The square function, the region table and the words are
  // parameters, so the United States and Canada share this code.
  QsoRecord& q = pl.q;
  const bool two = !q.state.empty() && Utf8Length(q.state) == 2;
  // The logged state is passed along so that the look-up can take it into account. If the result
  // differs, both are reported, for example ">FN31-TX< TRCK uses state *CT*".
  if (two && regions.count(q.state)) {
    q.state_calc = square(q.grid, q.state);
    if (q.state_calc != q.state)
      StateLine(pl, mismatch, q.grid + "-" + q.state + "< TRCK uses " + word + " *" + q.state_calc + "*");
  } else if (two) {
    // Two characters that are no known region are reported, and the locator alone decides.
    q.state_calc = square(q.grid, "");
    StateLine(pl, notFound, q.state + "< TRCK uses " + word + " *" + q.state_calc + "*");
  } else {
    // An empty state or one of another length is not reported; the locator's answer is simply
    // recorded.
    q.state_calc = square(q.grid, "");
  }
}

void CanadaPrefix(QsoPipeline& pl) {
  // Checks whether the call prefix belongs to the province. It reads state_calc, so it has to run
  // after StateAgainstGrid. Dictionaries is used without a test here; QsoStep_CountryRules has
  // made it.
  QsoRecord& q = pl.q;
  const TextMap& ve = Dictionaries->VeLocators;
  std::string code;
  bool computed = false;
  // The province from the locator comes first. The logged one is used only when nothing was
  // calculated; a calculated code missing from the table ends the check instead of falling back to
  // the logged one.
  if (!q.state_calc.empty() && ve.count(q.state_calc)) code = q.state_calc, computed = true;
  else if (!q.state.empty() && q.state_calc.empty() && ve.count(q.state)) code = q.state;
  else return;
  const std::string& list = ve.at(code);
  const std::string line = q.pfx + "-" + code + "<";
  if (q.p == 1) {
    // For a call such as VE3ABC/7 the digit after the slash decides, so VE7 is looked for and the
    // home prefix is not tested. Other endings, "0" included, go on to the ordinary prefix check.
    std::string d = GetField(q.callsign_portable, 2, "/");
    if (d.size() == 1 && d[0] >= '1' && d[0] <= '9') {
      if (!Contains(list, "VE" + d)) StateLine(pl, " Error (Pfx-Prov/Terr mismatch):\t", line);
      return;
    }
  }
  // An empty head is tested separately, because an empty text is found in every list and would
  // pass.
  std::string head = Left(q.pfx, 3);
  if (head.empty() || !Contains(list, head))
    if (!computed || q.state_calc != q.state) StateLine(pl, " Error (Pfx-Prov/Terr mismatch):\t", line);
}

// Finds the area of a Belgian station by its call, trying the ON form and its OO counterpart. An
// area that is already set is kept.
void Belgium(QsoPipeline& pl) {
  QsoRecord& q = pl.q;
  if (!q.area.empty()) return;
  const QsoPipelineIndex& ix = QsoPipeline_Index(pl);
  int64_t a = FindFirst(ix.onStations, q.callsign_cut);
  int64_t b = FindFirst(ix.onStations, ReplaceAll(q.callsign_cut, "ON", "OO"));
  // With both forms present the lower position wins, which is the entry a single walk through the
  // list testing both forms would meet first.
  int64_t i = a < 0 ? b : b < 0 ? a : std::min(a, b);
  if (i >= 0) q.area = Clubs->OnStations[static_cast<size_t>(i)].area;
}

// European or Asiatic Russia by the locator.
void RussiaByLocator(QsoRecord& q, bool asiaticBlock) {
  // Lets the locator overrule the call prefix. Without a locator, or for another dxccdmc, the
  // values found by prefix stay.
  if (q.grid.empty() || !IsInList(q.dxccdmc, "UA,UA9", ",")) return;
  const bool eu = IsGridInUaRegion(q.grid, "UA") || IsInList(Left(q.grid, 4), "KN86,KN87,KN88,KN89,KN97,KN98,KN99", ",");
  // Entity, WAE and continent are set together in their general and dmc fields so that the two
  // sets agree. dxcc must be assigned before the CQ zone is derived, because that derivation takes
  // it as input. Logged zones are replaced.
  q.dxcc = q.dxccdmc = eu ? "UA" : "UA9";
  q.wae = q.waedmc = eu ? "UA" : "";
  q.cont = q.contdmc = eu ? "EU" : "AS";
  q.cq = DeriveCqZoneFromGrid(q.grid, q.dxcc);
  q.itu = FindItuZoneOfPoint(q.grid);
  // When the locator moves the contact to the other side, the area found by prefix no longer
  // applies and is cleared. For a UA3 call with an Asiatic locator, the result is UA9, AS and an
  // empty ft8area; cnty is cleared only in this direction.
  if (!asiaticBlock && !eu) q.cnty.clear(), q.ft8area.clear();
  if (asiaticBlock && eu) q.ft8area.clear();
}

void EuropeanRussia(QsoRecord& q) {
  // The length test also guards back(), which must not be called on an empty prefix.
  if (q.valid_agb != 0 && IsBetween(static_cast<int64_t>(q.pfx.size()), 2, 3)) {
    const char d = q.pfx.back();
    const std::string l = q.sfx.substr(0, 1);
    // The last prefix digit selects ft8area and, with the first suffix letter, cnty. Prefix UA1
    // with suffix ABC gets UA1 in both; UA2 with suffix FZ gets only cnty UA2, while UA2 with
    // suffix DX gets ft8area UA3.
    if (d == '1') q.ft8area = "UA1";
    if (d == '1' && IsInList(l, "A,B,C,D,E,F,L,M", ",")) q.cnty = "UA1";
    if (d == '2' && !IsInList(l, "F,K", ",")) q.ft8area = "UA3";
    if (d == '2' && IsInList(l, "F,K", ",")) q.cnty = "UA2";
    if (d == '3' || d == '5') q.ft8area = "UA3";
    if (d == '4') q.ft8area = "UA4";
    if (d == '6' || d == '7') q.ft8area = "UA6";
    if ((d == '6' || d == '7') && IsInList(l, "A,B,C,D,K,L,M,N,R", ",")) q.cnty = "UA6";
  }
  // The locator comes last, because it may discard what the prefix rules have just written.
  RussiaByLocator(q, false);
}

void AsiaticRussia(QsoRecord& q) {
  if (q.valid_agb != 0 && IsBetween(static_cast<int64_t>(q.pfx.size()), 2, 3)) {
    // Each digit and letter pair occurs in one row at most, so the row order has no effect. Digit
    // 9 with suffix OAB gives NS, digit 0 with SXY gives IR; a pair not listed, such as 9 with A,
    // leaves ft8area unchanged.
    struct {
      char d;
      const char* letters;
      const char* area;
    } const rows[] = {{'9', "H,I", "TO"}, {'9', "O,P", "NS"}, {'9', "U,V", "KE"}, {'9', "W", "UA9W"},
                      {'9', "Y", "AL"},   {'9', "Z", "GA"},   {'0', "A,B,H", "KK"}, {'0', "C", "HK"},
                      {'0', "D", "EA"},   {'0', "E,F", "SL"}, {'0', "I", "MG"},   {'0', "J", "AM"},
                      {'0', "K", "CK"},   {'0', "L,M,N", "PK"}, {'0', "O", "BU"}, {'0', "Q", "YA"},
                      {'0', "S,T", "IR"}, {'0', "U,V", "CT"}, {'0', "W", "HA"},   {'0', "X,Z", "KT"}};
    const char d = q.pfx.back();
    const std::string l = q.sfx.substr(0, 1);
    for (const auto& r : rows)
      if (d == r.d && !l.empty() && IsInList(l, r.letters, ",")) q.ft8area = r.area;
  }
  RussiaByLocator(q, true);
}

// A row of a call-sign table: patterns and what a match writes.
struct CallRow {
  std::vector<std::string> patterns;
  std::string state, area;
  // Matching goes through these handles instead of the pattern texts, which saves a look-up by
  // name for every row and contact. The row does not free them.
  std::vector<const void*> handles;  // of patterns, looked up once with the table
  CallRow(std::vector<std::string> p, std::string s, std::string a)
      : patterns(std::move(p)), state(std::move(s)), area(std::move(a)) {
    for (const std::string& x : patterns) handles.push_back(NamedPatternHandle(x));
  }
};

// The patterns of a row are alternatives; one match is enough.
bool RowMatches(const CallRow& r, const std::string& call) {
  for (const void* h : r.handles)
    if (MatchNamedHandle(call, h)) return true;
  return false;
}

// Built on the first call and kept for the life of the program; C++ makes the initialisation of a
// local static happen once even when threads meet here. The same holds for the other row tables
// below.
const std::vector<CallRow>& ChinaRows() {
  static const std::vector<CallRow> rows = [] {
    // The first column is the call digit with the range of the letter after it. "BG1ABC" matches
    // through 1[A-X] and yields state BE and area CNBE. The ranges do not overlap, so a call fits
    // one row at most.
    const char* t[][2] = {{"1[A-X]", "BE"}, {"2[A-H]", "HE"}, {"2[I-P]", "JI"}, {"2[Q-X]", "LI"}, {"3[A-F]", "TI"},
                          {"3[G-L]", "IM"}, {"3[M-R]", "HB"}, {"3[S-X]", "SX"}, {"4[A-H]", "SH"}, {"4[I-P]", "SD"},
                          {"4[Q-X]", "JN"}, {"5[A-H]", "ZH"}, {"5[I-P]", "JG"}, {"5[Q-X]", "FU"}, {"6[A-H]", "AN"},
                          {"6[I-P]", "HN"}, {"6[Q-X]", "HU"}, {"7[A-H]", "HA"}, {"7[I-P]", "GD"}, {"7[Q-X]", "GZ"},
                          {"7Y", "HI"},     {"8[A-F]", "SI"}, {"8[G-L]", "CH"}, {"8[M-R]", "GU"}, {"8[S-X]", "YU"},
                          {"9[A-F]", "SA"}, {"9[G-L]", "GA"}, {"9[M-R]", "NH"}, {"9[S-X]", "QI"}, {"0[A-F]", "XU"},
                          {"0[G-L]", "TB"}};
    std::vector<CallRow> out;
    for (const auto& r : t)
      out.push_back({{std::string("^(B[ADGHIJLTYZ]{0,1}|3[H-U]|XS)") + r[0] + "[A-Z]{0,2}$"}, r[1], std::string("CN") + r[1]});
    return out;
  }();
  return rows;
}

// Each row has two patterns: the first suffix letter, and a marker after a slash. "LU1ABC" falls
// into the first row with state C, while "LU1ABC/D" is placed by its "D" in ARBA with state B.
const std::vector<CallRow>& ArgentinaRows() {
  static const std::vector<CallRow> rows = [] {
    // The ARAN row has to stay last: Argentina recognises the Antarctic stations by that position,
    // not by the area code.
    const char* t[][4] = {{"[A-C][A-Z]{0,3}", "A", "C", "ARDF"}, {"[DE][A-Z]{0,3}", "D", "B", "ARBA"},
                          {"F[A-Z]{0,3}", "F", "S", "ARSF"},     {"G[A-O][A-Z]{0,2}", "GA", "H", "ARCC"},
                          {"G[P-Z][A-Z]{0,2}", "GP", "P", "ARFM"}, {"H[A-Z]{0,3}", "H", "X", "ARCB"},
                          {"I[A-Z]{0,3}", "I", "N", "ARMN"},     {"J[A-Z]{0,3}", "J", "E", "ARER"},
                          {"K[A-Z]{0,3}", "K", "T", "ARTM"},     {"L[A-Z]{0,3}", "L", "W", "ARCN"},
                          {"M[A-Z]{0,3}", "M", "M", "ARMZ"},     {"N[A-Z]{0,3}", "N", "G", "ARSE"},
                          {"O[A-Z]{0,3}", "O", "A", "ARSA"},     {"P[A-Z]{0,3}", "P", "J", "ARSJ"},
                          {"Q[A-Z]{0,3}", "Q", "D", "ARSL"},     {"R[A-Z]{0,3}", "R", "K", "ARCT"},
                          {"S[A-Z]{0,3}", "S", "F", "ARLR"},     {"T[A-Z]{0,3}", "T", "Y", "ARJY"},
                          {"U[A-Z]{0,3}", "U", "L", "ARLP"},     {"V[A-Z]{0,3}", "V", "R", "ARRN"},
                          {"W[A-Z]{0,3}", "W", "U", "ARCH"},     {"X[A-O][A-Z]{0,2}", "XA", "Z", "ARSC"},
                          {"X[P-Z][A-Z]{0,2}", "XP", "V", "ARTF"}, {"Y[A-Z]{0,3}", "Y", "Q", "ARNQ"},
                          {"Z[A-Z]{0,3}", "Z", "*", "ARAN"}};
    const std::string head = "^(A[YZ]|L[2-9O-W])[0-9]";
    std::vector<CallRow> out;
    for (const auto& r : t)
      out.push_back({{head + r[0] + "$", head + "[A-Z]{1,4}\\/" + r[1] + "$"}, r[2], r[3]});
    return out;
  }();
  return rows;
}

// A state is known either by its own prefix or, for PU calls, by digit and letter range: "PY2ABC"
// and "PU2KAB" both give SP. The area stays empty because Brazil writes only the state.
const std::vector<CallRow>& BrazilRows() {
  static const std::vector<CallRow> rows = [] {
    const char* t[][3] = {{"PP1", "PU1[A-I]", "ES"}, {"PP2", "PU2[F-H]", "GO"}, {"PP5", "PU5[A-L]", "SC"},
                          {"PP6", "PU6[A-I]", "SE"}, {"PP7", "PU7[A-D]", "AL"}, {"PP8", "PU8[A-C]", "AM"},
                          {"PQ2", "PU2[IJ]", "TO"},  {"PQ8", "PU8[G-I]", "AP"}, {"PR7", "PU7[E-H]", "PB"},
                          {"PR8", "PU8[M-O]", "MA"}, {"PS7", "PU7[I-L]", "RN"}, {"PS8", "PU8[P-S]", "PI"},
                          {"PT2", "PU2[A-E]", "DF"}, {"PT7", "PU7[M-P]", "CE"}, {"PT8", "PU8[J-L]", "AC"},
                          {"PT9", "PU9[A-N]", "MS"}, {"PV8", "PU8[T-V]", "RR"}, {"PW8", "PU8[D-F]", "RO"},
                          {"PY1", "PU1[J-Y]", "RJ"}, {"PY2", "PU2[K-Y]", "SP"}, {"PY3", "PU3[A-Y]", "RS"},
                          {"PY4", "PU4[A-Y]", "MG"}, {"PY5", "PU5[M-Y]", "PR"}, {"PY6", "PU6[J-Y]", "BA"},
                          {"PY7", "PU7[R-Y]", "PE"}, {"PY8", "PU8[W-Y]", "PA"}, {"PY9", "PU9[O-Y]", "MT"}};
    std::vector<CallRow> out;
    for (const auto& r : t)
      out.push_back({{std::string("^") + r[0] + "[A-Z]{2,3}$", std::string("^") + r[1] + "[A-Z]{2}$"}, r[2], ""});
    out.push_back({{"^PY0A[A-Z]{0,2}$", "^PU0A[A-Z]{0,2}$", "^P[P-TV-X]0A[A-Z]{0,2}$", "^Z[V-Z]0A[A-Z]{0,2}$",
                    "^Z[V-Z]0AW[A-Z]{0,1}$"},
                   "PY0A", ""});
    return out;
  }();
  return rows;
}

// Three call series lead to one province: "YB0ABC" is matched by the first column and gives JK
// with area INJK. The second column carries its own end mark, whereas the first and third get
// their suffix part when the row is built.
const std::vector<CallRow>& IndonesiaRows() {
  static const std::vector<CallRow> rows = [] {
    const char* t[][4] = {
        {"Y[B-G]0[A-Y]", "YH0[A-Z]{1,4}$", "[78][A-I]0", "JK"}, {"Y[B-G]1[A-Q]", "YH1[A-Q][A-Z]{0,3}$", "[78][A-F]1", "JB"},
        {"Y[B-G]1[R-Y]", "YH1[R-Z][A-Z]{0,3}$", "[78][G-I]1", "BT"}, {"Y[B-G]2[A-T]", "YH2[A-Q][A-T]{0,3}$", "[78][A-F]2", "JT"},
        {"Y[B-G]2[U-Y]", "YH2[U-Z][A-Z]{0,3}$", "[78][G-I]2", "YO"}, {"Y[B-G]3[A-Y]", "YH3[A-Z]{1,4}$", "[78][A-I]3", "JI"},
        {"Y[B-G]4[A-E]", "YH4[A-E][A-Z]{0,3}$", "[78][AB]4", "JA"}, {"Y[B-D]4[F-L]", "YH4[F-I][A-Z]{0,3}$", "[78][CD]4", "SS"},
        {"Y[E-G]4[F-L]", "YH4[J-L][A-Z]{0,3}$", "[78][EF]4", "BB"}, {"Y[B-G]4[M-R]", "YH4[A-E][M-R]{0,3}$", "[78]I4", "BE"},
        {"Y[B-G]4[S-Y]", "YH4[S-Z][A-Z]{0,3}$", "[78][GH]4", "LA"}, {"Y[B-G]5[A-M]", "YH5[A-M][A-Z]{0,3}$", "[78][A-C]5", "SB"},
        {"Y[B-D]5[N-Y]", "YH5[N-T][A-Z]{0,3}$", "[78][D-F]5", "RI"}, {"Y[E-G]5[N-Y]", "YH5[U-Z][A-Z]{0,3}$", "[78][G-I]5", "KR"},
        {"Y[B-G]6[A-G]", "YH6[A-G][A-Z]{0,3}$", "[78][A-C]6", "AC"}, {"Y[B-G]6[H-Y]", "YH6[A-G][H-Z]{0,3}$", "[78][D-I]6", "SU"},
        {"Y[B-G]7[A-G]", "YH7[A-G][A-Z]{0,3}$", "[78][AB]7", "KB"}, {"Y[B-G]7[H-N]", "YH7[H-N][A-Z]{0,3}$", "[78][CD]7", "KS"},
        {"Y[B-G]7[O-T]", "YH7[O-T][A-Z]{0,3}$", "[78][EF]7", "KT"}, {"Y[B-D]7[U-Y]", "YH7[U-W][A-Z]{0,3}$", "[78][GH]7", "KI"},
        {"Y[E-G]7[U-Y]", "YH7[X-Z][A-Z]{0,3}$", "[78]I7", "KU"}, {"Y[B-D]8[A-H]", "YH8[A-E][A-Z]{0,3}$", "[78][AB]8", "SN"},
        {"Y[E-G]8[A-H]", "YH8[F-H][A-Z]{0,3}$", "[78]C8", "SR"}, {"Y[B-G]8[I-L]", "YH8[I-L][A-Z]{0,3}$", "[78]D8", "SG"},
        {"Y[B-G]8[M-P]", "YH8[M-P][A-Z]{0,3}$", "[78]E8", "ST"}, {"Y[B-D]8[Q-U]", "YH8[Q-S][A-Z]{0,3}$", "[78]F8", "SA"},
        {"Y[E-G]8[Q-U]", "YH8[T-U][A-Z]{0,3}$", "[78]G8", "GO"}, {"Y[B-D]8[V-Y]", "YH8[V-X][A-Z]{0,3}$", "[78]H8", "MA"},
        {"Y[E-G]8[V-Y]", "YH8[Y-Z][A-Z]{0,3}$", "[78]I8", "MU"}, {"Y[B-G]9[A-F]", "YH9[A-F][A-Z]{0,3}$", "[78][AB]9", "BA"},
        {"Y[B-G]9[G-K]", "YH9[G-K][A-Z]{0,3}$", "[78][CD]9", "NB"}, {"Y[B-G]9[L-P]", "YH9[L-P][A-Z]{0,3}$", "[78][EF]9", "NT"},
        {"Y[B-G]9[Q-T]", "YH9[Q-T][A-Z]{0,3}$", "[78]I9", "PB"}, {"Y[B-G]9[U-Y]", "YH9[U-Z][A-Z]{0,3}$", "[78][GH]9", "PA"}};
    std::vector<CallRow> out;
    for (const auto& r : t)
      out.push_back({{std::string("^") + r[0] + "[A-Z]{0,3}$", std::string("^") + r[1],
                      std::string("^") + r[2] + "[A-Z]{1,4}$"},
                     r[3], std::string("IN") + r[3]});
    return out;
  }();
  return rows;
}

// Tries the full call first and the cut one only when the full call matched nothing. The state
// from the call replaces a logged one, but an ft8area set earlier, for instance by a comment
// keyword, is kept.
void China(QsoRecord& q) {
  for (const std::string* call : {&q.callsign, &q.callsign_cut}) {
    bool found = false;
    for (const CallRow& r : ChinaRows())
      if (RowMatches(r, *call)) {
        q.state = r.state;
        if (q.ft8area.empty()) q.ft8area = r.area;
        found = true;
      }
    if (found) return;
  }
}

void Argentina(QsoRecord& q) {
  const auto& rows = ArgentinaRows();
  for (const std::string* call : {&q.callsign, &q.callsign_cut}) {
    bool found = false;
    for (size_t i = 0; i < rows.size(); ++i) {
      if (!RowMatches(rows[i], *call)) continue;
      // A logged one-character state is trusted over the call, except for a portable station.
      // State and area are written together so that they always belong to the same row.
      if (q.state.empty() || Utf8Length(q.state) != 1 || q.p == 1) {
        q.state = rows[i].state;
        q.ft8area = rows[i].area;
        // The last row is the Antarctic one, so the entity and continent change with it, in both
        // the general and the dmc fields.
        if (i + 1 == rows.size()) q.dxcc = q.dxccdmc = "CE9", q.cont = q.contdmc = "AN";
      }
      if (i != 0) found = true;
    }
    if (found) return;
  }
}

void Brazil(QsoRecord& q) {
  for (const std::string* call : {&q.callsign, &q.callsign_cut}) {
    // A two-character state counts as already known and is kept; an empty one or one of another
    // length is replaced by the call's.
    if (Utf8Length(q.state) == 2) continue;
    bool found = false;
    for (const CallRow& r : BrazilRows())
      if (RowMatches(r, *call)) q.state = r.state, found = true;
    if (found) return;
  }
}

void Indonesia(QsoRecord& q) {
  for (const std::string* call : {&q.callsign, &q.callsign_cut}) {
    bool found = false;
    for (const CallRow& r : IndonesiaRows())
      if (RowMatches(r, *call)) {
        // State and area are written once: after the first matching row the state is no longer
        // empty, so a later match changes nothing.
        if (q.state.empty()) q.state = r.state, q.ft8area = r.area;
        found = true;
      }
    // Leaves the loop rather than the function, because the step after it must still run.
    if (found) break;
  }
  // Covers contacts whose state was logged, for which the rows wrote no area: state JK becomes
  // INJK.
  if (q.ft8area.empty() && !q.state.empty() && q.valid_ft8dmc == 1) q.ft8area = "IN" + q.state;
}

void Kazakhstan(QsoRecord& q) {
  // Each region has its area letter, its name, an optional second area code and the suffix letters
  // that point to it. No suffix letter occurs in two regions.
  struct {
    const char* letter;
    const char* name;
    const char* other;
    const char* sfx;
  } const regions[] = {{"A", "Mangystau", "", "A"},        {"B", "Akmola", "", "BE"},
                       {"C", "North Kazakhstan", "", "C"}, {"F", "Pavlodar", "", "F"},
                       {"G", "Almaty City", "", "G"},      {"I", "Aqtobe", "EK01", "I"},
                       {"J", "East Kazakhstan", "", "JD"}, {"K", "Kyzylorda", "", "K"},
                       {"L", "Kostanay", "", "L"},         {"M", "West Kazakhstan", "EK02", "M"},
                       {"N", "South Kazakhstan", "", "N"}, {"O", "Atyrau", "EK03", "O"},
                       {"P", "Karagandy", "", "PR"},       {"Q", "Almaty", "", "QV"},
                       {"S", "Baikonur City", "", "S"},    {"T", "Jambyl", "", "T"},
                       {"Z", "Astana City", "", "Z"}};
  // The first source is the look-up by call and date, which returns area and name joined by "|".
  // Only when it gives nothing do the logged area and then the suffix count.
  std::string r = GetKazakhRegion(q.callsign, std::to_string(q.qsodate));
  if (!r.empty()) {
    q.state = GetField(r, 2, "|");
    q.area = GetField(r, 1, "|");
    return;
  }
  // A logged area decides alone: "EK03" gives Atyrau just as "O" does. An unknown one leaves the
  // state as it is, and the suffix is not consulted.
  if (!q.area.empty()) {
    for (const auto& g : regions)
      if (q.area == g.letter || (*g.other && q.area == g.other)) {
        q.state = g.name;
        return;
      }
    return;
  }
  if (q.sfx.empty()) return;
  // Last resort is the first suffix letter: "B" and "E" both lead to Akmola with area B. A letter
  // in no row leaves area and state unchanged.
  for (const auto& g : regions)
    if (std::string_view(g.sfx).find(q.sfx[0]) != std::string_view::npos) {
      q.area = g.letter;
      q.state = g.name;
      return;
    }
}

}  // namespace

void QsoStep_CountryRules(QsoPipeline& pl) {
  QsoRecord& q = pl.q;
  // Tests Dictionaries and Clubs once for all country helpers, which use them without a test of
  // their own.
  if (!IsInList(q.dxcc, "BY,CE9,K,KL,KH6,LU,ON,PY,TK,UA,UA9,UN,VE,YB", ",") || !Dictionaries || !Clubs) return;
  // This is a reference, so d changes when the Russian or Argentine rules rewrite q.dxcc. The else
  // chain keeps a contact moved from UA to UA9 from running the second rule set as well.
  const std::string& d = q.dxcc;
  if (d == "K" || d == "KL" || d == "KH6") {
    if (!q.grid.empty())
      StateAgainstGrid(pl, Dictionaries->UsStates, GetGridUsState, "state", " Error (Grid-State mismatch):\t",
                       " Error (State not found):\t");
  } else if (d == "VE") {
    if (!q.grid.empty())
      StateAgainstGrid(pl, Dictionaries->VeProvinces, GetGridVeProvince, "province", " Error (Grid-Prov mismatch):\t",
                       " Error (Prov not found):\t");
    // Runs without a locator too; the logged province is then compared with the prefix.
    CanadaPrefix(pl);
  } else if (d == "ON") {
    Belgium(pl);
  } else if (d == "UA") {
    EuropeanRussia(q);
  } else if (d == "UA9") {
    AsiaticRussia(q);
  } else if (d == "BY") {
    China(q);
  } else if (d == "LU" || d == "CE9") {
    Argentina(q);
  } else if (d == "PY") {
    Brazil(q);
  } else if (d == "YB") {
    Indonesia(q);
  } else if (d == "UN") {
    Kazakhstan(q);
  }
}

// ------------------------------------------------------------------ zone consistency checks

namespace {

// The star closes an entity in the zone's text, so "K" does not match "KL*". A zone missing from
// the map holds no entity.
bool ZoneHolds(const TextMap& m, const std::string& zone, const std::string& entity) {
  auto it = m.find(zone);
  return it != m.end() && Contains(it->second, entity + "*");
}

using ZoneTest = int64_t (*)(std::string_view, std::string_view);

// The square test of a zone, skipped when the locator's 4-character square
// (which holds every sample point of the locator) lies outside the zone's box.
bool GridInZone(const std::unordered_map<std::string, QsoPipelineIndex::Box>& boxes, ZoneTest test,
                const std::string& grid, const std::string& key) {
  // The box can only rule a zone out; a positive answer always comes from the exact test. A zone
  // without a box, or a locator that does not start with a regular square in capitals, goes
  // straight to that test.
  auto it = boxes.find(key);
  const bool square = grid.size() >= 4 && grid[0] >= 'A' && grid[0] <= 'R' && grid[1] >= 'A' && grid[1] <= 'R' &&
                      grid[2] >= '0' && grid[2] <= '9' && grid[3] >= '0' && grid[3] <= '9';
  if (it != boxes.end() && square) {
    // Computes the south-west corner of the square, which is 2 degrees wide and 1 degree high. For
    // JO30, longitude is 9*20-180+3*2 = 6 and latitude 14*10-90+0 = 50, so it covers 6 to 8 east
    // and 50 to 51 north.
    const double lon = (grid[0] - 'A') * 20.0 - 180.0 + (grid[2] - '0') * 2.0;
    const double lat = (grid[1] - 'A') * 10.0 - 90.0 + (grid[3] - '0') * 1.0;
    const QsoPipelineIndex::Box& b = it->second;
    // The tolerance makes a square that just touches the box go on to the exact test despite
    // rounding.
    constexpr double e = 1e-9;
    if (lon + 2.0 < b.lonMin - e || lon > b.lonMax + e || lat + 1.0 < b.latMin - e || lat > b.latMax + e) return false;
  }
  return test(grid, key) != 0;
}

// The first zone of map that names the entity and that the square touches; "" when none.
std::string Candidate(std::unordered_map<std::string, std::vector<std::string>>& cache, const TextMap& m,
                      const std::unordered_map<std::string, QsoPipelineIndex::Box>& boxes, const std::string& entity,
                      const std::string& grid, ZoneTest inZone) {
  // The zones naming an entity are collected once and reused for later contacts, even when there
  // are none. The cache is keyed by entity alone, so CQ and ITU need separate ones, and it would
  // not notice a change of the map during a log.
  auto it = cache.find(entity);
  if (it == cache.end()) {
    std::vector<std::string> keys;
    const std::string mark = entity + "*";
    for (const auto& [key, text] : m)
      if (Contains(text, mark)) keys.push_back(key);
    it = cache.emplace(entity, std::move(keys)).first;
  }
  // The keys keep the order of the map, so the first zone touched is the same one a walk through
  // the map would find.
  for (const std::string& k : it->second)
    if (GridInZone(boxes, inZone, grid, k)) return k;
  return {};
}

// Writes to the general error text with the running number, unlike the mismatch lines, which have
// their own texts and counters. Nothing is written for contacts that fail the award gate.
void EntityLine(QsoRecord& q, const char* kind, const std::string& zone) {
  if (!Gate(q)) return;
  AppendRunningError(q, std::string(kind) + q.callsign + " - " + q.qsodateformatted + " - " + q.grid + " - >" + q.dxcc +
                            "-" + zone + "<");
}

}  // namespace

void QsoStep_ZoneChecks(QsoPipeline& pl) {
  // Settles the CQ zone first and then the ITU zone, each in two stages: find the calculated zone
  // from the locator, then check that the zone lists the entity. A contact that fails the second
  // stage loses its award relevance.
  QsoRecord& q = pl.q;
  if (!Dictionaries) return;
  const QsoPipelineIndex& ix = QsoPipeline_Index(pl);
  const TextMap& cqDx = Dictionaries->CqDx;
  const TextMap& ituDx = Dictionaries->ItuDx;
  if (!q.grid.empty()) {
    if (!q.cq.empty()) {
      // A logged zone that the square touches is accepted. Otherwise the calculated zone goes to
      // cq_calc and the logged one stays in cq, so both can be compared later.
      if (GridInZone(ix.cqBoxes, IsGridInCqZone, q.grid, q.cq)) {
        q.cq_calc = q.cq;
      } else {
        q.cq_calc = DeriveCqZoneFromGrid(q.grid, q.dxcc);
        if (Gate(q))
          AppendLogError(q.error_cq, pl.errorCqCount,
                         " Error (Grid-CQ mismatch):\t" + q.callsign + " - " + q.qsodateformatted + " - >" + q.grid + "-" +
                             q.cq + "< TRCK uses CQ zone *" + q.cq_calc + "*");
      }
    } else {
      // With no zone logged, a zone that both names the entity and touches the square is
      // preferred, which matters for squares on a zone border. The plain derivation from the
      // locator is the fallback, and the result also fills cq.
      q.cq_calc = Candidate(pl.cqCandidates, cqDx, ix.cqBoxes, q.dxcc, q.grid, IsGridInCqZone);
      if (q.cq_calc.empty()) q.cq_calc = DeriveCqZoneFromGrid(q.grid, q.dxcc);
      q.cq = q.cq_calc;
    }
  }
  // The calculated zone is checked when there is one, the logged zone only in its absence. Records
  // with mm equal to 1 skip the entity check.
  if (!q.cq_calc.empty() && q.mm != 1) {
    // The error line comes before the clearing, because EntityLine asks the award gate about the
    // record.
    if (!ZoneHolds(cqDx, q.cq_calc, q.dxcc)) EntityLine(q, " Error (DXCC not in CQ_calc):\t", q.cq_calc), ClearAwardRelevance(q);
  } else if (!q.cq.empty() && q.cq_calc.empty() && q.mm != 1) {
    if (!ZoneHolds(cqDx, q.cq, q.dxcc)) EntityLine(q, " Error (DXCC not in CQ):\t", q.cq), ClearAwardRelevance(q);
  }
  const bool psk = Contains(q.mode, "PSK");
  if (!q.grid.empty()) {
    // This one locator is assigned zone 28 for DL outright, ahead of any logged zone or
    // calculation.
    if (q.grid == "JO30AV" && q.dxcc == "DL") {
      q.itu_calc = q.itu = "28";
    } else if (!q.itu.empty() && psk) {
      if (GridInZone(ix.ituBoxes, IsGridInItuZone, q.grid, q.itu)) {
        q.itu_calc = q.itu;
      } else {
        q.itu_calc = FindItuZoneOfPoint(q.grid);
        if (Gate(q))
          AppendLogError(q.error_itu, pl.errorItuCount,
                         " Error (Grid-ITU mismatch):\t" + q.callsign + " - " + q.qsodateformatted + " - >" + q.grid +
                             "-" + q.itu + "< TRCK uses ITU zone *" + q.itu_calc + "*");
      }
    } else {
      // Also reached by contacts in other modes that did log a zone; for them itu is replaced by
      // the calculated zone without an error line.
      q.itu_calc = Candidate(pl.ituCandidates, ituDx, ix.ituBoxes, q.dxcc, q.grid, IsGridInItuZone);
      if (q.itu_calc.empty()) q.itu_calc = FindItuZoneOfPoint(q.grid);
      q.itu = q.itu_calc;
    }
  }
  // The check of the entity against the ITU zone applies to PSK modes only. Other contacts leave
  // here with their zones filled in and their award relevance unaffected by ITU.
  if (!psk) return;
  if (!q.itu_calc.empty() && q.mm != 1) {
    if (!ZoneHolds(ituDx, q.itu_calc, q.dxcc))
      EntityLine(q, " Error (DXCC not in ITU_calc):\t", q.itu_calc), ClearAwardRelevance(q);
  } else if (!q.itu.empty() && q.itu_calc.empty() && q.mm != 1) {
    if (!ZoneHolds(ituDx, q.itu, q.dxcc)) EntityLine(q, " Error (DXCC not in ITU):\t", q.itu), ClearAwardRelevance(q);
  }
}

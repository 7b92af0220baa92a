// Call signs: cutting, prefix derivation with the licence-condition check,
// DXCC resolution and the look-ups in the deleted-entity list.
//
// Entity patterns are tried in array order and the first match wins. To keep
// that exact order without testing every pattern against every call, each
// pattern is filed under the first characters it can match (a small analysis
// of its leading literal or character class; anything not understood is filed
// under every character). A scan then runs only the patterns of the call's
// first character, still in array order. Scan results are cached by text.
#include "qso/QsoAnalysis.h"

#include "qso/QsoAnalysisInternal.h"
#include "core/GlobalRecords.h"
#include "core/Utilities.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <climits>
#include <cstdint>
#include <unordered_map>
#include <cctype>
#include <memory>
#include <mutex>
#include <optional>

namespace {

using CharSet = std::bitset<256>;

// ---- Leading-character analysis of a pattern name ----

// \d, or an escaped punctuation character; other escapes are not analysed.
bool AddEscape(unsigned char e, CharSet& set) {
  if (e == 'd') {
    for (char d = '0'; d <= '9'; ++d) set.set(static_cast<unsigned char>(d));
    return true;
  }
  if (e < 128 && !std::isalnum(e)) {
    set.set(e);
    return true;
  }
  return false;
}

// One leading element of the pattern: a literal, an escaped literal, \d or a
// plain character class. Returns false for anything else.
bool ParseAtom(std::string_view p, size_t& i, CharSet& set) {
  static constexpr std::string_view kMeta = ".^$*+?()[]{}|\\";
  set.reset();
  if (i >= p.size()) return false;
  unsigned char c = p[i];
  if (c == '\\') {
    if (i + 1 >= p.size() || !AddEscape(p[i + 1], set)) return false;
    i += 2;
    return true;
  }
  if (c == '[') {
    size_t j = i + 1;
    if (j >= p.size() || p[j] == '^' || p[j] == ']') return false;
    while (j < p.size() && p[j] != ']') {
      unsigned char a = p[j];
      if (a == '[' || a >= 128) return false;
      if (a == '\\') {
        if (j + 1 >= p.size() || !AddEscape(p[j + 1], set)) return false;
        j += 2;
        continue;
      }
      if (j + 2 < p.size() && p[j + 1] == '-' && p[j + 2] != ']') {
        unsigned char b = p[j + 2];
        if (b == '\\' || b == '[' || b >= 128 || b < a) return false;
        for (unsigned x = a; x <= b; ++x) set.set(x);
        j += 3;
        continue;
      }
      set.set(a);
      ++j;
    }
    if (j >= p.size()) return false;
    i = j + 1;
    return true;
  }
  if (c >= 128 || kMeta.find(static_cast<char>(c)) != std::string_view::npos) return false;
  set.set(c);
  ++i;
  return true;
}

// What the quantifier after an atom allows: 0 none follows, 1 the atom stays
// mandatory but may repeat, 2 the atom may be absent.
int Quantifier(std::string_view p, size_t i) {
  if (i >= p.size()) return 0;
  char q = p[i];
  if (q == '*' || q == '?') return 2;
  if (q == '+') return 1;
  if (q == '{') {
    size_t j = i + 1;
    if (j < p.size() && p[j] >= '1' && p[j] <= '9') return 1;
    return 2;  // {0...} or something odd: treat as optional
  }
  return 0;
}

struct Lead {
  bool any1 = true, any2 = true;
  CharSet first, second;
};

// The characters a text must start with to match "^name$" (a superset).
Lead AnalyseName(std::string_view name) {
  Lead l;
  if (qso_detail::IsPatternTableName(name) || name.find('|') != std::string_view::npos) return l;
  size_t i = 0;
  CharSet s;
  if (!ParseAtom(name, i, s)) return l;
  int q = Quantifier(name, i);
  if (q == 2) return l;
  l.any1 = false;
  l.first = s;
  if (q == 1) return l;
  if (!ParseAtom(name, i, s)) return l;
  if (Quantifier(name, i) == 2) return l;
  l.any2 = false;
  l.second = s;
  return l;
}

// ---- Ordered pattern lists ----

struct PatternRef {
  uint32_t entity;
  int32_t add;  // index in the entity's add list, -1 when the prefix is the pattern
  const void* code;
  bool any2;
  CharSet second;
};

// Most stored patterns are a plain literal ("^LIT$", an exact call) or a
// literal followed by ".*" ("^LIT.*$", a prefix). Those are answered by hash
// look-ups instead of running the expression. Returns false for any other form.
bool LiteralForm(std::string_view name, std::string* lit, bool* prefix) {
  static constexpr std::string_view kMeta = ".^$[|()?*+{}\\";
  if (qso_detail::IsPatternTableName(name)) return false;
  lit->clear();
  *prefix = false;
  for (size_t i = 0; i < name.size(); ++i) {
    unsigned char c = name[i];
    if (c == '.' && i + 2 == name.size() && name[i + 1] == '*') {
      *prefix = true;
      return true;
    }
    if (c == '\\') {
      if (i + 1 >= name.size()) return false;
      unsigned char e = name[i + 1];
      if (e >= 128 || e == '\n' || std::isalnum(e)) return false;  // \d, \w, \Q ... are not literals
      *lit += static_cast<char>(e);
      ++i;
      continue;
    }
    if (c == '\n' || (c < 128 && kMeta.find(static_cast<char>(c)) != std::string_view::npos)) return false;
    *lit += static_cast<char>(c);
  }
  return true;
}

bool ValidUtf8(std::string_view t) {
  static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  for (size_t i = 0; i < t.size();) {
    unsigned char c = t[i];
    size_t n;
    uint32_t cp;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c >> 5) == 6) {
      n = 1, cp = c & 0x1F;
    } else if ((c >> 4) == 14) {
      n = 2, cp = c & 0x0F;
    } else if ((c >> 3) == 30) {
      n = 3, cp = c & 0x07;
    } else {
      return false;
    }
    if (i + n >= t.size()) return false;
    for (size_t k = 1; k <= n; ++k) {
      unsigned char x = t[i + k];
      if ((x >> 6) != 2) return false;
      cp = (cp << 6) | (x & 0x3F);
    }
    if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n + 1;
  }
  return true;
}

// The "literal.*" patterns of a list as a trie: one walk along the text
// meets every literal that is a prefix of it, instead of a hash look-up for
// every prefix length.
struct PrefixTrie {
  static constexpr uint32_t kNone = UINT32_MAX;
  std::array<uint16_t, 256> slot{};  // byte -> child column; 0: no literal has the byte
  uint32_t width = 1;               // columns per node (column 0 unused)
  std::vector<uint32_t> child;      // node * width + column -> node; 0: none (the root is no child)
  std::vector<uint32_t> lowest;     // node -> lowest index of a literal ending there

  // Keeps the lowest index of a literal added twice.
  void Add(std::string_view lit, uint32_t idx) {
    if (lowest.empty()) lowest.push_back(kNone), child.assign(width, 0);
    for (unsigned char c : lit)
      if (!slot[c]) Widen(c);
    uint32_t n = 0;
    for (unsigned char c : lit) {
      const size_t at = size_t{n} * width + slot[c];
      if (!child[at]) {
        child[at] = static_cast<uint32_t>(lowest.size());
        lowest.push_back(kNone);
        child.resize(child.size() + width, 0);
      }
      n = child[at];
    }
    lowest[n] = std::min(lowest[n], idx);
  }

  // The lowest index of the literals that t starts with (the empty one included); kNone when none.
  uint32_t Lowest(std::string_view t) const {
    if (lowest.empty()) return kNone;
    uint32_t best = lowest[0], n = 0;
    for (unsigned char c : t) {
      if (!slot[c] || !(n = child[size_t{n} * width + slot[c]])) break;
      best = std::min(best, lowest[n]);
    }
    return best;
  }

 private:
  // A new byte gets a column in every node.
  void Widen(unsigned char c) {
    slot[c] = static_cast<uint16_t>(width);
    std::vector<uint32_t> wider(lowest.size() * (width + 1), 0);
    for (size_t n = 0; n < lowest.size(); ++n)
      std::copy_n(child.begin() + n * width, width, wider.begin() + n * (width + 1));
    child = std::move(wider);
    ++width;
  }
};

struct PatternList {
  std::vector<PatternRef> all;  // trial order
  // Literal forms: the lowest index of each literal.
  std::unordered_map<std::string, uint32_t, qso_detail::StringHash, std::equal_to<>> exact;
  PrefixTrie prefix;
  // Other forms, filed by the first character they can match (ascending indexes).
  std::array<std::vector<uint32_t>, 256> byFirst;
  std::vector<uint32_t> generic;
  std::vector<const void*> owned;

  void Add(uint32_t entity, int32_t add, std::string_view name) {
    bool own = false;
    const void* code = qso_detail::CompiledPatternForName(name, "", &own);
    if (own) owned.push_back(code);
    Lead l = AnalyseName(name);
    uint32_t idx = static_cast<uint32_t>(all.size());
    all.push_back({entity, add, code, l.any2, l.second});
    if (!code) return;  // does not compile: never matches
    std::string lit;
    bool isPrefix = false;
    if (LiteralForm(name, &lit, &isPrefix)) {
      if (isPrefix) prefix.Add(lit, idx);
      else exact.emplace(std::move(lit), idx);  // keeps the first (lowest) index
      return;
    }
    generic.push_back(idx);
    for (int c = 0; c < 256; ++c)
      if (l.any1 || l.first.test(c)) byFirst[c].push_back(idx);
  }

  // Index into all of the first pattern that matches t, or -1.
  int32_t Scan(std::string_view t) const {
    if (!ValidUtf8(t)) return -1;  // the expressions reject such a subject too
    uint32_t best = UINT32_MAX;
    // "$" also matches before one final newline; "." never matches a newline.
    std::string_view body = !t.empty() && t.back() == '\n' ? t.substr(0, t.size() - 1) : t;
    if (auto it = exact.find(body); it != exact.end()) best = it->second;
    if (body.find('\n') == std::string_view::npos) best = std::min(best, prefix.Lowest(body));
    const std::vector<uint32_t>& cands = t.empty() ? generic : byFirst[static_cast<unsigned char>(t[0])];
    for (uint32_t i : cands) {
      if (i >= best) break;
      const PatternRef& r = all[i];
      if (!r.any2 && (t.size() < 2 || !r.second.test(static_cast<unsigned char>(t[1])))) continue;
      if (qso_detail::RunPattern(r.code, t)) {
        best = i;
        break;
      }
    }
    return best == UINT32_MAX ? -1 : static_cast<int32_t>(best);
  }

  ~PatternList() {
    for (const void* c : owned) qso_detail::FreeOwnedPattern(c);
  }
};

struct EntityInfo {
  std::string pfx;     // as stored
  std::string pfxOut;  // pfx, or the SpecialPrefixes value of its wae
  std::string cq, itu, cont, wae, dxcc;
  std::vector<std::pair<std::string, std::string>> addZones;  // cq, itu of each add record
};

struct EntityIndex {
  uint64_t gen = 0;
  std::vector<EntityInfo> entities;  // DxccEntities
  PatternList patterns;              // sStr or pfx of DxccEntities
  PatternList listener;              // cb of DxccEntities
  std::vector<EntityInfo> deleted;   // DxccDeleted
  PatternList deletedPatterns;
};

void FillEntities(const std::vector<dxcc>& src, std::vector<EntityInfo>& out, PatternList& pats,
                  PatternList* listener) {
  out.reserve(src.size());
  for (uint32_t e = 0; e < src.size(); ++e) {
    const dxcc& d = src[e];
    EntityInfo info;
    info.pfx = d.pfx;
    auto sp = Dictionaries->SpecialPrefixes.find(d.wae);
    info.pfxOut = sp != Dictionaries->SpecialPrefixes.end() ? sp->second : d.pfx;
    info.cq = d.cq;
    info.itu = d.itu;
    info.cont = d.cont;
    info.wae = d.wae;
    info.dxcc = d.dxcc;
    if (d.sStr.empty()) {
      pats.Add(e, -1, d.pfx);
    } else {
      for (int32_t a = 0; a < static_cast<int32_t>(d.sStr.size()); ++a) {
        info.addZones.emplace_back(d.sStr[a].cq, d.sStr[a].itu);
        pats.Add(e, a, d.sStr[a].sStr);
      }
    }
    if (listener) listener->Add(e, -1, d.cb);
    out.push_back(std::move(info));
  }
}

qso_detail::GenerationSnapshot<EntityIndex> g_entities;

std::shared_ptr<const EntityIndex> Entities() {
  return g_entities.Get([](EntityIndex& idx, uint64_t gen) {
    idx.gen = gen;
    FillEntities(Clubs->DxccEntities, idx.entities, idx.patterns, &idx.listener);
    FillEntities(Clubs->DxccDeleted, idx.deleted, idx.deletedPatterns, nullptr);
  });
}

}  // namespace

void QsoAnalysis_BuildEntityIndex() { Entities(); }

namespace {

// Cached scans: pattern index (or -1) per text.
qso_detail::ResultCache<int32_t> g_patternCache(1 << 18);
qso_detail::ResultCache<int32_t> g_listenerCache(1 << 16);

int32_t CachedScan(const EntityIndex& idx, const PatternList& list, qso_detail::ResultCache<int32_t>& cache,
                   std::string_view t) {
  int32_t hit;
  if (cache.Get(t, idx.gen, &hit)) return hit;
  hit = list.Scan(t);
  cache.Put(t, idx.gen, hit);
  return hit;
}

std::string TwoChar(std::string_view z) {
  if (z.size() >= 2) return std::string(z.substr(0, 2));
  return std::string(2 - z.size(), '0') + std::string(z);
}

// Outcome of the entity scan: which list matched and the pattern index in it.
struct Hit {
  enum Kind : int8_t { kNone, kPattern, kListener } kind = kNone;
  int32_t index = -1;
  explicit operator bool() const { return kind != kNone; }
};

// Pattern branch of the entity scan: first entity whose pattern matches t.
Hit SearchHit(const EntityIndex& idx, std::string_view t) {
  int32_t i = CachedScan(idx, idx.patterns, g_patternCache, t);
  return i < 0 ? Hit{} : Hit{Hit::kPattern, i};
}

// wholeCall: t is the call form the rules cache is keyed by, so caching the
// pattern scan as well would only duplicate that entry.
Hit ScanHit(const EntityIndex& idx, std::string_view t, bool listenerTest, bool wholeCall = false) {
  if (listenerTest && IsListenerIdShape(t)) {
    int32_t i = CachedScan(idx, idx.listener, g_listenerCache, LeadingDigits(t));
    return i < 0 ? Hit{} : Hit{Hit::kListener, i};
  }
  if (wholeCall) {
    int32_t i = idx.patterns.Scan(t);
    return i < 0 ? Hit{} : Hit{Hit::kPattern, i};
  }
  return SearchHit(idx, t);
}

const std::string& HitPrefix(const EntityIndex& idx, Hit h) {
  const PatternList& list = h.kind == Hit::kListener ? idx.listener : idx.patterns;
  return idx.entities[list.all[h.index].entity].pfxOut;
}

// The writes of a successful scan into the entity record.
void ApplyHit(const EntityIndex& idx, Hit h, ses& r) {
  if (h.kind == Hit::kListener) {
    const EntityInfo& e = idx.entities[idx.listener.all[h.index].entity];
    r.pfx = e.pfxOut;
    r.itu = e.itu;  // listener zones stay as stored
    r.cq = e.cq;
    r.cont = e.cont;
    r.wae = e.wae;
    r.dxcc = e.dxcc;
    r.swl = 1;
    return;
  }
  const PatternRef& ref = idx.patterns.all[h.index];
  const EntityInfo& e = idx.entities[ref.entity];
  r.pfx = e.pfxOut;
  std::string_view cq = e.cq, itu = e.itu;
  if (ref.add >= 0) {
    const auto& z = e.addZones[ref.add];
    if (!z.first.empty()) cq = z.first;
    if (!z.second.empty()) itu = z.second;
  }
  r.itu = TwoChar(itu);
  r.cq = TwoChar(cq);
  r.cont = e.cont;
  r.wae = e.wae;
  r.dxcc = e.dxcc;
}

constexpr std::string_view kSpecialPrefixes =
    "BV9P,CE0X,CE0Y,CE0Z,HK0M,KH5K,KH7K,PY0F,PY0S,PY0T,R1FJ,UF6V,VK0H,VK0M,VK9C,VK9L,VK9M,VK9N,VK9W,VK9X,VP2E,"
    "VP2M,VP2V";

bool HasSpecialPrefix(std::string_view t) { return ContainsAnyOf(t, kSpecialPrefixes, ",", 0) == 1; }

// The call-form rules. The record they leave is always the output of one
// scan, so the rules answer with that scan's hit.
Hit CallFormRules(const EntityIndex& idx, std::string_view x, bool listenerTest) {
  if (x.find('/') == std::string_view::npos) return ScanHit(idx, x, listenerTest, true);
  std::string cut = CutCallSign(x);
  size_t s1 = cut.find('/');
  if (s1 == std::string::npos) return ScanHit(idx, cut, listenerTest, true);
  std::string_view c = cut;
  std::string_view p1 = c.substr(0, s1);
  size_t s2 = c.find('/', s1 + 1);
  std::string_view p2 = c.substr(s1 + 1, s2 == std::string_view::npos ? std::string_view::npos : s2 - s1 - 1);
  if (p1.size() < 4 || HasSpecialPrefix(p1)) {
    if (Hit h = ScanHit(idx, p1, false)) return h;
  } else if (p1.size() > 4 && p2.size() > 4) {
    if (Hit h = ScanHit(idx, p1, false)) return h;
  }
  if (p2.size() == 2 || p2.size() == 3 || HasSpecialPrefix(p2)) {
    if (Hit h = ScanHit(idx, p2, false)) return h;
  }
  if (p2.size() == 1 && IsNumeric(p2)) {  // call-area change
    Hit home = SearchHit(idx, p1);
    std::string_view pfx = home ? std::string_view(HitPrefix(idx, home)) : std::string_view();
    if (pfx.starts_with("K"))
      if (Hit h = ScanHit(idx, "K" + std::string(p2), false)) return h;
    if (pfx.starts_with("UA"))
      if (Hit h = ScanHit(idx, "UA" + std::string(p2), false)) return h;
    if (!pfx.empty()) return home;
  }
  return {};
}

// Rules results by call form; the first character of the key carries the listener flag.
qso_detail::ResultCache<Hit> g_rulesCache(1 << 18);

Hit CachedRules(const EntityIndex& idx, std::string_view x, bool listenerTest) {
  std::string key;
  key.reserve(x.size() + 1);
  key += listenerTest ? 'L' : '-';
  key += x;
  Hit h;
  if (g_rulesCache.Get(key, idx.gen, &h)) return h;
  h = CallFormRules(idx, x, listenerTest);
  g_rulesCache.Put(key, idx.gen, h);
  return h;
}

// Field n (1-based) of a "/"-separated call; nullopt when it has fewer fields.
std::optional<std::string_view> Field(std::string_view c, size_t n) {
  size_t start = 0;
  for (size_t k = 1; k < n; ++k) {
    size_t s = c.find('/', start);
    if (s == std::string_view::npos) return std::nullopt;
    start = s + 1;
  }
  size_t e = c.find('/', start);
  return c.substr(start, e == std::string_view::npos ? std::string_view::npos : e - start);
}

size_t FieldCount(std::string_view c) { return static_cast<size_t>(std::count(c.begin(), c.end(), '/')) + 1; }

// Removes key words of m from the end of c; returns the last field count computed.
size_t StripPass(std::string& c, const IntMap& m) {
  for (;;) {
    size_t n = FieldCount(c);
    size_t last = c.rfind('/');
    std::string word = last == std::string::npos ? c : c.substr(last + 1);
    auto it = m.find(word);
    if (it == m.end()) return n;
    // A non-positive length would leave the call as it is and, with more than
    // two fields, loop for ever: such an entry ends the pass.
    if (it->second <= 0) return n;
    size_t cut = std::min<size_t>(static_cast<size_t>(it->second), c.size());
    c.erase(c.size() - cut);
    if (n <= 2) return n;
  }
}

}  // namespace

// ---- Call-sign cutting ----

std::string CutCallSign(std::string_view call) {
  std::string c(call);
  StripPass(c, Dictionaries->SuffixWords);
  size_t n = StripPass(c, Dictionaries->BadSuffixWords);
  auto f = Field(c, n);
  if (f && f->size() >= 2 && IsNumeric(*f)) c.erase(c.size() - std::min(c.size(), f->size() + 1));
  return c;
}

std::string StripSuffixWords(std::string_view call) {
  std::string c(call);
  StripPass(c, Dictionaries->BadSuffixWords);
  return c;
}

std::string ChoosePrefixPart(const QsoRecord& q) {
  std::string_view c = q.callsign_cut;
  if (c.find('/') == std::string_view::npos) return std::string(c);
  std::string_view a = *Field(c, 1), b = *Field(c, 2);
  if (a.size() > b.size()) return std::string(a);
  if (b.size() > a.size()) return std::string(b);
  return std::string(a == q.dxccdmc ? b : a);
}

std::string DeriveSuffix(const QsoRecord& q) {
  std::string_view c = q.callsign_bare;
  size_t i = c.size();
  while (i > 0 && !(c[i - 1] >= '0' && c[i - 1] <= '9')) --i;
  return std::string(c.substr(i));
}

std::string RewriteMarkedCall(std::string_view c, std::string_view marker) {
  if (marker != "^" && marker != "*" && marker != "`") return "";
  size_t p2 = c.find(marker);
  if (p2 == std::string_view::npos) return std::string(c);
  std::string before(c.substr(0, p2)), after(c.substr(p2 + 1));
  if (marker == "*") return before + after;
  if (marker == "^") return p2 + 1 == c.size() ? before : before + "/" + after;
  size_t p1 = c.find('/');
  if (p1 == std::string_view::npos || p1 > p2) return before + "/" + after;  // no location part before the marker
  return std::string(c.substr(p1 + 1, p2 - p1 - 1)) + "/" + std::string(c.substr(0, p1)) + "/" + after;
}

// ---- Prefix derivation ----

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string PlainPrefix(std::string_view x) {
  std::string r;
  int last = 0;
  for (size_t i = 2; i <= 6; ++i) {
    int t = i <= x.size() && IsDigit(x[i - 1]) ? 1 : 0;
    if (t >= last) {
      r = std::string(x.substr(0, std::min(i, x.size())));
      last = t;
    } else {
      return r;
    }
  }
  if (!r.empty() && r.size() <= 2 && !IsDigit(r.back()) && !r.starts_with("OH")) r += '0';
  return r;
}

// Appends "0" to a short letter prefix and reports a G or 2 prefix as a licence breach.
void ShortPrefixRule(std::string& r, std::string_view c, QsoRecord& q) {
  if (r.empty() || r.size() > 2 || IsDigit(r.back())) return;
  if (!r.starts_with("OH")) r += '0';
  if (r[0] == 'G' || r[0] == '2') {
    AppendRunningError(q, " Error (breach of UK and CEPT Licence conditions):\t>" + std::string(c) + "< - " +
                              q.qsodateformatted);
    ClearAwardRelevance(q);
  }
}

std::string EntityPrefixOf(const EntityIndex& idx, std::string_view x) {
  int32_t hit = CachedScan(idx, idx.patterns, g_patternCache, x);
  return hit < 0 ? std::string() : idx.entities[idx.patterns.all[hit].entity].pfx;
}

}  // namespace

std::string DeriveCallPrefix(std::string_view call, QsoRecord& q) {
  if (call.starts_with("14")) return "";
  std::string c = CutCallSign(call);
  if (size_t dash = c.find('-'); dash != std::string::npos) c.erase(dash);
  if (c.find('/') == std::string::npos) return PlainPrefix(c);
  std::string_view cv = c;
  std::string_view a = *Field(cv, 1), b = *Field(cv, 2);
  std::string r;
  if (a.size() < b.size()) {
    r = a;
    ShortPrefixRule(r, c, q);
  } else {
    r = b;
    if (b.size() >= 2 && IsNumeric(b)) return PlainPrefix(a);
    if (b.size() == 1 && IsDigit(b[0])) {
      r = a;
      for (size_t i = 2; i <= 6 && i <= cv.size(); ++i) {
        if (!IsDigit(cv[i - 1])) continue;
        if (cv[0] == 'E' && i == 2)
          r = std::string(cv.substr(0, 2)) + std::string(b);
        else if (cv[0] == 'A' && i == 2)
          return PlainPrefix(cv);
        else
          r = std::string(cv.substr(0, i - 1)) + std::string(b);
        break;
      }
    }
    ShortPrefixRule(r, c, q);
  }
  if (a.size() >= 4 && b.size() >= 4) {
    auto idx = Entities();
    std::string e1 = EntityPrefixOf(*idx, a), e2 = EntityPrefixOf(*idx, b);
    if (e2 == e1 || a == e1) return PlainPrefix(a);
    if (b == e2) return PlainPrefix(b);
    if (e1 == "VU4") r = "VU4";
    if (e1 == "VU7") r = "VU7";
    if (e2 == "BY") return PlainPrefix(b);
  }
  return r;
}

// ---- DXCC resolution ----

int64_t IsListenerIdShape(std::string_view t) {
  // ^\d{1,3}[A-Z]{1,3}\d{1,4}$ ("$" also before one final newline)
  if (!t.empty() && t.back() == '\n') t.remove_suffix(1);
  size_t i = 0;
  auto run = [&](auto pred, size_t lo, size_t hi) {
    size_t s = i;
    while (i < t.size() && i - s < hi && pred(t[i])) ++i;
    return i - s >= lo;
  };
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
  // Greedy runs are exact here: the three classes alternate, so no backtracking can help.
  if (!run(digit, 1, 3) || !run(upper, 1, 3) || !run(digit, 1, 4)) return 0;
  return i == t.size() ? 1 : 0;
}

std::string LeadingDigits(std::string_view t) {
  size_t i = 0;
  while (i < t.size() && i < 3 && t[i] >= '0' && t[i] <= '9') ++i;
  return std::string(t.substr(0, i));
}

int64_t ResolveDxcc(ses& r, std::string_view call, std::string_view qsoDate) {
  auto idx = Entities();
  // A failed resolution leaves r as it was.
  auto rules = [&](std::string_view x, bool listenerTest) -> int64_t {
    Hit h = CachedRules(*idx, x, listenerTest);
    if (!h) return 0;
    ApplyHit(*idx, h, r);
    return 1;
  };
  const auto& prefixes = Dictionaries->DxccPrefixes;
  if (auto it = prefixes.find(std::string(call)); it != prefixes.end()) {
    for (const ses& s : it->second.sStr) {
      if (!IsDateInWindow(qsoDate, s.from, s.To)) continue;
      r.cont = s.cont;
      r.pfx = s.pfx;
      r.wae = s.wae;
      r.dxcc = s.dxcc;
      r.state = s.state;
      r.addon = s.addon;
      r.from = s.from;
      r.To = s.To;
      r.cq = TwoChar(s.cq);
      r.itu = TwoChar(s.itu);
      return 1;
    }
    return rules(call, true);
  }
  if (call.find('-') != std::string_view::npos && call.find('/') != std::string_view::npos)
    return rules(call.substr(0, call.find('/')), false);
  return rules(call, true);
}

// ---- Pattern-entry lookups ----

namespace {
qso_detail::ResultCache<int32_t> g_deletedCache(1 << 12);

template <class Field>
std::string DeletedEntryField(std::string_view call, Field field) {
  auto idx = Entities();
  int32_t hit = CachedScan(*idx, idx->deletedPatterns, g_deletedCache, call);
  return hit < 0 ? std::string() : field(idx->deleted[idx->deletedPatterns.all[hit].entity]);
}
}  // namespace

std::string FindPatternEntryName(std::string_view call) {
  return DeletedEntryField(call, [](const EntityInfo& e) { return e.cont; });
}

std::string FindPatternEntryKey(std::string_view call) {
  return DeletedEntryField(call, [](const EntityInfo& e) { return e.cq; });
}

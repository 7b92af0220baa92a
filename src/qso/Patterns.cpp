// Named validation patterns and the compiled-pattern cache.
//
// Patterns arrive as data from the downloaded packs and run against log text
// for every contact, so each expression is compiled once and kept for the life
// of the process. Most of the thousands of entity patterns are answered by
// look-ups and never run, so a pattern is JIT-compiled (where the library
// offers it) only once it has run often. Every match runs under a match and a
// depth limit; hitting a limit counts as "no match", so a pathological pattern
// cannot hang the reader thread.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "qso/QsoAnalysis.h"
#include "qso/QsoAnalysisInternal.h"

#include <atomic>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

constexpr uint32_t kMatchLimit = 200000;  // backtracking steps per match
constexpr uint32_t kDepthLimit = 2000;    // nested backtracking frames
constexpr size_t kCacheCap = 50000;       // distinct expressions kept compiled
constexpr uint32_t kJitAfter = 32;        // runs before a pattern is worth its JIT compile

struct NamedPattern {
  std::string_view name;
  std::string_view expr;
};

// The fixed table; any other name N stands for "^N$".
constexpr NamedPattern kNamed[] = {
    {"GIOPA", "^EU-(001|015|049|052|060|067|072|075|113|158|174|187)$"},
    {"GIOPA1", "(S[V-Z][5890]|J4[589]|\\/[589])"},
    {"GRID4", "^[A-R]{2}\\d{2}"},
    {"GRID6", "^[A-R]{2}\\d{2}[A-X]{2}"},
    {"GRID8", "^[A-R]{2}\\d{2}[A-X]{2}\\d{2}"},
    {"GRID10", "^[A-R]{2}\\d{2}[A-X]{2}\\d{2}[A-X]{2}"},
    {"IOTA", "^(AF|AN|AS|EU|NA|OC|SA)-\\d{3}$"},
    {"IOTA5", "^(AF|AN|AS|EU|NA|OC|SA)\\d{3}$"},
    {"UR", "\\dF"},
    {"URL", "US-{0,1}F-"},
    {"FSWL", "^F[-]{0,1}\\d{5}$"},
    {"ISWL", "^I\\d-\\d{1,5}/[A-Z]{2}$"},
    {"FSWL1", "^14"},
    {"LH", "^[A-Z]{3}-\\d{3,4}$"},
    {"CQ_ITU", "^\\d{1,2}$"},
    {"Portable", "\\d{2,3}$"},
};

// What a handle points to. The interpreted code is never modified once
// published: the JIT compile works on a copy, which is published whole, so
// threads matching at the same time never see a pattern being changed.
struct Pattern {
  pcre2_code* code;
  mutable std::atomic<pcre2_code*> jit{nullptr};
  mutable std::atomic<uint32_t> runs{0};
  explicit Pattern(pcre2_code* c) : code(c) {}
};

using CodeMap = std::unordered_map<std::string, const Pattern*, qso_detail::StringHash, std::equal_to<>>;

// Compiled expressions are never freed while the process runs: callers keep
// the raw pointers (the DXCC index holds them across calls).
struct PatternCache {
  std::shared_mutex mu;
  CodeMap byName;  // pattern name (table name or ^N$ form) -> pattern
  CodeMap byExpr;  // custom expression ("UN") -> pattern
};

PatternCache& Cache() {
  static PatternCache* c = new PatternCache;  // intentionally immortal
  return *c;
}

// nullptr when the expression does not compile.
Pattern* Compile(std::string_view expr) {
  int err = 0;
  PCRE2_SIZE off = 0;
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(expr.data()), expr.size(), PCRE2_UTF, &err,
                                   &off, nullptr);
  return code ? new Pattern(code) : nullptr;
}

void Free(const Pattern* p) {
  if (!p) return;
  pcre2_code_free(p->code);
  pcre2_code_free(p->jit.load(std::memory_order_acquire));
  delete p;
}

// The code to run: the JIT copy once there is one. The thread whose run
// reaches the threshold makes it; the others keep interpreting meanwhile.
const pcre2_code* CodeToRun(const Pattern* p) {
  if (const pcre2_code* j = p->jit.load(std::memory_order_acquire)) return j;
  // Past the threshold: the copy is on its way, or there is no JIT; no more shared writes.
  if (p->runs.load(std::memory_order_relaxed) >= kJitAfter) return p->code;
  if (p->runs.fetch_add(1, std::memory_order_relaxed) + 1 != kJitAfter) return p->code;
  pcre2_code* copy = pcre2_code_copy(p->code);
  if (!copy) return p->code;
  if (pcre2_jit_compile(copy, PCRE2_JIT_COMPLETE) != 0) {  // no JIT here: stay with the interpreter
    pcre2_code_free(copy);
    return p->code;
  }
  p->jit.store(copy, std::memory_order_release);
  return copy;
}

std::string ExpressionForName(std::string_view name) {
  for (const auto& n : kNamed)
    if (n.name == name) return std::string(n.expr);
  std::string e;
  e.reserve(name.size() + 2);
  e += '^';
  e += name;
  e += '$';
  return e;
}

// Looks the key up; on a miss compiles and stores. nullptr = does not compile.
// *owned is set when the cache was full and the caller must free the code.
const Pattern* Lookup(CodeMap& map, std::string_view key, bool isName, bool* owned) {
  PatternCache& c = Cache();
  *owned = false;
  {
    std::shared_lock lk(c.mu);
    auto it = map.find(key);
    if (it != map.end()) return it->second;
  }
  Pattern* code = Compile(isName ? std::string_view(ExpressionForName(key)) : key);
  std::unique_lock lk(c.mu);
  auto it = map.find(key);
  if (it != map.end()) {  // another thread won the race
    Free(code);
    return it->second;
  }
  if (c.byName.size() + c.byExpr.size() >= kCacheCap) {
    *owned = code != nullptr;
    return code;
  }
  map.emplace(std::string(key), code);
  return code;
}

struct MatchState {
  pcre2_match_data* md = nullptr;
  pcre2_match_context* mc = nullptr;
  MatchState() {
    md = pcre2_match_data_create(1, nullptr);
    mc = pcre2_match_context_create(nullptr);
    pcre2_set_match_limit(mc, kMatchLimit);
    pcre2_set_depth_limit(mc, kDepthLimit);
  }
  ~MatchState() {
    pcre2_match_data_free(md);
    pcre2_match_context_free(mc);
  }
  MatchState(const MatchState&) = delete;
  MatchState& operator=(const MatchState&) = delete;
};

}  // namespace

namespace qso_detail {

bool IsPatternTableName(std::string_view name) {
  if (name == "UN") return true;
  for (const auto& n : kNamed)
    if (n.name == name) return true;
  return false;
}

const void* CompiledPatternForName(std::string_view name, std::string_view custom, bool* owned) {
  return name == "UN" ? Lookup(Cache().byExpr, custom, false, owned) : Lookup(Cache().byName, name, true, owned);
}

void FreeOwnedPattern(const void* compiled) { Free(static_cast<const Pattern*>(compiled)); }

bool RunPattern(const void* compiled, std::string_view text) {
  if (!compiled) return false;
  thread_local MatchState st;
  int rc = pcre2_match(CodeToRun(static_cast<const Pattern*>(compiled)), reinterpret_cast<PCRE2_SPTR>(text.data()),
                       text.size(), 0, 0, st.md, st.mc);
  return rc >= 0;  // no match, limit hit and invalid UTF-8 all count as no match
}

}  // namespace qso_detail

int64_t MatchNamedPattern(std::string_view text, std::string_view patternName, std::string_view customPattern) {
  bool owned = false;
  const void* code = qso_detail::CompiledPatternForName(patternName, customPattern, &owned);
  bool hit = qso_detail::RunPattern(code, text);
  if (owned) qso_detail::FreeOwnedPattern(code);
  return hit ? 1 : 0;
}

const void* NamedPatternHandle(std::string_view patternName) {
  bool owned = false;  // a handle the cache could not keep is kept by the caller for good
  return qso_detail::CompiledPatternForName(patternName, "", &owned);
}

int64_t MatchNamedHandle(std::string_view text, const void* handle) {
  return qso_detail::RunPattern(handle, text) ? 1 : 0;
}

#pragma once
// Shared internals of the QSO analysis functions (not for other subsystems).
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qso_detail {

// Compiled form of a pattern name as MatchNamedPattern understands it; nullptr
// when the expression does not compile. When *owned is set on return the code
// is not held by the cache and must be released with FreeOwnedPattern.
const void* CompiledPatternForName(std::string_view name, std::string_view custom, bool* owned);
void FreeOwnedPattern(const void* compiled);
// True for the names of the fixed pattern table (and "UN"), which do not stand for "^name$".
bool IsPatternTableName(std::string_view name);
// Unanchored search with the match limits; false on no match or any error.
bool RunPattern(const void* compiled, std::string_view text);

// Today's local date as the number yyyymmdd (recomputed once per local day).
int64_t TodayNumber();
// The leading decimal number of a text (optional sign, then digits); 0 when none.
int64_t LeadingNumber(std::string_view text);

// Bumped whenever the reference data is refilled; derived indexes and result
// caches compare it before use.
uint64_t ReferenceGeneration();

struct StringHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

// A bounded text-keyed result cache shared by all threads. It is emptied when
// the reference data changes or when it reaches its capacity.
template <class V>
class ResultCache {
 public:
  explicit ResultCache(size_t cap) : cap_(cap) {}
  bool Get(std::string_view key, uint64_t gen, V* out) {
    std::shared_lock lk(mu_);
    if (gen != gen_) return false;
    auto it = map_.find(key);
    if (it == map_.end()) return false;
    *out = it->second;
    return true;
  }
  void Put(std::string_view key, uint64_t gen, const V& v) {
    std::unique_lock lk(mu_);
    if (gen < gen_) return;  // computed from data that has since been replaced
    if (gen > gen_) {
      map_.clear();
      gen_ = gen;
    }
    if (map_.size() >= cap_) map_.clear();
    map_.emplace(std::string(key), v);
  }

 private:
  std::shared_mutex mu_;
  std::unordered_map<std::string, V, StringHash, std::equal_to<>> map_;
  uint64_t gen_ = 0;
  size_t cap_;
};

// An immutable index derived from the reference data, rebuilt on first use
// after the data changed. Callers keep the shared pointer for the duration of
// a call, so a rebuild never pulls data from under a running look-up.
template <class T>
class GenerationSnapshot {
 public:
  template <class Build>
  std::shared_ptr<const T> Get(Build build) {
    uint64_t gen = ReferenceGeneration();
    // Each thread keeps its last copy: no lock while the data stays the same.
    thread_local std::shared_ptr<const T> mine;
    thread_local uint64_t mineGen = 0;
    if (mine && mineGen == gen) return mine;
    std::lock_guard lk(mu_);
    if (!cur_ || gen_ != gen) {
      auto next = std::make_shared<T>();
      build(*next, gen);
      cur_ = std::move(next);
      gen_ = gen;
    }
    mine = cur_;
    mineGen = gen_;
    return cur_;
  }

 private:
  std::mutex mu_;
  std::shared_ptr<const T> cur_;
  uint64_t gen_ = 0;
};

}  // namespace qso_detail

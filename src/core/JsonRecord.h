#pragma once
// Whole-record JSON mapping by field name, the way the stored files and the data
// packs expect it: a field takes the member of exactly its name; a missing member
// or one of the wrong kind leaves the field empty (0 or ""); an integer takes only
// a JSON number, a text only a string; unknown members are ignored. Records are
// written with their fields in declaration order (use nlohmann::ordered_json).
//
// A record type declares its fields once:
//   TC_RECORD(panel, TC_F(award) TC_F(award1) ... TC_FN("new", new_))
// and gets from_json/to_json for nlohmann::json and nlohmann::ordered_json.
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <list>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <unordered_map>
#include <vector>

// Map that keeps the insertion (= file) order of its keys. Large maps (award
// classes, a profile's awards) keep a hash index beside the order, so building
// one from a document is linear; small ones are searched in order.
// Copyable and assignable like the other maps (the award table is copied whole).
template <class V>
struct OrderedMap {
  using value_type = std::pair<std::string, V>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  iterator begin() { return items.begin(); }
  iterator end() { return items.end(); }
  const_iterator begin() const { return items.begin(); }
  const_iterator end() const { return items.end(); }
  size_t size() const { return items.size(); }
  bool empty() const { return items.empty(); }
  void clear() {
    items.clear();
    index.clear();
  }
  iterator find(std::string_view key) { return items.begin() + static_cast<std::ptrdiff_t>(position(key)); }
  const_iterator find(std::string_view key) const { return items.begin() + static_cast<std::ptrdiff_t>(position(key)); }
  size_t count(std::string_view key) const { return position(key) == items.size() ? 0 : 1; }
  V& operator[](std::string_view key) {
    const size_t at = position(key);
    if (at != items.size()) return items[at].second;
    items.emplace_back(std::string(key), V{});
    if (!index.empty())
      index.emplace(items.back().first, at);
    else if (items.size() >= kIndexFrom)
      Reindex();
    return items.back().second;
  }
  V& at(std::string_view key) {
    auto it = find(key);
    if (it == items.end()) throw std::out_of_range("OrderedMap::at");
    return it->second;
  }
  const V& at(std::string_view key) const {
    auto it = find(key);
    if (it == items.end()) throw std::out_of_range("OrderedMap::at");
    return it->second;
  }
  iterator erase(const_iterator it) {
    const auto at = it - items.cbegin();
    items.erase(it);
    Reindex();
    return items.begin() + at;
  }
  size_t erase(std::string_view key) {
    auto it = find(key);
    if (it == items.end()) return 0;
    erase(it);
    return 1;
  }
  bool operator==(const OrderedMap& o) const { return items == o.items; }

 private:
  static constexpr size_t kIndexFrom = 16;  // below this a scan is cheaper than hashing
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::vector<value_type> items;
  std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> index;  // key -> position in items

  // Position of the key, items.size() when it is not there.
  size_t position(std::string_view key) const {
    if (index.empty()) {
      for (size_t i = 0; i < items.size(); ++i)
        if (items[i].first == key) return i;
      return items.size();
    }
    const auto it = index.find(key);
    return it == index.end() ? items.size() : it->second;
  }
  void Reindex() {
    index.clear();
    if (items.size() < kIndexFrom) return;
    index.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) index.emplace(items[i].first, i);
  }
};

// Deepest nesting a stored file or a data-pack entry may have. Copying, writing
// and freeing a document tree recurse once per level, so a deeper text is
// refused as broken rather than risking the stack.
inline constexpr int JsonMaxDepth = 512;

namespace tcjson {

// Builds an ordered document in one pass. The library's own parser searches an
// ordered object for every member it adds (quadratic for large objects); here
// each object keeps a hash of its keys while it is open, and a repeated key
// replaces the earlier value in its place, as the library does.
struct OrderedDocumentBuilder {
  using J = nlohmann::ordered_json;
  J root;
  std::vector<J*> open;  // the containers being filled; each is the last value of its parent
  std::vector<std::unordered_map<std::string, size_t>> keys;  // per open container (arrays: unused)
  J* slot = nullptr;  // the member value the next value goes to

  bool place(J&& v, bool container = false) {
    J* at;
    if (open.empty()) {
      root = std::move(v);
      at = &root;
    } else if (open.back()->is_array()) {
      auto& array = *open.back()->get_ptr<J::array_t*>();
      array.push_back(std::move(v));
      at = &array.back();
    } else {
      *slot = std::move(v);
      at = slot;
    }
    if (container) {
      if (open.size() >= static_cast<size_t>(JsonMaxDepth)) return false;
      open.push_back(at);
      keys.emplace_back();
    }
    return true;
  }
  bool close() {
    open.pop_back();
    keys.pop_back();
    return true;
  }
  bool null() { return place(J(nullptr)); }
  bool boolean(bool v) { return place(J(v)); }
  bool number_integer(J::number_integer_t v) { return place(J(v)); }
  bool number_unsigned(J::number_unsigned_t v) { return place(J(v)); }
  bool number_float(J::number_float_t v, const J::string_t&) { return place(J(v)); }
  bool string(J::string_t& v) { return place(J(std::move(v))); }
  bool binary(J::binary_t& v) { return place(J::binary(std::move(v))); }
  bool start_object(std::size_t) { return place(J::object(), true); }
  bool end_object() { return close(); }
  bool start_array(std::size_t) { return place(J::array(), true); }
  bool end_array() { return close(); }
  bool key(J::string_t& name) {
    auto& members = *open.back()->get_ptr<J::object_t*>();
    const auto [seen, fresh] = keys.back().try_emplace(name, members.size());
    if (fresh) {
      members.emplace_back(std::move(name), J());
      slot = &members.back().second;
    } else {
      slot = &(members.begin() + static_cast<std::ptrdiff_t>(seen->second))->second;
    }
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }
};

}  // namespace tcjson

// Parses a stored document (settings, profiles) in linear time: a syntax error
// or nesting deeper than JsonMaxDepth gives a discarded value.
inline nlohmann::ordered_json ParseJsonDocument(std::string_view text) {
  tcjson::OrderedDocumentBuilder builder;
  if (!nlohmann::ordered_json::sax_parse(text, &builder)) return nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded);
  return std::move(builder.root);
}

namespace tcjson {

template <class J>
void readValue(const J& v, std::string& out) {
  if (v.is_string())
    out = v.template get_ref<const typename J::string_t&>();
  else
    out.clear();
}

// A number outside an integer field's range reads like a value of another
// kind: a cast from a double out of range is undefined, and from an integer it
// would wrap into another valid-looking value.
template <class T>
  requires std::is_integral_v<T>
bool IntegerFieldFrom(double d, T& out) {
  const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);  // 2^digits, exact
  if (!(d > (std::is_signed_v<T> ? -limit - 1 : -1.0) && d < limit)) return false;  // NaN fails too
  out = static_cast<T>(d);
  return true;
}

template <class J, class T>
  requires(std::is_integral_v<T> || std::is_floating_point_v<T>)
void readValue(const J& v, T& out) {
  out = T{};
  if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
    if (v.is_number_unsigned()) {
      const auto u = v.template get<uint64_t>();
      if (std::in_range<T>(u)) out = static_cast<T>(u);
    } else if (v.is_number_integer()) {
      const auto i = v.template get<int64_t>();
      if (std::in_range<T>(i)) out = static_cast<T>(i);
    } else if (v.is_number()) {
      IntegerFieldFrom(v.template get<double>(), out);
    }
  } else if (v.is_number_integer()) {
    out = static_cast<T>(v.template get<int64_t>());
  } else if (v.is_number()) {
    out = static_cast<T>(v.template get<double>());
  }
}

template <class J, class T>
void readValue(const J& v, std::vector<T>& out);
template <class J, class T>
void readValue(const J& v, std::list<T>& out);
template <class J, class T, std::size_t N>
void readValue(const J& v, std::array<T, N>& out);
template <class J, class T>
void readValue(const J& v, std::unordered_map<std::string, T>& out);
template <class J, class T>
void readValue(const J& v, std::map<std::string, T>& out);
template <class J, class T>
void readValue(const J& v, OrderedMap<T>& out);

// Records: anything with a tc_fields visitor.
template <class J, class T>
  requires requires(T& r) { tc_fields(r, [](const char*, auto&) {}); }
void readValue(const J& v, T& out) {
  out = T{};
  if (!v.is_object()) return;
  tc_fields(out, [&](const char* name, auto& field) {
    auto it = v.find(name);
    if (it != v.end()) readValue(*it, field);
  });
}

template <class J, class T>
void readValue(const J& v, std::vector<T>& out) {
  out.clear();
  if (!v.is_array()) return;
  out.resize(v.size());
  std::size_t i = 0;
  for (const auto& e : v) readValue(e, out[i++]);
}

template <class J, class T>
void readValue(const J& v, std::list<T>& out) {
  out.clear();
  if (!v.is_array()) return;
  for (const auto& e : v) readValue(e, out.emplace_back());
}

template <class J, class T, std::size_t N>
void readValue(const J& v, std::array<T, N>& out) {
  out = {};
  if (!v.is_array()) return;
  for (std::size_t i = 0; i < N && i < v.size(); ++i) readValue(v[i], out[i]);
}

template <class J, class M>
void readMap(const J& v, M& out) {
  out.clear();
  if (!v.is_object()) return;
  for (auto it = v.begin(); it != v.end(); ++it) readValue(it.value(), out[it.key()]);
}
template <class J, class T>
void readValue(const J& v, std::unordered_map<std::string, T>& out) {
  out.reserve(v.is_object() ? v.size() : 0);
  readMap(v, out);
}
template <class J, class T>
void readValue(const J& v, std::map<std::string, T>& out) { readMap(v, out); }
template <class J, class T>
void readValue(const J& v, OrderedMap<T>& out) { readMap(v, out); }

// ---- writing ----
template <class J>
void writeValue(J& j, const std::string& v) { j = v; }

template <class J, class T>
  requires(std::is_integral_v<T> || std::is_floating_point_v<T>)
void writeValue(J& j, const T& v) { j = v; }

template <class J, class T>
void writeValue(J& j, const std::vector<T>& v);
template <class J, class T>
void writeValue(J& j, const std::list<T>& v);
template <class J, class T, std::size_t N>
void writeValue(J& j, const std::array<T, N>& v);
template <class J, class T>
void writeValue(J& j, const std::unordered_map<std::string, T>& v);
template <class J, class T>
void writeValue(J& j, const std::map<std::string, T>& v);
template <class J, class T>
void writeValue(J& j, const OrderedMap<T>& v);

template <class J, class T>
  requires requires(const T& r) { tc_fields(r, [](const char*, const auto&) {}); }
void writeValue(J& j, const T& rec) {
  j = J::object();
  tc_fields(rec, [&](const char* name, const auto& field) { writeValue(j[name], field); });
}

template <class J, class C>
void writeSeq(J& j, const C& c) {
  j = J::array();
  for (const auto& e : c) writeValue(j.emplace_back(), e);
}
template <class J, class T>
void writeValue(J& j, const std::vector<T>& v) { writeSeq(j, v); }
template <class J, class T>
void writeValue(J& j, const std::list<T>& v) { writeSeq(j, v); }
template <class J, class T, std::size_t N>
void writeValue(J& j, const std::array<T, N>& v) { writeSeq(j, v); }

template <class J, class M>
void writeMap(J& j, const M& m) {
  j = J::object();
  auto& members = *j.template get_ptr<typename J::object_t*>();
  // An ordered object would search itself for every key; a map's keys are unique already.
  constexpr bool append = requires(typename J::object_t& o, const std::string& key) { o.emplace_back(key, J()); };
  for (const auto& item : m) {
    if constexpr (append)
      writeValue(members.emplace_back(item.first, J()).second, item.second);
    else
      writeValue(j[item.first], item.second);
  }
}
template <class J, class T>
void writeValue(J& j, const std::unordered_map<std::string, T>& v) { writeMap(j, v); }
template <class J, class T>
void writeValue(J& j, const std::map<std::string, T>& v) { writeMap(j, v); }
template <class J, class T>
void writeValue(J& j, const OrderedMap<T>& v) { writeMap(j, v); }

}  // namespace tcjson

#define TC_F(name) v(#name, r.name);
#define TC_FN(jsonName, name) v(jsonName, r.name);
#define TC_RECORD(T, ...)                                                                         \
  template <class V> void tc_fields(T& r, V&& v) { __VA_ARGS__ }                                 \
  template <class V> void tc_fields(const T& r, V&& v) { __VA_ARGS__ }                           \
  inline void from_json(const nlohmann::json& j, T& r) { tcjson::readValue(j, r); }               \
  inline void from_json(const nlohmann::ordered_json& j, T& r) { tcjson::readValue(j, r); }       \
  inline void to_json(nlohmann::json& j, const T& r) { tcjson::writeValue(j, r); }                \
  inline void to_json(nlohmann::ordered_json& j, const T& r) { tcjson::writeValue(j, r); }

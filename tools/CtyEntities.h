#pragma once
// The DXCC entities of cty.dat (Debian package hamradio-files) in the form of
// the data packs, for the tools that make packs (gen-reference-data,
// standin-site): the entity records of the zones pack's dxcc.json, the zone
// lists of its cq_dx.json and itu_dx.json, and the exact calls for the member
// pack's dxccs.json.
//
// cty.dat means: an exact call ("=CALL") first, else the longest prefix. The
// program tries the exact calls of dxccs.json first, then the entities'
// patterns in its own order (entities by prefix, descending), taking the
// first that matches. So each prefix pattern leaves out, by negative
// look-aheads, the longer prefixes that lead elsewhere: whatever that order,
// only the longest prefix matches. The exact calls of an entity that counts
// for WAE alone ("*" before its prefix) stay among its patterns, where the
// program maps it to the DXCC entity that holds it, and the shorter prefixes
// leave them out in the same way.
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace cty {

using Json = nlohmann::ordered_json;

// Where hamradio-files installs it.
inline constexpr const char* kDefaultPath = "/usr/share/hamradio-files/cty.dat";

struct Prefix {
  std::string text;
  std::string cq, itu, cont;  // overrides, "" when the entity's apply
  bool exact = false;
};

struct Entity {
  std::string name, cq, itu, cont, primary;
  bool waeOnly = false;
  std::vector<Prefix> prefixes;
};

inline std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  const size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

inline std::string TwoDigits(const std::string& z) { return z.size() == 1 ? "0" + z : z; }

// "Name: CQ: ITU: Cont: Lat: Lon: TZ: Primary:" then prefixes up to ";". A
// prefix may carry (cq) [itu] <lat/lon> {cont} ~tz~; "=" marks an exact call.
inline std::vector<Entity> ParseCty(const std::string& text) {
  std::vector<Entity> out;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t semi = text.find(';', pos);
    if (semi == std::string::npos) break;
    const std::string rec = text.substr(pos, semi - pos);
    pos = semi + 1;
    std::vector<std::string> f;
    size_t start = 0;
    for (int i = 0; i < 8; ++i) {
      const size_t colon = rec.find(':', start);
      if (colon == std::string::npos) break;
      f.push_back(Trim(rec.substr(start, colon - start)));
      start = colon + 1;
    }
    if (f.size() < 8 || f[7].empty()) continue;
    Entity e;
    e.name = f[0];
    e.cq = TwoDigits(f[1]);
    e.itu = TwoDigits(f[2]);
    e.cont = f[3];
    e.waeOnly = f[7][0] == '*';
    e.primary = e.waeOnly ? f[7].substr(1) : f[7];
    std::stringstream tokens(rec.substr(start));
    for (std::string token; std::getline(tokens, token, ',');) {
      token = Trim(token);
      if (token.empty()) continue;
      Prefix p;
      size_t i = 0;
      if (token[0] == '=') {
        p.exact = true;
        i = 1;
      }
      while (i < token.size() && std::string("([<{~").find(token[i]) == std::string::npos) p.text += token[i++];
      auto between = [&](char open, char close) {
        const size_t a = token.find(open);
        const size_t b = a == std::string::npos ? a : token.find(close, a + 1);
        return b == std::string::npos ? std::string() : token.substr(a + 1, b - a - 1);
      };
      p.cq = between('(', ')');
      p.itu = between('[', ']');
      p.cont = between('{', '}');
      if (!p.cq.empty()) p.cq = TwoDigits(p.cq);
      if (!p.itu.empty()) p.itu = TwoDigits(p.itu);
      if (!p.text.empty()) e.prefixes.push_back(p);
    }
    out.push_back(std::move(e));
  }
  return out;
}

// The entities of the file at path; throws when it cannot be read or holds none.
inline std::vector<Entity> ReadCty(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  std::vector<Entity> entities = in ? ParseCty(ss.str()) : std::vector<Entity>();
  if (entities.empty())
    throw std::runtime_error(path + (in ? " holds no DXCC entity" : " cannot be read") +
                             "; the DXCC entities come from cty.dat of the Debian package hamradio-files "
                             "(scripts/setup installs it)");
  return entities;
}

// A pattern's text: literal characters, anything but a letter or digit escaped.
inline std::string Literal(const std::string& s) {
  std::string out;
  for (char c : s) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!plain) out += '\\';
    out += c;
  }
  return out;
}

// One entity record of dxcc.json; adds are its patterns.
inline Json EntityRecord(const Entity& e, const std::string& cont, Json adds) {
  return {{"cq", e.cq},      {"itu", e.itu}, {"cont", cont},   {"pfx", e.primary}, {"dxcc", e.primary},
          {"wae", e.primary}, {"cb", ""},     {"state", ""},    {"addon", ""},      {"swl", 0},
          {"sStr", std::move(adds)}};
}

struct PackEntities {
  Json dxcc = Json::array();        // dxcc.json
  Json exactCalls = Json::object(); // dxccs.json
  Json cqZones = Json::object();    // cq_dx.json
  Json ituZones = Json::object();   // itu_dx.json
};

inline PackEntities ConvertEntities(const std::vector<Entity>& entities) {
  // What a call resolves to by a prefix or an exact call: entity, cq, itu, continent.
  using Target = std::tuple<size_t, std::string, std::string, std::string>;
  auto targetOf = [&](size_t e, const Prefix& p) {
    const Entity& n = entities[e];
    return Target{e, p.cq.empty() ? n.cq : p.cq, p.itu.empty() ? n.itu : p.itu, p.cont.empty() ? n.cont : p.cont};
  };
  // Prefixes and the exact calls that stay patterns, each with its target; a
  // text listed twice keeps its first target.
  std::map<std::string, Target> prefixes, exactPatterns;
  for (size_t e = 0; e < entities.size(); ++e)
    for (const Prefix& p : entities[e].prefixes)
      if (!p.exact) prefixes.emplace(p.text, targetOf(e, p));
      else if (entities[e].waeOnly) exactPatterns.emplace(p.text, targetOf(e, p));

  // The prefix's pattern: the texts that start with it and lead elsewhere are
  // left out, the shortest of them only (one leaves out all that extend it).
  auto prefixPattern = [&](const std::string& text, const Target& target) {
    std::string pattern = Literal(text);
    std::vector<std::string> left;  // prefixes left out
    for (auto it = prefixes.upper_bound(text); it != prefixes.end() && it->first.compare(0, text.size(), text) == 0; ++it) {
      if (it->second == target) continue;
      bool covered = false;
      for (const std::string& l : left) covered = covered || it->first.compare(0, l.size(), l) == 0;
      if (covered) continue;
      left.push_back(it->first);
      pattern += "(?!" + Literal(it->first.substr(text.size())) + ")";
    }
    for (auto it = exactPatterns.lower_bound(text);
         it != exactPatterns.end() && it->first.compare(0, text.size(), text) == 0; ++it) {
      if (it->second == target) continue;
      bool covered = false;
      for (const std::string& l : left) covered = covered || it->first.compare(0, l.size(), l) == 0;
      if (!covered) pattern += "(?!" + Literal(it->first.substr(text.size())) + "$)";
    }
    return pattern + ".*";
  };

  PackEntities out;
  std::map<std::string, std::set<std::string>> cq, itu;  // zone -> prefixes of the entities in it
  for (size_t e = 0; e < entities.size(); ++e) {
    const Entity& n = entities[e];
    // Patterns by continent: the entity's own record, then one per continent override.
    std::map<std::string, Json> byCont;
    byCont[n.cont] = Json::array();
    cq[n.cq].insert(n.primary);
    itu[n.itu].insert(n.primary);
    for (const Prefix& p : n.prefixes) {
      const Target t = targetOf(e, p);
      cq[std::get<1>(t)].insert(n.primary);
      itu[std::get<2>(t)].insert(n.primary);
      if (p.exact && !n.waeOnly) {
        if (out.exactCalls.contains(p.text)) continue;  // the first entity that lists it
        out.exactCalls[p.text] = {{"sStr", Json::array({{{"cq", std::get<1>(t)}, {"itu", std::get<2>(t)},
                                                         {"cont", std::get<3>(t)}, {"pfx", n.primary},
                                                         {"dxcc", n.primary}, {"wae", n.primary}, {"cb", ""},
                                                         {"state", ""}, {"addon", ""}, {"swl", 0},
                                                         {"from", ""}, {"To", ""}}})}};
        continue;
      }
      const std::string pattern = p.exact ? Literal(p.text) : prefixPattern(p.text, t);
      byCont[std::get<3>(t)].push_back({{"sStr", pattern}, {"cq", p.cq}, {"itu", p.itu}});
    }
    for (auto& [cont, adds] : byCont)
      if (cont != n.cont && !adds.empty()) out.dxcc.push_back(EntityRecord(n, cont, std::move(adds)));
    out.dxcc.push_back(EntityRecord(n, n.cont, std::move(byCont[n.cont])));
  }
  for (const auto& [zone, members] : cq)
    for (const std::string& m : members) out.cqZones[zone] = out.cqZones.value(zone, std::string()) + m + "*";
  for (const auto& [zone, members] : itu)
    for (const std::string& m : members) out.ituZones[zone] = out.ituZones.value(zone, std::string()) + m + "*";
  return out;
}

}  // namespace cty

// The fields an ADIF record holds so far, as the splitter and the rules for
// values read them: each name once with its first value, and whether the
// record starts over or holds a second contact.
#include "import/AdifValueEnd.h"

#include <algorithm>
#include <cstring>

namespace adif_detail {

namespace {
// A hash of text taken eight bytes at a time (names and values are short),
// each byte or'ed with fold: 0x20 folds the letter case of a name.
uint64_t WordHash(std::string_view text, uint8_t fold) {
  constexpr uint64_t kMix = 0xFF51AFD7ED558CCDu;
  const uint64_t folds = fold * 0x0101010101010101u;
  uint64_t h = text.size() * 0x9E3779B97F4A7C15u;
  size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t w;
    std::memcpy(&w, text.data() + i, 8);
    h = (h ^ (w | folds)) * kMix;
    h ^= h >> 32;
  }
  if (i < text.size()) {
    uint64_t w = 0;
    for (size_t k = 0; i + k < text.size(); ++k) w |= uint64_t{static_cast<uint8_t>(text[i + k] | fold)} << (8 * k);
    h = (h ^ w) * kMix;
    h ^= h >> 32;
  }
  return h;
}
}  // namespace

uint64_t RecordNames::Of(std::string_view name) { return WordHash(name, 0x20); }

uint64_t RecordNames::ValueOf(std::string_view value) {
  while (!value.empty() && IsBlank(value.front())) value.remove_prefix(1);
  while (!value.empty() && IsBlank(value.back())) value.remove_suffix(1);
  // A long value by its size, head and tail: values are compared with the
  // record's others, and a rest read again for each value holding markup
  // must not hash megabytes each time.
  constexpr size_t kPart = 2048;
  if (value.size() <= 2 * kPart) return WordHash(value, 0);
  return WordHash(value.substr(0, kPart), 0) * 31 + WordHash(value.substr(value.size() - kPart), 0) + value.size();
}

RecordNames::Field* RecordNames::Find(uint64_t name) {
  for (size_t i = name % kSlots;; i = (i + 1) % kSlots) {
    if (slot_[i] == 0) break;
    if (first[slot_[i] - 1].name == name) return &first[slot_[i] - 1];
  }
  const auto at = std::lower_bound(more.begin(), more.end(), name, [](const Field& f, uint64_t n) { return f.name < n; });
  return at != more.end() && at->name == name ? &*at : nullptr;
}

void RecordNames::Add(std::string_view name, bool inside) {
  const uint64_t h = last = Of(name);
  lastValued = false;
  lastInside = inside;
  const size_t at = fields++;
  if (at == 1) second = h;
  // Markup a value held is kept apart and starts nothing over.
  if (inside) {
    added_ = nullptr;
    held.push_back({h, 0});
    return;
  }
  if (restart == 0 && at > 0 && IsOpening(h))
    restart = at, before = count + more.size(), shortBefore = lastShort, restartHeld = Find(h) != nullptr;
  else if (restart >= 2 && restartHeld && at == restart + 1 && h == second)
    openingAgain = true;
  if ((added_ = Find(h))) return;
  const Field f{h, 0, at, false, false};
  if (count < kFirst) {
    size_t i = h % kSlots;
    while (slot_[i] != 0) i = (i + 1) % kSlots;
    added_ = &(first[count++] = f);
    slot_[i] = static_cast<uint8_t>(count);
    return;
  }
  if (more.size() >= kMost) return;
  added_ = &*more.insert(std::lower_bound(more.begin(), more.end(), h, [](const Field& e, uint64_t n) { return e.name < n; }), f);
}

void RecordNames::Valued(uint64_t value, bool known, bool ended) {
  lastShort = ended;
  lastValued = true;
  static const uint64_t kCall = Of("CALL"), kWhen[] = {Of("QSO_DATE"), Of("TIME_ON")};
  const bool when = last == kWhen[0] || last == kWhen[1];
  Field* const f = added_;
  if (lastInside) {
    held.back().value = value;
    return;
  }
  if (!f) return;
  if (f->at == fields - 1) {
    f->value = value;
    f->valued = known;
    return;
  }
  if (!f->valued || !known) return;
  if (f->value != value) {
    if (otherAt == 0) otherAt = fields - 1, otherName = f->name;
    else if (f->name != otherName && f->at < otherAt) othersTwice = true;
  }
  if (f->value != value) {
    // A second call, date or time: a second contact, the next record's.
    if (contactAgain == 0 && (f->name == kCall || when)) contactAgain = fields - 1;
  }
  // A name given again: after the restart, one the record held before it.
  if (restart == 0 || f->at >= restart) return;
  if (f->value != value) differs = true;
  else if (!f->again) f->again = true, ++same;
}

bool RecordNames::StartsOver() const {
  return (contactAgain > 0 && fields - contactAgain >= 2) || othersTwice || (corrected && otherAt > 0) ||
         HeldSecondContact() ||
         (restart > 0 && fields - restart >= 2 &&
          (differs || openingAgain || (before >= 2 && same == before) || (shortBefore && same + 1 >= before)));
}

bool RecordNames::HeldSecondContact() const {
  static const uint64_t kCall = Of("CALL"), kWhen[] = {Of("QSO_DATE"), Of("TIME_ON")};
  bool call = false, when = false, other = false;
  for (const Held& h : held) {
    const Field* const f = Find(h.name);
    const bool otherwise = f && f->valued && f->value != h.value;
    call = call || (h.name == kCall && otherwise);
    when = when || h.name == kWhen[0] || h.name == kWhen[1];
    other = other || otherwise;
  }
  return (call && when) || (other && held.size() >= 2);
}

void RecordNames::Clear() {
  std::fill(std::begin(slot_), std::end(slot_), uint8_t{0});
  added_ = nullptr;
  count = fields = restart = before = same = otherAt = contactAgain = 0;
  second = otherName = 0;
  differs = openingAgain = lastShort = shortBefore = othersTwice = restartHeld = lastValued = lastInside = corrected = false;
  more.clear();
  held.clear();
}

}  // namespace adif_detail

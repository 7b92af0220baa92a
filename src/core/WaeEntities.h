#pragma once
// The entities that count for WAE alone, each inside a DXCC entity: a call of
// one counts as the DXCC entity that holds it and as its own WAE entity. The
// dictionaries' SpecialPrefixes are filled from this table, and the tools that
// make packs name these entities by it.
struct WaeOnlyEntity {
  const char* wae;   // the WAE entity's code
  const char* dxcc;  // the prefix of the DXCC entity that holds it
};

inline constexpr WaeOnlyEntity WaeOnlyEntities[] = {{"4U1V", "OE"}, {"MM/s", "MM"}, {"IG9", "I"},
                                                    {"IT9", "I"},   {"JW/b", "JW"}, {"TA1", "TA"}};

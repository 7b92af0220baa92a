#pragma once
// The clubs' zone-check page: the contacts of a zone award as a compact list
// of (call, locator, zone) triples, opened in the user's web browser.
#include <string>

// The triple list "['call','locator','zone'],..." (no comma at the end) of
// contacts: for award "mmpa" records ended by "<EOR>" with CALL, GRIDSQUARE
// and ITUZ (length 2) in this order; for any other award a result report whose
// second block holds one contact per line (locator in characters 55 to 60,
// zone in 63 and 64).
std::string ZoneCheckList(const std::string& award, const std::string& contacts);
// Opens Links["checkzones"] + award + ".php?qso=" + the list. Returns 0.
int OpenZoneCheckPage(const std::string& award, const std::string& contacts);

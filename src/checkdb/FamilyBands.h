#pragma once
// Band lists and band-matrix pieces that several view families build their rows from.
#include "checkdb/ViewFamilies.h"

#include <initializer_list>
#include <string>
#include <string_view>

// Band names ("160M") in the order the views list them.
using Bands = std::initializer_list<const char*>;

const Bands kSixUp = {"6M", "10M", "12M", "15M", "17M", "20M", "30M", "40M", "60M", "80M", "160M"};
const Bands kTenUpSix = {"10M", "12M", "15M", "17M", "20M", "30M", "40M", "60M", "80M", "160M", "6M"};
const Bands kTenUpToTwo = {"10M", "12M", "15M", "17M", "20M", "30M", "40M", "60M", "80M", "160M", "6M", "4M", "2M"};
const Bands kTwoUp = {"2M", "4M", "6M", "10M", "12M", "15M", "17M", "20M", "30M", "40M", "60M", "80M", "160M"};
const Bands k160ToSix = {"160M", "80M", "60M", "40M", "30M", "20M", "17M", "15M", "12M", "10M", "6M"};
const Bands k160To2 = {"160M", "80M", "60M", "40M", "30M", "20M", "17M", "15M", "12M", "10M", "6M", "4M", "2M"};

// "20M" -> "20": per-band view names and flag columns.
std::string BandDigits(std::string_view band);
// "case when band = '10M' then '1' else '0' end as band10,..." in the order given.
SqlPiece BandFlags(std::string_view prefix, Bands bands);
// "sum(band6) as band6,..." over the flag columns of these bands; capped: at most 6 each.
SqlPiece FlagSums(std::string_view prefix, Bands bands, bool capped = false);
// The list view of a band matrix: one flag column per band.
ViewRow BandMatrixRow(const char* code, SqlPiece flags);

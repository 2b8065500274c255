#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "PipeRun.h"

struct TRecoveryOffer;

// What a start says of a leftover copy.

// Fills in the offer's file name, time and first differences from its file
// (or from a new run) from its content.
void DescribeOffer(TRecoveryOffer &offer);

// The question a start asks of an offer: what was left, when, its first
// differences, and whether to bring it back; for a damaged copy, that it no
// longer reads and whether to keep it aside.
std::string RecoveryOfferWords(const TRecoveryOffer &offer);

// The first differences of after from before, in words: "úsek 2: délka 12
// → 50", "úseků 4 → 5".
std::vector<std::string> RunDifferences(const TRun &before, const TRun &after, std::size_t most);

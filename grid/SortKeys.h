#pragma once
// The orders the grid sorts by, and the stable sort of a million keys that
// stays within a fraction of a second: keys reduce to 64-bit prefixes that
// are radix-sorted, and only runs of equal prefixes are compared in full.
#include <QAnyStringView>
#include <cstdint>
#include <vector>

namespace ruVexTabulon {

// The grid's text order: texts compare unit by unit after case folding, a
// text that is the start of another comes first. Total and transitive, the
// same whether a text is held as Latin-1 or UTF-16.
int CompareTexts(QAnyStringView a, QAnyStringView b);

// The stored order (indexes into keys) that puts the texts ascending; equal
// texts keep their order.
std::vector<std::uint32_t> StableTextOrder(const std::vector<QAnyStringView>& keys);

// The same for numbers; 0 and -0 are equal. No key may be NaN.
std::vector<std::uint32_t> StableNumberOrder(const std::vector<double>& keys);

} // namespace ruVexTabulon

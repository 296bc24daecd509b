#include "grid/SortKeys.h"

#include <QChar>
#include <QString>
#include <algorithm>
#include <array>
#include <bit>
#include <type_traits>

namespace ruVexTabulon {

namespace {

// ---- case folding, one UTF-16 unit at a time ----

struct Latin1Folding {
    std::array<char16_t, 256> units{};
    Latin1Folding() {
        for (std::size_t c = 0; c < units.size(); ++c) units[c] = QChar(char16_t(c)).toCaseFolded().unicode();
    }
};

const Latin1Folding latin1Folding;

inline char16_t fold(char16_t unit) {
    if (unit < 256) return latin1Folding.units[unit];
    const char32_t folded = QChar::toCaseFolded(char32_t(unit));
    return folded <= 0xFFFF ? char16_t(folded) : unit;
}

template <class View>
char16_t unitAt(View view, qsizetype i) {
    return QChar(view[i]).unicode();
}

template <class A, class B>
int compareViews(A a, B b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = fold(unitAt(a, i));
        const char16_t y = fold(unitAt(b, i));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// Calls visit with the text as a QLatin1StringView or a QStringView.
template <class Visit>
auto withView(QAnyStringView text, Visit visit) {
    using Result = decltype(visit(QStringView()));
    return text.visit([&](auto view) -> Result {
        if constexpr (std::is_same_v<decltype(view), QUtf8StringView>) {
            const QString converted = view.toString();
            return visit(QStringView(converted));
        } else {
            return visit(view);
        }
    });
}

// ---- radix sort of 64-bit keys ----

struct Entry {
    std::uint64_t key;
    std::uint32_t index;
};

// Stable: entries with equal keys keep their order.
void radixSort(std::vector<Entry>& entries) {
    constexpr int DigitBits = 16;
    constexpr std::size_t Buckets = std::size_t(1) << DigitBits;
    constexpr int Passes = 64 / DigitBits;
    std::vector<std::uint32_t> counts(Buckets * Passes, 0);
    for (const Entry& e : entries)
        for (int pass = 0; pass < Passes; ++pass)
            ++counts[std::size_t(pass) * Buckets + ((e.key >> (pass * DigitBits)) & (Buckets - 1))];
    std::vector<Entry> buffer(entries.size());
    for (int pass = 0; pass < Passes; ++pass) {
        std::uint32_t* count = counts.data() + std::size_t(pass) * Buckets;
        // A digit all keys share moves nothing.
        if (std::any_of(count, count + Buckets, [&](std::uint32_t c) { return c == entries.size(); })) continue;
        std::uint32_t start = 0;
        for (std::size_t b = 0; b < Buckets; ++b) start += std::exchange(count[b], start);
        for (const Entry& e : entries) buffer[count[(e.key >> (pass * DigitBits)) & (Buckets - 1)]++] = e;
        entries.swap(buffer);
    }
}

std::vector<std::uint32_t> indexesOf(const std::vector<Entry>& entries) {
    std::vector<std::uint32_t> order;
    order.reserve(entries.size());
    for (const Entry& e : entries) order.push_back(e.index);
    return order;
}

// The first units of a text, folded, packed high to low; shorter texts are
// padded with 0, which sorts before every unit. False when a unit does not fit.
template <int UnitBits>
bool packPrefix(QAnyStringView text, std::uint64_t& key) {
    constexpr int Units = 64 / UnitBits;
    constexpr char16_t Largest = char16_t((1u << UnitBits) - 1);
    return withView(text, [&](auto view) {
        key = 0;
        const qsizetype n = std::min<qsizetype>(view.size(), Units);
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t unit = fold(unitAt(view, i));
            if (unit > Largest) return false;
            key |= std::uint64_t(unit) << (64 - UnitBits * (i + 1));
        }
        return true;
    });
}

template <int UnitBits>
bool packPrefixes(const std::vector<QAnyStringView>& keys, std::vector<Entry>& entries) {
    // The texts lie anywhere in memory: fetch them some keys ahead.
    constexpr std::size_t Ahead = 16;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i + Ahead < keys.size()) __builtin_prefetch(keys[i + Ahead].data());
        if (!packPrefix<UnitBits>(keys[i], entries[i].key)) return false;
    }
    return true;
}

} // namespace

int CompareTexts(QAnyStringView a, QAnyStringView b) {
    return withView(a, [&](auto va) { return withView(b, [&](auto vb) { return compareViews(va, vb); }); });
}

std::vector<std::uint32_t> StableTextOrder(const std::vector<QAnyStringView>& keys) {
    std::vector<Entry> entries(keys.size());
    for (std::size_t i = 0; i < entries.size(); ++i) entries[i].index = std::uint32_t(i);
    // Eight units of 8 bits when every prefix unit fits, else four of 16.
    if (!packPrefixes<8>(keys, entries)) packPrefixes<16>(keys, entries);
    radixSort(entries);
    // Equal prefixes are ordered by the whole texts.
    for (auto run = entries.begin(); run != entries.end();) {
        const auto end = std::find_if(run, entries.end(), [&](const Entry& e) { return e.key != run->key; });
        const auto less = [&](const Entry& a, const Entry& b) {
            return CompareTexts(keys[a.index], keys[b.index]) < 0;
        };
        if (end - run > 16) {
            std::stable_sort(run, end, less);
        } else {
            // Short runs (the usual case) by insertion, which is stable and allocates nothing.
            for (auto i = run + 1; i < end; ++i)
                for (auto j = i; j != run && less(*j, *(j - 1)); --j) std::iter_swap(j, j - 1);
        }
        run = end;
    }
    return indexesOf(entries);
}

std::vector<std::uint32_t> StableNumberOrder(const std::vector<double>& keys) {
    std::vector<Entry> entries(keys.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Bits that order like the numbers: negatives flipped, positives above them.
        const auto bits = std::bit_cast<std::uint64_t>(keys[i] == 0 ? 0.0 : keys[i]);
        entries[i] = {(bits >> 63) ? ~bits : bits | (std::uint64_t(1) << 63), std::uint32_t(i)};
    }
    radixSort(entries);
    return indexesOf(entries);
}

} // namespace ruVexTabulon

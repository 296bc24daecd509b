// The search for the longest prefix that fits: candidates are ruled out by
// lower bounds of their width read off the shaping of a longer prefix, and
// only the rest are measured, longest first.
//
// The bound rests on what a shaping does at a cut. Ending a text changes
// the shaping of its last cluster (the form of a joining letter, kerning,
// a ligature, marks left out), and within a line little else: kerning and
// mirrored brackets where the directions of neutral characters change.
// So a prefix with the ellipsis is at least as wide as what precedes its
// last cluster, as any longer prefix lays it out, plus half the ellipsis.
// Two things reach further, and part the candidates into stretches shaped
// alike: digits, blanks and marks before the first letter of a script take
// that script's font only where the letter follows them, and the first
// strongly directed character sets the direction of the whole line.
// Tabs are no glyphs: each takes the line to its next stop.
#include "grid/TextShortening.h"

#include <QChar>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace ruVexTabulon {

using framework::Graphics;

namespace {

constexpr int ExactUpTo = 1000;          // characters
constexpr int MeasuredBeforeHalving = 16; // candidates of a longer text

// The UTF-16 offset of every character boundary: 0 first, text.size() last.
std::vector<qsizetype> characterOffsets(const QString& text) {
    std::vector<qsizetype> offsets{0};
    offsets.reserve(text.size() + 1);
    for (qsizetype i = 0; i < text.size();) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        i += pair ? 2 : 1;
        offsets.push_back(i);
    }
    return offsets;
}

char32_t characterAt(const QString& text, qsizetype offset) {
    const bool pair = text[offset].isHighSurrogate() && offset + 1 < text.size() && text[offset + 1].isLowSurrogate();
    return pair ? QChar::surrogateToUcs4(text[offset], text[offset + 1]) : text[offset].unicode();
}

// The first character of a script of its own (not common or inherited);
// the number of characters when there is none.
int firstOfAScript(const QString& text, const std::vector<qsizetype>& offsets) {
    const int count = int(offsets.size()) - 1;
    for (int c = 0; c < count; ++c)
        if (QChar::script(characterAt(text, offsets[c])) > QChar::Script_Common) return c;
    return count;
}

// The first strongly directed character outside an isolate, which sets the
// line's direction; the number of characters when there is none.
int firstStrong(const QString& text, const std::vector<qsizetype>& offsets) {
    const int count = int(offsets.size()) - 1;
    int isolates = 0;
    for (int c = 0; c < count; ++c) {
        switch (QChar::direction(characterAt(text, offsets[c]))) {
        case QChar::DirLRI:
        case QChar::DirRLI:
        case QChar::DirFSI: ++isolates; break;
        case QChar::DirPDI: isolates = std::max(0, isolates - 1); break;
        case QChar::DirL:
        case QChar::DirR:
        case QChar::DirAL:
            if (isolates == 0) return c;
            break;
        default: break;
        }
    }
    return count;
}

// The shaping of a prefix of `characters` characters (the ellipsis after it,
// or the whole text), read for the bounds it gives the candidates up to it.
class Reference {
public:
    Reference(const Graphics& g, QString shaped, const std::vector<qsizetype>& offsets, int characters,
              double tabStop)
        : mG(g), mShaped(std::move(shaped)), mOffsets(offsets), mCharacters(characters), mTabStop(tabStop) {
        for (int c = 0; c < characters; ++c)
            if (mShaped[offsets[c]] == QChar::Tabulation) mTabs.push_back(c);
        mBeforeTab.assign(mTabs.size(), std::nullopt);
    }

    // What the first k characters are at least as wide as, shaped with the
    // ellipsis after them: the advance before their last cluster.
    double Floor(int k) const { return advanceBefore(lastClusterStart(k)); }

private:
    double glyphs(int from, int to) const {
        return mG.GlyphAdvance(mShaped, int(mOffsets[from]), int(mOffsets[to]));
    }
    int lastClusterStart(int k) const {
        const qsizetype parting = mG.LastPartingAt(mShaped, int(mOffsets[k - 1]));
        return int(std::lower_bound(mOffsets.begin(), mOffsets.end(), parting) - mOffsets.begin());
    }
    // Where a tab at x takes the line. A position that only rounding puts
    // past a stop is taken as before it: the bound stays a bound.
    double nextStop(double x) const { return (std::floor(std::max(0.0, x - 0.01) / mTabStop) + 1) * mTabStop; }
    // The advance of the first b characters: their glyphs, and each tab
    // taking the line to its next stop.
    double advanceBefore(int b) const {
        double x = 0;
        int from = 0;
        for (size_t j = 0; j < mTabs.size() && mTabs[j] < b; ++j) {
            std::optional<double>& stretch = mBeforeTab[j];
            if (!stretch) stretch = glyphs(from, mTabs[j]);
            x = mTabStop > 0 ? nextStop(x + *stretch) : x + *stretch;
            from = mTabs[j] + 1;
        }
        return x + glyphs(from, b);
    }

    const Graphics& mG;
    const QString mShaped;
    const std::vector<qsizetype>& mOffsets;
    const int mCharacters;
    const double mTabStop;
    std::vector<int> mTabs;                              // characters that are tabs
    mutable std::vector<std::optional<double>> mBeforeTab; // glyph advance since the tab before
};

class Shortening {
public:
    Shortening(const Graphics& g, const QString& text, const QString& ellipsis, int width, double wholeWidth,
               const ShorteningMetrics& metrics)
        : mG(g), mText(text), mEllipsis(ellipsis), mWidth(width), mWholeWidth(wholeWidth), mMetrics(metrics),
          mOffsets(characterOffsets(text)), mCount(int(mOffsets.size()) - 1) {}

    // The number of characters kept.
    int Kept() {
        if (mCount < 2) return mCount == 1 && fits(1) ? 1 : 0;
        for (const auto& [low, high] : stretches())
            if (const std::optional<int> kept = longestFitting(low, high)) return *kept;
        return 1;
    }
    qsizetype Units(int characters) const { return mOffsets[characters]; }

private:
    bool fits(int k) const { return !(mG.StringWidth(prefix(k) + mEllipsis) > mWidth); }
    QString prefix(int k) const { return mText.left(mOffsets[k]); }

    // The candidates (low, high] of each stretch shaped alike, longest first.
    std::vector<std::pair<int, int>> stretches() const {
        const int script = firstOfAScript(mText, mOffsets);
        const int strong = firstStrong(mText, mOffsets);
        std::vector<int> tops{mCount};
        for (const int top : {std::max(script, strong), std::min(script, strong)})
            if (top >= 2 && top < tops.back()) tops.push_back(top);
        std::vector<std::pair<int, int>> result;
        for (size_t i = 0; i < tops.size(); ++i) result.emplace_back(i + 1 < tops.size() ? tops[i + 1] : 1, tops[i]);
        return result;
    }

    // The longest fitting candidate of (low, high], if one fits.
    std::optional<int> longestFitting(int low, int high) const {
        int measured = 0;
        for (int k = ceiling(low, high); k > low; --k, ++measured) {
            if (mCount > ExactUpTo && measured == MeasuredBeforeHalving) return longestByHalves(low + 1, k);
            if (fits(k)) return k;
        }
        return std::nullopt;
    }

    // The longest candidate of (low, high] not ruled out. A prefix long
    // enough to rule itself out is shaped, from a guess by the whole text's
    // width on, doubling. (The top of a stretch below the whole text is
    // shaped as it is measured, so measuring it then costs nothing more.)
    int ceiling(int low, int high) const {
        const double perCharacter = std::max(1.0, mWholeWidth) / mCount;
        const double guess = low + 8 + 2 * std::ceil(std::max(0.0, mWidth + mMetrics.ellipsisWidth) / perCharacter);
        int reach = int(std::min<double>(high, guess));
        for (;;) {
            const Reference reference(mG, reach == mCount ? mText : prefix(reach) + mEllipsis, mOffsets, reach,
                                      mMetrics.tabStop);
            const auto ruledOut = [&](int k) { return reference.Floor(k) + mMetrics.ellipsisWidth / 2 > mWidth; };
            if (ruledOut(reach)) return lowestRuledOut(low + 1, reach, ruledOut) - 1;
            if (reach == high) return high;
            reach = std::min(high, low + 2 * (reach - low));
        }
    }

    // The first of from..to that ruledOut holds for; it holds for to, and
    // for every candidate after the first it holds for.
    template <class Predicate>
    static int lowestRuledOut(int from, int to, Predicate ruledOut) {
        while (from < to) {
            const int middle = from + (to - from) / 2;
            if (ruledOut(middle)) to = middle;
            else from = middle + 1;
        }
        return from;
    }

    // The longest fitting candidate of from..to, taking a longer one to be
    // wider.
    std::optional<int> longestByHalves(int from, int to) const {
        if (!fits(from)) return std::nullopt;
        while (from < to) {
            const int middle = from + (to - from + 1) / 2;
            if (fits(middle)) from = middle;
            else to = middle - 1;
        }
        return from;
    }

    const Graphics& mG;
    const QString& mText;
    const QString& mEllipsis;
    const int mWidth;
    const double mWholeWidth;
    const ShorteningMetrics mMetrics;
    const std::vector<qsizetype> mOffsets;
    const int mCount; // characters
};

} // namespace

qsizetype ShortenedLength(const Graphics& g, const QString& text, const QString& ellipsis, int width,
                          double wholeWidth, const ShorteningMetrics& metrics) {
    Shortening shortening(g, text, ellipsis, width, wholeWidth, metrics);
    return shortening.Units(shortening.Kept());
}

} // namespace ruVexTabulon

// The search for the longest prefix that fits: candidates are ruled out by
// lower bounds of their width read off the shaping of a longer prefix, and
// only the rest are measured, longest first.
//
// The bound rests on what a shaping does at a cut. Ending a text changes
// the shaping of its last cluster (the form of a joining letter, kerning,
// a ligature, marks left out), and within a line little else: kerning and
// mirrored brackets where the directions of neutral characters change.
// So a prefix with the ellipsis is at least as wide as what precedes its
// last cluster, as any longer prefix lays it out, plus half the ellipsis;
// where the last character is one a cut leaves alone, in a line that runs
// left to right, it counts too, less what kerning may take back. The
// ellipsis after a run of a script other than Latin may take that script's
// font, and then counts nothing. Two things reach further, and part the
// candidates into stretches shaped alike: digits, blanks and marks before
// the first letter of a script take that script's font only where the
// letter follows them, and the first strongly directed character sets the
// direction of the whole line. Tabs are no glyphs: each takes the line to
// its next stop.
#include "grid/TextShortening.h"

#include <QChar>
#include <algorithm>
#include <cmath>
#include <cstdint>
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

// Whether a character, alone in the last cluster before a cut, keeps its
// advance there but for kerning: none of the kinds a cut shapes anew (a
// joining letter, a mark or format character, a tab, a mirrored bracket).
bool keepsItsAdvanceAtACut(char32_t c) {
    if (c == U'\t' || QChar::joiningType(c) != QChar::Joining_None || QChar::hasMirrored(c)) return false;
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate: return false;
    default: break;
    }
    const QChar::Direction direction = QChar::direction(c);
    return direction != QChar::DirAL && direction != QChar::DirAN;
}

// Whether a line of text runs left to right all through in its own
// direction: no character that makes a run right to left, or that embeds or
// isolates one (an isolate may take either direction).
bool runsLeftToRight(const QString& text) {
    for (qsizetype i = 0; i < text.size(); i += QChar::requiresSurrogates(characterAt(text, i)) ? 2 : 1) {
        switch (QChar::direction(characterAt(text, i))) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirLRE:
        case QChar::DirLRO:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirPDF:
        case QChar::DirLRI:
        case QChar::DirRLI:
        case QChar::DirFSI:
        case QChar::DirPDI: return false;
        default: break;
        }
    }
    return true;
}

// The shaping of a prefix of `characters` characters (the ellipsis after it,
// or the whole text), read for the bounds it gives the candidates up to it.
class Reference {
public:
    Reference(const Graphics& g, QString shaped, const std::vector<qsizetype>& offsets, int characters,
              const ShorteningMetrics& metrics)
        : mG(g), mShaped(std::move(shaped)), mOffsets(offsets), mMetrics(metrics), mKerning(g.TextHeight() / 4),
          mLeftToRight(runsLeftToRight(mShaped)) {
        for (int c = 0; c < characters; ++c)
            if (mShaped[offsets[c]] == QChar::Tabulation) mTabs.push_back(c);
        mBeforeTab.assign(mTabs.size(), std::nullopt);
        mAdvances.assign(std::size_t(characters) + 1, std::nullopt);
    }

    // A width the first k characters with the ellipsis are not narrower
    // than. A last character that keeps its advance counts, less what
    // kerning with the ellipsis may take back (a quarter of a line height is
    // more than fonts kern); any other last cluster counts nothing, and the
    // ellipsis half its width. An ellipsis in another script's font counts
    // nothing.
    double Floor(int k) const {
        const bool ellipsisCounts = ellipsisInItsOwnFontAfter(k);
        if (ellipsisCounts && keepsItsAdvanceAtACut(characterAt(mShaped, mOffsets[k - 1])))
            if (mLeftToRight && mG.LastPartingAt(mShaped, int(mOffsets[k])) == mOffsets[k])
                return advanceBefore(k) + mMetrics.ellipsisWidth - mKerning;
        return advanceBefore(lastClusterStart(k)) + (ellipsisCounts ? mMetrics.ellipsisWidth / 2 : 0);
    }
    // About how wide the first k characters are with the ellipsis.
    double Estimate(int k) const { return advanceBefore(k) + mMetrics.ellipsisWidth; }

private:
    // The ellipsis joins the run of the script before it, and a run of
    // another script than Latin may set it in that script's font, where it
    // may be narrower than measured on its own.
    bool ellipsisInItsOwnFontAfter(int k) const {
        for (int c = k - 1; c >= 0; --c)
            if (const QChar::Script script = QChar::script(characterAt(mShaped, mOffsets[c]));
                script > QChar::Script_Common)
                return script == QChar::Script_Latin;
        return true;
    }
    double glyphs(int from, int to) const {
        return mG.GlyphAdvance(mShaped, int(mOffsets[from]), int(mOffsets[to]));
    }
    int lastClusterStart(int k) const {
        const qsizetype parting = mG.LastPartingAt(mShaped, int(mOffsets[k - 1]));
        return int(std::lower_bound(mOffsets.begin(), mOffsets.end(), parting) - mOffsets.begin());
    }
    // Where a tab at x takes the line. A position that only rounding puts
    // past a stop is taken as before it: the bound stays a bound.
    double nextStop(double x) const {
        return (std::floor(std::max(0.0, x - 0.01) / mMetrics.tabStop) + 1) * mMetrics.tabStop;
    }
    // The advance of the first b characters: their glyphs, and each tab
    // taking the line to its next stop.
    double advanceBefore(int b) const {
        std::optional<double>& known = mAdvances[std::size_t(b)];
        if (!known) known = measuredAdvanceBefore(b);
        return *known;
    }
    double measuredAdvanceBefore(int b) const {
        if (mLeftToRight) return mG.CursorX(mShaped, int(mOffsets[b]));
        double x = 0;
        int from = 0;
        for (size_t j = 0; j < mTabs.size() && mTabs[j] < b; ++j) {
            std::optional<double>& stretch = mBeforeTab[j];
            if (!stretch) stretch = glyphs(from, mTabs[j]);
            x = mMetrics.tabStop > 0 ? nextStop(x + *stretch) : x + *stretch;
            from = mTabs[j] + 1;
        }
        return x + glyphs(from, b);
    }

    const Graphics& mG;
    const QString mShaped;
    const std::vector<qsizetype>& mOffsets;
    const ShorteningMetrics mMetrics;
    const double mKerning;
    const bool mLeftToRight;
    std::vector<int> mTabs;                                // characters that are tabs
    mutable std::vector<std::optional<double>> mBeforeTab; // glyph advance since the tab before
    mutable std::vector<std::optional<double>> mAdvances;  // advanceBefore, once known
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
        // The whole text, shaped already, serves where it is not much longer
        // or runs left to right, which keeps what is read of it near its start.
        const bool whole = high == mCount && (2 * guess >= mCount || runsLeftToRight(mText));
        int reach = whole ? mCount : int(std::min<double>(high, guess));
        for (;;) {
            const Reference reference(mG, reach == mCount ? mText : prefix(reach) + mEllipsis, mOffsets, reach,
                                      mMetrics);
            // No candidate is ruled out that seems to fit by the advances (the
            // bound is below the estimate), and the first ruled out is rarely
            // far above the first that seems not to. Past the reference,
            // nothing is known yet.
            const double holds = std::max(0.0, mWidth - mMetrics.ellipsisWidth) / perCharacter;
            const int seeming = firstAboveNear(low + 1, reach + 1, int(std::min<double>(reach, low + 1 + holds)),
                                               [&](int k) { return k > reach || reference.Estimate(k) > mWidth; });
            const int first =
                firstAbove(seeming, reach + 1, [&](int k) { return k > reach || reference.Floor(k) > mWidth; });
            if (first <= reach || reach == high) return first - 1;
            reach = int(std::min<std::int64_t>(high, low + 2 * std::int64_t(reach - low)));
        }
    }

    // The first of from..to that above holds for, above holding for to and
    // for every number after the first it holds for. The search goes up from
    // `from` in steps that double, then halves the last step.
    template <class Predicate>
    static int firstAbove(int from, int to, Predicate above) {
        for (int step = 1; from < to; step *= 2) {
            if (above(from)) return from;
            const int probe = int(std::min<std::int64_t>(to, std::int64_t(from) + step));
            if (above(probe)) {
                to = probe;
                ++from;
                break;
            }
            from = probe + 1;
        }
        while (from < to) {
            const int middle = from + (to - from) / 2;
            if (above(middle)) to = middle;
            else from = middle + 1;
        }
        return from;
    }

    // The same, looked for near a guess: down from it first where above
    // holds there.
    template <class Predicate>
    static int firstAboveNear(int from, int to, int guess, Predicate above) {
        guess = std::clamp(guess, from, to);
        if (!above(guess)) return firstAbove(guess + 1, to, above);
        for (int step = 1; guess > from; step *= 2) {
            const int probe = std::max(from, guess - step);
            if (!above(probe)) return firstAbove(probe + 1, guess, above);
            guess = probe;
        }
        return guess;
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

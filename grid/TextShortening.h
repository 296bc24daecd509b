#pragma once
// Shortening a text from its end so that it fits a width with an ellipsis
// after it: the text measuring one character less at a time from the whole
// text finds, found with a handful of shapings whatever the text's length or
// script.
#include "framework/Graphics.h"

#include <QString>

namespace ruVexTabulon {

// What shortening needs to know of a font on its target besides the text.
struct ShorteningMetrics {
    double ellipsisWidth = 0; // the ellipsis on its own
    double tabStop = 0;       // the distance between tab stops
};

// The UTF-16 length of the prefix of text drawn before the ellipsis: of the
// prefixes of two characters or more, the longest that with the ellipsis is
// not wider than width; one character (none for a text of one) when none of
// them fits. wholeWidth is the text's own width, not below width.
//
// Only a measured width, the prefix with the ellipsis shaped as it is drawn,
// decides that a prefix fits. A longer prefix's shaping only rules out
// candidates it shows to be too wide, so the result is the one measuring
// one character less at a time gives, for texts of up to 1,000 characters
// always; a longer text whose candidates cannot be ruled out at the cut
// (a pile of wide marks on one letter, say) is measured 16 candidates deep
// and then searched by halves.
qsizetype ShortenedLength(const framework::Graphics& g, const QString& text, const QString& ellipsis, int width,
                          double wholeWidth, const ShorteningMetrics& metrics);

} // namespace ruVexTabulon

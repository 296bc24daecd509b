// The column-width text as the main window hands it to the grid.
#include "app/ColumnWidths.h"

#include <gtest/gtest.h>

TEST(BoundedColumnWidths, PassesWhatAGridCanLayOutAndBoundsTheRest) {
    const struct {
        const char* typed;
        const char* handedOn;
    } cases[] = {
        {"100,100,120,*", "100,100,120,*"},
        {"100,1", "100,1"},             // typed part of the way: as it stands
        {"", ""},
        {"100, 50 %,2*,abc,,", "100, 50 %,2*,abc,,"},
        {"99999999999", "5000"},
        {"1e300,100", "5000,100"},
        {"12345678901234567890123%", "100%"},
        {"250%", "100%"},
        {"1e9*", "1000*"},
        {"-500,-2*", "0,0*"},
        {"inf,nan%", "5000,0%"},
        {"99999999999abc", "5000abc"},
        {"4999.5,5000", "4999.5,5000"},
    };
    for (const auto& c : cases) EXPECT_EQ(BoundedColumnWidths(c.typed), c.handedOn) << c.typed;
}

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
        {" 250 %", "100%"},
        {"1e9*,9e999*", "1e9*,9e999*"}, // shares are relative
        {"-500,-2%", "-500,-2%"},       // the grid takes these as 0
        {"1e999", "5000"},              // too large for a Double
        {"99999999999abc", "5000"},
        {"4999.5,5000,100%", "4999.5,5000,100%"},
    };
    for (const auto& c : cases) EXPECT_EQ(BoundedColumnWidths(c.typed), c.handedOn) << c.typed;
}

/*
 * Checks the names RegisterLabels gives to register rows and how it prints their values in each
 * radix.
 */
#include "sim/core/RegisterLabels.h"

#include <gtest/gtest.h>

using namespace kivosim;

TEST(RegisterLabels, DefaultNames)
{
    RegisterLabels labels;
    struct Case {
        int row;
        const char* name;
    };
    // A row is its address plus one, with row 0 as the heading: row 13 is address 12, which has no
    // special name and so shows its decimal number.
    const Case cases[] = {{0, "Addr"},     {1, "INDF"},     {4, "Status"}, {8, "-"},        {12, "INTCON"},
                          {13, "12"},      {80, "79"},      {129, "INDF"}, {130, "OPTION"}, {134, "TrisA"},
                          {138, "EECON2"}, {140, "INTCON"}, {141, "140"},  {257, "256"},    {258, "257"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(labels.name(c.row), c.name);
    }
}

TEST(RegisterLabels, ValueTextFollowsRadix)
{
    RegisterFile file;
    RegisterLabels labels;
    // Address 0Ch is row 13, the row the labels are asked for below.
    file.setValue(Row::ofAddress(0x0C), 10);
    EXPECT_EQ(labels.valueText(file, 13), "10");
    labels.setRadix(13, Radix::Hex);
    EXPECT_EQ(labels.valueText(file, 13), "0A");
    labels.setRadix(13, Radix::Binary);
    EXPECT_EQ(labels.valueText(file, 13), "00001010");
    labels.setRadix(13, 7); // not a radix: kept
    EXPECT_EQ(labels.radix(13), Radix::Binary);
    EXPECT_EQ(NewRadix("10", 9, "prev"), "prev");
}

// Renders the contact sheet when LATTIX_ART_SHEET names a file to write it to.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ArtSheet.h"

TEST(ArtSheet, WritesContactSheetWhenAsked) {
    const char* path = std::getenv("LATTIX_ART_SHEET");
    if (path == nullptr || *path == '\0') GTEST_SKIP() << "set LATTIX_ART_SHEET=file.png to render";
    const platform::Image sheet = RenderArtSheet(ArtFactory{});
    ASSERT_FALSE(sheet.Empty());
    EXPECT_TRUE(WritePng(sheet, path)) << "cannot write " << path;
}

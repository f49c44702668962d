// The art library's drawings and the contract games draw them by.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "ArtLibrary.h"

// Every drawing fits the box games scale it into, about its centre, and leaves the context as
// the next drawing expects it: a drawing that kept a transform or a clip would move or cut
// whatever the hero or a sticker draws after it.
TEST(ArtLibraryTest, EveryDrawingKeepsTheContract) {
    std::set<std::string> names;
    for (const ArtLibrary::Drawing& d : ArtLibrary::all()) {
        const std::string name(d.name);
        SCOPED_TRACE(name);
        EXPECT_TRUE(names.insert(name).second) << "name used twice";
        EXPECT_EQ(ArtLibrary::find(name), &d);

        cairo_surface_t* s = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
        cairo_t* cr = cairo_create(s);
        cairo_translate(cr, 3, 4);
        cairo_matrix_t before;
        cairo_get_matrix(cr, &before);
        d.draw(cr);
        cairo_matrix_t after;
        cairo_get_matrix(cr, &after);
        EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS);
        EXPECT_EQ(before.xx, after.xx);
        EXPECT_EQ(before.yy, after.yy);
        EXPECT_EQ(before.xy, after.xy);
        EXPECT_EQ(before.x0, after.x0);
        EXPECT_EQ(before.y0, after.y0);
        EXPECT_EQ(cairo_get_dash_count(cr), 0);
        EXPECT_EQ(cairo_get_fill_rule(cr), CAIRO_FILL_RULE_WINDING);
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
        EXPECT_LT(x0, -1e6) << "left a clip behind";
        cairo_destroy(cr);

        double x = 0, y = 0, w = 0, h = 0;
        cairo_recording_surface_ink_extents(s, &x, &y, &w, &h);
        cairo_surface_destroy(s);
        x -= 3;
        y -= 4;
        EXPECT_GT(w, 60);
        EXPECT_GT(h, 40);
        EXPECT_GE(x, -120);
        EXPECT_GE(y, -120);
        EXPECT_LE(x + w, 120);
        EXPECT_LE(y + h, 120);
        EXPECT_LT(std::abs(x + w / 2), 30) << "off centre";
        EXPECT_LT(std::abs(y + h / 2), 30) << "off centre";
    }
    EXPECT_EQ(ArtLibrary::find("no-such-thing"), nullptr);
}

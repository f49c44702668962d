// pemmo-contact-sheet OUTPUT.png ATLAS.json...
// One picture of every sprite of the given atlases, each scaled into a cell over a checker
// board (so transparency shows) with its name under it.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

// The sheet's layout in pixels: each cell is a 220 square with a 34 high label strip below it, so
// a row takes 254, and a full row of six cells is 1320 wide.
constexpr int kCell = 220;
constexpr int kLabel = 34;
constexpr int kColumns = 6;

// A frame as the game draws it: `w`×`h` with the stored part (`pw`×`ph` at `px`, `py` of the
// page) placed at `trimX`, `trimY` of the frame, flipped left to right when mirrored.
struct Sprite {
    std::string name;
    // Borrowed, and shared by the sprites of one atlas: main keeps the owning list, so the page
    // has to stay alive until the last sprite is drawn.
    cairo_surface_t* page;
    int px, py, pw, ph;
    int w, h, trimX, trimY;
    // Fractions of the whole frame, not of the stored part. The drawing code measures pivotY up
    // from the bottom edge: 0.25 in a frame 100 high lands 75 below the top.
    double pivotX, pivotY;
    bool mirrored;
};

// The stored rectangle and the name are required, and `at` throws without them. The frame and trim
// fields are optional: their defaults make the frame equal to the stored part, which is right for
// an untrimmed sprite.
Sprite readSprite(const nlohmann::json& s, cairo_surface_t* page) {
    const int pw = s.at("w"), ph = s.at("h");
    return {s.at("name"),
            page,
            s.at("x"),
            s.at("y"),
            pw,
            ph,
            s.value("frameW", pw),
            s.value("frameH", ph),
            s.value("trimX", 0),
            s.value("trimY", 0),
            s.value("pivotX", 0.5),
            s.value("pivotY", 0.5),
            false};
}

// The twin seen in a mirror, as the game's loader makes it.
Sprite mirrored(Sprite twin, const std::string& name) {
    twin.name = name;
    // Toggled rather than set, so the mirror of a mirrored sprite is drawn unflipped again. The
    // page rectangle stays as it was, because the flip happens only when drawing.
    twin.mirrored = !twin.mirrored;
    // The gap on the right becomes the gap on the left: a 60 wide part at 10 in a frame of 100
    // moves to 100 - 10 - 60 = 30.
    twin.trimX = twin.w - twin.trimX - twin.pw;
    twin.pivotX = 1.0 - twin.pivotX;
    return twin;
}

// Squares are laid from the top left and may overrun the area, so the clip trims them: a side of
// 212 takes 14 squares of 16, the last showing 4. The save and restore keep that clip from
// reaching later drawing.
void checker(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (int j = 0; j * 16 < h; ++j) {
        for (int i = 0; i * 16 < w; ++i) {
            const double v = ((i + j) % 2 == 0) ? 0.93 : 0.86;
            cairo_set_source_rgb(cr, v, v, v);
            cairo_rectangle(cr, x + i * 16, y + j * 16, 16, 16);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: " << argv[0] << " OUTPUT.png ATLAS.json...\n";
        return 2;
    }
    std::vector<cairo_surface_t*> pages;
    std::vector<Sprite> sprites;
    for (int i = 2; i < argc; ++i) {
        const std::filesystem::path manifestPath = argv[i];
        std::ifstream in(manifestPath);
        nlohmann::json manifest;
        try {
            // A manifest that cannot be opened also ends up here, since parsing an unreadable
            // stream throws.
            manifest = nlohmann::json::parse(in);
        } catch (const std::exception& e) {
            std::cerr << argv[0] << ": " << manifestPath << ": " << e.what() << '\n';
            return 1;
        }
        // The texture name is taken relative to the manifest's own directory, not the working
        // directory.
        const auto png = manifestPath.parent_path() / manifest.at("texture").get<std::string>();
        cairo_surface_t* page = cairo_image_surface_create_from_png(png.c_str());
        // Cairo returns an error surface rather than null when loading fails, so the status has to
        // be asked for.
        if (cairo_surface_status(page) != CAIRO_STATUS_SUCCESS) {
            std::cerr << argv[0] << ": cannot read " << png << '\n';
            return 1;
        }
        pages.push_back(page);
        // Where this atlas begins in the shared list. Mirror lookups start here, so an equal name
        // in an earlier atlas is not picked up.
        const std::size_t first = sprites.size();
        for (const auto& s : manifest.at("sprites")) {
            if (!s.contains("mirrorOf")) {
                sprites.push_back(readSprite(s, page));
                continue;
            }
            const auto twin =
                std::find_if(sprites.begin() + static_cast<std::ptrdiff_t>(first), sprites.end(),
                             [&](const Sprite& t) { return t.name == s.at("mirrorOf"); });
            if (twin == sprites.end()) {
                std::cerr << argv[0] << ": " << manifestPath << ": " << s.at("name")
                          << " mirrors a sprite not listed before it\n";
                return 1;
            }
            // The twin is copied into the new sprite before the list grows, so a reallocation
            // cannot disturb the source.
            sprites.push_back(mirrored(*twin, s.at("name")));
        }
    }
    const int columns = std::min<int>(kColumns, static_cast<int>(sprites.size()));
    // Rounds up, so a partly filled last row still gets its space: 8 sprites give 6 columns and (8
    // + 5) / 6 = 2 rows.
    const int rows = (static_cast<int>(sprites.size()) + columns - 1) / columns;
    const int width = columns * kCell, height = rows * (kCell + kLabel);
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 13);
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const auto& s = sprites[i];
        const double cx = static_cast<double>(i % columns) * kCell;
        const double cy = static_cast<double>(i / columns) * (kCell + kLabel);
        checker(cr, cx + 4, cy + 4, kCell - 8, kCell - 8);
        // Shrinks the longer side to at most 204 and never enlarges: a 408x100 frame is drawn at
        // 0.5, a 50x50 one at its own size.
        const double scale = std::min(1.0, (kCell - 16.0) / std::max(s.w, s.h));
        const double ox = cx + (kCell - s.w * scale) / 2, oy = cy + (kCell - s.h * scale) / 2;
        cairo_save(cr);
        // Translating before scaling makes the following coordinates frame pixels, with the origin
        // at the frame's top left corner.
        cairo_translate(cr, ox, oy);
        cairo_scale(cr, scale, scale);
        // Clipped to the whole frame with nothing round the stored part, so filtering at its
        // edges comes out as it did for the whole frame.
        cairo_rectangle(cr, 0, 0, s.w, s.h);
        cairo_clip(cr);
        cairo_translate(cr, s.trimX, s.trimY);
        if (s.mirrored) {
            // Flips within the part's own width: x becomes pw - x, so the part still covers 0 to
            // pw. Without the shift it would land left of its place.
            cairo_translate(cr, s.pw, 0);
            cairo_scale(cr, -1, 1);
        }
        // A view of just this sprite's rectangle, so scaling cannot blend in neighbouring sprites
        // from the page.
        cairo_surface_t* part = cairo_surface_create_for_rectangle(s.page, s.px, s.py, s.pw, s.ph);
        cairo_set_source_surface(cr, part, 0, 0);
        cairo_paint(cr);
        cairo_surface_destroy(part);
        // Drops the clip, scale and flip, so the cross and label below are in sheet pixels and
        // keep one size whatever the sprite's scale.
        cairo_restore(cr);
        // The pivot, as a small cross.
        const double px = ox + s.pivotX * s.w * scale, py = oy + (1 - s.pivotY) * s.h * scale;
        cairo_set_source_rgba(cr, 0.9, 0.1, 0.4, 0.8);
        cairo_set_line_width(cr, 1.5);
        cairo_move_to(cr, px - 5, py);
        cairo_line_to(cr, px + 5, py);
        cairo_move_to(cr, px, py - 5);
        cairo_line_to(cr, px, py + 5);
        cairo_stroke(cr);
        cairo_text_extents_t ext;
        const std::string label = s.name + "  " + std::to_string(s.w) + "x" + std::to_string(s.h) +
                                  (s.mirrored ? " mirrored" : "");
        // Measured with the font chosen before the loop, to centre the label; its baseline then
        // sits 20 into the label strip.
        cairo_text_extents(cr, label.c_str(), &ext);
        cairo_set_source_rgb(cr, 0.2, 0.15, 0.1);
        cairo_move_to(cr, cx + (kCell - ext.width) / 2, cy + kCell + 20);
        cairo_show_text(cr, label.c_str());
    }
    cairo_destroy(cr);
    std::filesystem::create_directories(std::filesystem::path(argv[1]).parent_path());
    const auto status = cairo_surface_write_to_png(sheet, argv[1]);
    cairo_surface_destroy(sheet);
    for (auto* p : pages) {
        cairo_surface_destroy(p);
    }
    // Checked after the surfaces are released, so they are freed whether or not the write
    // succeeded.
    if (status != CAIRO_STATUS_SUCCESS) {
        std::cerr << argv[0] << ": cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}

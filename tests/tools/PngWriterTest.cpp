// The page writer: what it stores with a palette and what in full colour, read back through the
// game's own image loader.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "PngWriter.h"
#include "platform/render/Texture.h"

namespace fs = std::filesystem;

namespace {

fs::path scratch(const std::string& name) {
    const fs::path dir =
        fs::path(::testing::TempDir()) / ("png-writer-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir / name;
}

// Colour type from the PNG header (IHDR follows the 8-byte signature): 3 palette, 6 RGBA.
int colourType(const fs::path& png) {
    std::ifstream in(png, std::ios::binary);
    unsigned char head[26] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    return head[24] == 8 ? head[25] : -1;
}

// The page's pixels as straight RGBA bytes, un-premultiplied the way cairo's own writer does.
std::vector<std::uint8_t> straightPixels(cairo_surface_t* page) {
    cairo_surface_flush(page);
    const int w = cairo_image_surface_get_width(page), h = cairo_image_surface_get_height(page);
    const int stride = cairo_image_surface_get_stride(page);
    const unsigned char* data = cairo_image_surface_get_data(page);
    std::vector<std::uint8_t> out;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const auto p = reinterpret_cast<const std::uint32_t*>(data + y * stride)[x];
            const unsigned a = p >> 24;
            for (const int shift : {16, 8, 0}) {
                const unsigned c = (p >> shift) & 0xff;
                out.push_back(a == 0 ? 0 : static_cast<std::uint8_t>((c * 255 + a / 2) / a));
            }
            out.push_back(static_cast<std::uint8_t>(a));
        }
    }
    return out;
}

struct Page {
    const char* name;
    void (*draw)(cairo_t*);
    int colourType;  // what the writer should choose
    int tolerance;   // the largest difference of one byte after loading
};

// Flat fills, one translucent, with hard edges: fewer than 256 colours, kept exactly.
void flat(cairo_t* cr) {
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgb(cr, 0.9, 0.2, 0.1);
    cairo_rectangle(cr, 4, 4, 40, 30);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 0.1, 0.4, 0.9, 0.5);
    cairo_arc(cr, 40, 40, 18, 0, 6.3);
    cairo_fill(cr);
}

// Cartoon art: a few fills with anti-aliased edges; more than 256 distinct pixels, but a
// palette holds them within sight.
void cartoon(cairo_t* cr) {
    const double colours[][3] = {{0.95, 0.7, 0.2}, {0.3, 0.75, 0.35}, {0.35, 0.2, 0.1}};
    for (int i = 0; i < 12; ++i) {
        const auto& c = colours[i % 3];
        cairo_set_source_rgb(cr, c[0], c[1], c[2]);
        cairo_arc(cr, 8 + i * 5.3, 10 + (i * 7) % 44, 4 + i % 5, 0, 6.3);
        cairo_fill(cr);
    }
}

// A rainbow that fades out: thousands of colours and alphas, more than a palette can hold.
void rainbow(cairo_t* cr) {
    cairo_pattern_t* hue = cairo_pattern_create_linear(0, 0, 64, 0);
    const double stops[][3] = {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}, {1, 0, 1}};
    for (int i = 0; i < 6; ++i) {
        cairo_pattern_add_color_stop_rgb(hue, i / 5.0, stops[i][0], stops[i][1], stops[i][2]);
    }
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, 64);
    cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
    cairo_set_source(cr, hue);
    cairo_mask(cr, fade);
    cairo_pattern_destroy(fade);
    cairo_pattern_destroy(hue);
}

}  // namespace

TEST(PngWriterTest, PalettePagesLoadAsTheSameRgbaAndWhatAPaletteCannotHoldStaysFullColour) {
    const Page pages[] = {
        {"flat", flat, 3, 0},
        {"cartoon", cartoon, 3, 40},
        {"rainbow", rainbow, 6, 0},
    };
    for (const Page& p : pages) {
        SCOPED_TRACE(p.name);
        cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 64);
        cairo_t* cr = cairo_create(page);
        p.draw(cr);
        cairo_destroy(cr);
        const fs::path png = scratch(std::string(p.name) + ".png");
        const auto result = art::PngWriter::write(png, page, {});
        EXPECT_EQ(colourType(png), p.colourType);
        EXPECT_EQ(result.palette, p.colourType == 3);

        std::string error;
        const auto loaded = platform::Texture::load(png, error);
        ASSERT_NE(loaded, nullptr) << error;
        ASSERT_EQ(loaded->width(), 64);
        ASSERT_EQ(loaded->height(), 64);
        const auto expected = straightPixels(page);
        const auto& got = loaded->pixels();
        ASSERT_EQ(got.size(), expected.size());
        int worst = 0;
        for (std::size_t i = 0; i < got.size(); i += 4) {
            const int alpha = expected[i + 3];
            for (std::size_t c = 0; c < 4; ++c) {
                // A colour counts as much as it shows; clear pixels may take any colour.
                const int d = std::abs(got[i + c] - expected[i + c]);
                worst = std::max(worst, c == 3 ? d : d * alpha / 255);
            }
        }
        EXPECT_LE(worst, p.tolerance);
        cairo_surface_destroy(page);
    }
    // Turned off, the palette is never used.
    cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16, 16);
    const fs::path png = scratch("no-palette.png");
    EXPECT_FALSE(art::PngWriter::write(png, page, {false, 90}).palette);
    EXPECT_EQ(colourType(png), 6);
    cairo_surface_destroy(page);
}

namespace {

// Baked pages by colour type and whether they hold a transparency chunk: the ways a page can be
// stored.
std::map<std::pair<int, bool>, std::vector<fs::path>> bakedPagesByKind() {
    std::map<std::pair<int, bool>, std::vector<fs::path>> kinds;
    for (const auto& entry : fs::directory_iterator(fs::path(PEMMO_BAKED_DIR) / "atlases")) {
        if (entry.path().extension() != ".png") {
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        kinds[{colourType(entry.path()), bytes.find("tRNS") != std::string::npos}].push_back(
            entry.path());
    }
    return kinds;
}

}  // namespace

// The game decodes pages itself, straight into its textures; they must come out byte for byte
// as SDL's image loader reads them, clear pixels' colours included (they show at edges when a
// picture is scaled).
TEST(PngWriterTest, BakedPagesLoadExactlyAsSdlImageReadsThem) {
    IMG_Init(IMG_INIT_PNG);
    const auto kinds = bakedPagesByKind();
    ASSERT_GE(kinds.size(), 2u) << "palette pages and full-colour ones";
    for (const auto& [kind, pages] : kinds) {
        // Two of each kind, the smallest, to keep the check quick.
        std::vector<fs::path> sample = pages;
        std::sort(sample.begin(), sample.end(), [](const fs::path& a, const fs::path& b) {
            return fs::file_size(a) < fs::file_size(b);
        });
        sample.resize(std::min<std::size_t>(sample.size(), 2));
        for (const fs::path& png : sample) {
            SCOPED_TRACE(png.filename().string());
            std::string error;
            const auto loaded = platform::Texture::load(png, error);
            ASSERT_NE(loaded, nullptr) << error;
            SDL_Surface* decoded = IMG_Load(png.string().c_str());
            ASSERT_NE(decoded, nullptr);
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
            ASSERT_NE(rgba, nullptr);
            ASSERT_EQ(loaded->width(), rgba->w);
            ASSERT_EQ(loaded->height(), rgba->h);
            int rowsDiffering = 0;
            const auto rowBytes = static_cast<std::size_t>(rgba->w) * 4;
            for (int y = 0; y < rgba->h; ++y) {
                rowsDiffering +=
                    std::memcmp(loaded->pixels().data() + static_cast<std::size_t>(y) * rowBytes,
                                static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                                rowBytes) != 0;
            }
            EXPECT_EQ(rowsDiffering, 0);
            SDL_FreeSurface(rgba);
            SDL_FreeSurface(decoded);
        }
    }
}

#include "PngWriter.h"

#include <libimagequant.h>
#include <omp.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace art {

namespace {

// A pixel further than kStray from its true colour in any channel has strayed (a step that
// shows beside its neighbours); a page keeps its full colour when any pixel strays further than
// kWorstError or more than one in kStrayShare strays. Flat fills stray little; what fails are
// pages whose rare colours or anti-aliased edges a palette cannot hold. Translucent pixels count
// in proportion to how much of them shows.
constexpr int kStray = 24;
constexpr int kWorstError = 40;
constexpr long kStrayShare = 10000;
// Colours of strayed pixels kept in the palette on a second try.
constexpr std::size_t kFixedColours = 32;

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

// cairo's premultiplied ARGB32 (B, G, R, A in memory on little-endian machines) as straight
// RGBA, rounded as cairo's own PNG writer rounds; clear pixels become transparent black.
std::vector<Rgba> straight(cairo_surface_t* page, int w, int h) {
    cairo_surface_flush(page);
    const unsigned char* data = cairo_image_surface_get_data(page);
    const int stride = cairo_image_surface_get_stride(page);
    std::vector<Rgba> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = row[x];
            const unsigned a = p >> 24;
            Rgba& o = out[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                          static_cast<std::size_t>(x)];
            if (a == 0) {
                continue;
            }
            const auto un = [a](unsigned c) {
                return static_cast<std::uint8_t>((c * 255 + a / 2) / a);
            };
            o = {un((p >> 16) & 0xff), un((p >> 8) & 0xff), un(p & 0xff),
                 static_cast<std::uint8_t>(a)};
        }
    }
    return out;
}

struct File {
    std::FILE* f = nullptr;
    ~File() {
        if (f != nullptr) {
            std::fclose(f);
        }
    }
};

// libpng reports errors through longjmp; with C++ frames between that is unsafe, so its error
// handler throws instead and nothing of ours is left to unwind past.
[[noreturn]] void pngError(png_structp, png_const_charp message) {
    throw std::runtime_error(std::string("libpng: ") + message);
}
void pngWarning(png_structp, png_const_charp) {}

void writePng(const std::filesystem::path& path, int w, int h, bool palette,
              const std::vector<Rgba>& colours, const std::vector<const std::uint8_t*>& rows) {
    File file{std::fopen(path.c_str(), "wb")};
    if (file.f == nullptr) {
        throw std::runtime_error("cannot write " + path.string());
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("libpng cannot start");
    }
    try {
        png_init_io(png, file.f);
        png_set_compression_level(png, 9);
        png_set_compression_mem_level(png, 9);
        // Indexed rows of flat colour compress best unfiltered; full-colour rows choose per row.
        png_set_filter(png, PNG_FILTER_TYPE_BASE, palette ? PNG_FILTER_NONE : PNG_ALL_FILTERS);
        png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                     palette ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB_ALPHA,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
        if (palette) {
            std::vector<png_color> plte;
            std::vector<png_byte> trns;
            for (const Rgba& c : colours) {
                plte.push_back({c.r, c.g, c.b});
                trns.push_back(c.a);
            }
            // Translucent entries come first, so the transparency chunk stops at the last one.
            while (!trns.empty() && trns.back() == 255) {
                trns.pop_back();
            }
            png_set_PLTE(png, info, plte.data(), static_cast<int>(plte.size()));
            if (!trns.empty()) {
                png_set_tRNS(png, info, trns.data(), static_cast<int>(trns.size()), nullptr);
            }
        }
        png_write_info(png, info);
        png_write_image(png, const_cast<png_bytepp>(rows.data()));
        png_write_end(png, info);
    } catch (...) {
        png_destroy_write_struct(&png, &info);
        throw;
    }
    png_destroy_write_struct(&png, &info);
    if (std::fflush(file.f) != 0 || std::ferror(file.f) != 0) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

// Owners of the quantiser's objects (its functions carry attributes a template argument drops).
struct LiqFree {
    void operator()(liq_attr* p) const { liq_attr_destroy(p); }
    void operator()(liq_image* p) const { liq_image_destroy(p); }
    void operator()(liq_result* p) const { liq_result_destroy(p); }
};

struct Quantised {
    std::vector<Rgba> palette;          // translucent entries first
    std::vector<std::uint8_t> indices;  // one a pixel
    int quality = 0;
};

// At most 256 colours for the page (`fixed` among them), or nothing when the quantiser cannot
// reach `minQuality`.
std::optional<Quantised> quantise(const std::vector<Rgba>& pixels, int w, int h, int minQuality,
                                  const std::vector<Rgba>& fixed) {
    // The quantiser's parallel loops add up in an order that depends on the thread count: one
    // thread gives the same bytes on every machine (several atlases bake at once anyway).
    omp_set_num_threads(1);
    std::unique_ptr<liq_attr, LiqFree> attr(liq_attr_create());
    liq_set_max_colors(attr.get(), 256);
    liq_set_quality(attr.get(), minQuality, 100);
    liq_set_speed(attr.get(), 3);
    std::unique_ptr<liq_image, LiqFree> image(
        liq_image_create_rgba(attr.get(), pixels.data(), w, h, 0));
    if (!image) {
        throw std::runtime_error("the quantiser refused the page");
    }
    for (const Rgba& c : fixed) {
        liq_image_add_fixed_color(image.get(), {c.r, c.g, c.b, c.a});
    }
    liq_result* raw = nullptr;
    const liq_error status = liq_image_quantize(image.get(), attr.get(), &raw);
    if (status == LIQ_QUALITY_TOO_LOW) {
        return std::nullopt;
    }
    if (status != LIQ_OK) {
        throw std::runtime_error("the quantiser failed");
    }
    std::unique_ptr<liq_result, LiqFree> result(raw);
    // Dithering speckles flat fills (and they compress worse); the quality floor keeps
    // gradients smooth without it.
    liq_set_dithering_level(result.get(), 0.0f);
    Quantised out;
    out.indices.resize(pixels.size());
    if (liq_write_remapped_image(result.get(), image.get(), out.indices.data(),
                                 out.indices.size()) != LIQ_OK) {
        throw std::runtime_error("the quantiser cannot remap the page");
    }
    const liq_palette* palette = liq_get_palette(result.get());
    std::vector<int> order(palette->count);
    for (unsigned i = 0; i < palette->count; ++i) {
        order[i] = static_cast<int>(i);
    }
    std::stable_sort(order.begin(), order.end(), [palette](int a, int b) {
        return (palette->entries[a].a < 255) > (palette->entries[b].a < 255);
    });
    std::array<std::uint8_t, 256> slot{};
    for (std::size_t i = 0; i < order.size(); ++i) {
        const liq_color c = palette->entries[order[i]];
        slot[static_cast<std::size_t>(order[i])] = static_cast<std::uint8_t>(i);
        out.palette.push_back({c.r, c.g, c.b, c.a});
    }
    for (auto& index : out.indices) {
        index = slot[index];
    }
    out.quality = liq_get_remapping_quality(result.get());
    return out;
}

// How far a pixel's palette colour is from its true one: the largest difference of one
// channel, colour counting as much as the two alphas let it show.
int errorOf(const Rgba& p, const Rgba& c) {
    const int alpha = std::abs(p.a - c.a);
    const int shown = std::min(p.a, c.a);
    const int colour =
        std::max({std::abs(p.r - c.r), std::abs(p.g - c.g), std::abs(p.b - c.b)}) * shown / 255;
    return std::max(alpha, colour);
}

struct Strays {
    int worst = 0;
    long count = 0;            // pixels further off than kStray
    std::vector<Rgba> common;  // their true colours, most frequent first
};

Strays straysOf(const std::vector<Rgba>& pixels, const Quantised& q, std::size_t keep) {
    Strays s;
    std::map<std::uint32_t, long> seen;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const Rgba& p = pixels[i];
        const int e = errorOf(p, q.palette[q.indices[i]]);
        s.worst = std::max(s.worst, e);
        if (e > kStray) {
            ++s.count;
            ++seen[static_cast<std::uint32_t>(p.r) << 24 | static_cast<std::uint32_t>(p.g) << 16 |
                   static_cast<std::uint32_t>(p.b) << 8 | p.a];
        }
    }
    std::vector<std::pair<long, std::uint32_t>> byCount;
    for (const auto& [colour, n] : seen) {
        byCount.emplace_back(-n, colour);
    }
    std::sort(byCount.begin(), byCount.end());
    for (std::size_t i = 0; i < byCount.size() && i < keep; ++i) {
        const std::uint32_t c = byCount[i].second;
        s.common.push_back({static_cast<std::uint8_t>(c >> 24), static_cast<std::uint8_t>(c >> 16),
                            static_cast<std::uint8_t>(c >> 8), static_cast<std::uint8_t>(c)});
    }
    return s;
}

}  // namespace

PngWriter::Result PngWriter::write(const std::filesystem::path& path, cairo_surface_t* page,
                                   const Options& options) {
    const int w = cairo_image_surface_get_width(page);
    const int h = cairo_image_surface_get_height(page);
    std::vector<Rgba> pixels = straight(page, w, h);
    Result result;
    std::optional<Quantised> q;
    if (options.allowPalette) {
        q = quantise(pixels, w, h, options.minQuality, {});
    }
    if (q) {
        Strays strays = straysOf(pixels, *q, kFixedColours);
        if (strays.count > 0) {
            // A small detail of a rare colour (a visor, a thin line) loses to the big fills:
            // keep the colours of the pixels that strayed and try again.
            std::optional<Quantised> again =
                quantise(pixels, w, h, options.minQuality, strays.common);
            if (again) {
                Strays after = straysOf(pixels, *again, 0);
                if (after.count < strays.count) {
                    q = std::move(again);
                    strays = after;
                }
            }
        }
        result.quality = q->quality;
        result.worstError = strays.worst;
        result.strays = strays.count;
        if (strays.worst <= kWorstError &&
            strays.count * kStrayShare <= static_cast<long>(pixels.size())) {
            std::vector<const std::uint8_t*> rows(static_cast<std::size_t>(h));
            for (int y = 0; y < h; ++y) {
                rows[static_cast<std::size_t>(y)] =
                    q->indices.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
            }
            writePng(path, w, h, true, q->palette, rows);
            result.palette = true;
            result.colours = static_cast<int>(q->palette.size());
            return result;
        }
    }
    std::vector<const std::uint8_t*> rows(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        rows[static_cast<std::size_t>(y)] = reinterpret_cast<const std::uint8_t*>(
            pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w));
    }
    writePng(path, w, h, false, {}, rows);
    return result;
}

}  // namespace art

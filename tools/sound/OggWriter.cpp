/*
 * Encodes one or two channels of samples into an Ogg Vorbis file. Data passes from the analysis
 * buffer to blocks, from blocks to packets and from packets to pages, and each finished page goes
 * straight to disk. The header packets must enter the stream before any audio, and an empty
 * submission after the last samples tells the encoder to finish. The loop runs until the page
 * marked as the end of the stream has been written.
 */
#include "OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "Dsp.h"

namespace {

void writePage(std::ofstream& out, const ogg_page& page) {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
}

}  // namespace

void OggWriter::write(const std::filesystem::path& path,
                      const std::vector<std::vector<double>>& channels, float quality) {
    // Checked before any encoder state exists, so this throw has nothing to clear.
    if (channels.empty() || channels.size() > 2) {
        throw std::invalid_argument("one or two channels expected");
    }
    const long frames = static_cast<long>(channels[0].size());
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, static_cast<long>(channels.size()), 44100, quality) != 0) {
        vorbis_info_clear(&info);
        throw std::runtime_error("vorbis encoder refused its settings");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // The mask keeps the serial non-negative as an int. The directory plays no part in it.
    ogg_stream_init(&stream,
                    static_cast<int>(dsp::hashName(path.filename().string()) & 0x7fffffff));

    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // Flushing, unlike pageout, forces out part-filled pages, so audio starts on a fresh page as
    // Vorbis in Ogg requires.
    while (ogg_stream_flush(&stream, &page) != 0) {
        writePage(out, page);
    }

    constexpr long kChunk = 4096;
    bool eos = false;
    for (long pos = 0; !eos;) {
        // 10000 frames go in as 4096, 4096 and 1808; then n is 0 and the stream is closed.
        const long n = std::min(kChunk, frames - pos);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (std::size_t c = 0; c < channels.size(); ++c) {
                for (long i = 0; i < n; ++i) {
                    buffer[c][i] = static_cast<float>(
                        std::clamp(channels[c][static_cast<std::size_t>(pos + i)], -1.0, 1.0));
                }
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            pos += n;
        } else {
            vorbis_analysis_wrote(&dsp, 0);
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // No packet is taken here because the bitrate manager hands them out below.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    writePage(out, page);
                    if (ogg_page_eos(&page)) {
                        eos = true;
                    }
                }
            }
        }
    }
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    // Tested last, so the encoder state is already released when this throws.
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

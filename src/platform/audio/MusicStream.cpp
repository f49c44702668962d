/*
 * Streams a music track into a mixer voice, reading Ogg Vorbis piece by piece and WAV from a clip
 * loaded whole. `open` picks the decoder by file extension, `play` queues the first frames and
 * resumes the voice, and repeated `topUp` calls keep the queue filled until the track ends or is
 * stopped. The mutex covers the decoder, the staging buffer and the decoding state, because
 * `topUp` may run on the feeder's thread while the game calls the other methods. A failure ends
 * the track, and its message waits for `takeError`.
 */
#include "platform/audio/MusicStream.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "platform/audio/AudioClip.h"

namespace platform {

// Where the samples come from: interleaved float frames, one or two channels.
struct MusicStream::Decoder {
    virtual ~Decoder() = default;
    // Up to `frames` frames into `out`: how many, 0 at the end of the track, -1 on damage.
    virtual long read(float* out, long frames) = 0;
    // True when the next `read` starts at the first frame again.
    virtual bool rewind() = 0;
    // Frames in the track, 0 when unknown.
    virtual std::int64_t length() = 0;
    // Both must be set before the decoder is handed to `MusicStream`, whose constructor creates
    // the voice from them.
    int rate = 0;
    int channels = 0;
};

namespace {

class VorbisDecoder final : public MusicStream::Decoder {
public:
    ~VorbisDecoder() override {
        if (open_) {
            ov_clear(&file_);
        }
    }
    bool open(const std::filesystem::path& path, std::string& error) {
        if (ov_fopen(path.c_str(), &file_) != 0) {
            error = "not an Ogg Vorbis file";
            return false;
        }
        // Set before the checks below, so that a file they refuse is still closed by the
        // destructor.
        open_ = true;
        const vorbis_info* info = ov_info(&file_, -1);
        if (info == nullptr || info->rate <= 0 || info->channels <= 0) {
            error = "no sound in the file";
            return false;
        }
        rate = static_cast<int>(info->rate);
        // Only the first two channels of a wider file are kept; `sourceChannels_` holds the full
        // count, for `read` to compare with.
        channels = std::min(info->channels, 2);
        sourceChannels_ = info->channels;
        const ogg_int64_t total = ov_pcm_total(&file_, -1);
        // `ov_pcm_total` gives a negative code when the length cannot be told; that becomes 0,
        // unknown.
        length_ = total > 0 ? total : 0;
        return true;
    }
    long read(float* out, long frames) override {
        // A hole (a lost page) is skipped; anything else wrong ends the track.
        for (int tries = 0; tries < 8; ++tries) {
            float** pcm = nullptr;
            int section = 0;
            // May give fewer frames than asked for, so the caller has to loop; 0 is the end of the
            // track and passes through below as it is.
            const long got = ov_read_float(&file_, &pcm, static_cast<int>(frames), &section);
            if (got == OV_HOLE) {
                continue;
            }
            if (got < 0) {
                return -1;
            }
            const vorbis_info* info = ov_info(&file_, section);
            if (got > 0 && (info == nullptr || info->channels != sourceChannels_ ||
                            static_cast<int>(info->rate) != rate)) {
                return -1;  // a chained stream of another shape: not ours
            }
            for (long i = 0; i < got; ++i) {
                for (int c = 0; c < channels; ++c) {
                    // Vorbis hands out one array per channel, the mixer takes frames interleaved:
                    // in stereo, frame 3 goes to `out[6]` and `out[7]`.
                    out[i * channels + c] = pcm[c][i];
                }
            }
            return got;
        }
        return -1;
    }
    bool rewind() override { return ov_pcm_seek(&file_, 0) == 0; }
    std::int64_t length() override { return length_; }

private:
    OggVorbis_File file_{};
    bool open_ = false;
    int sourceChannels_ = 0;
    std::int64_t length_ = 0;
};

class ClipDecoder final : public MusicStream::Decoder {
public:
    explicit ClipDecoder(std::shared_ptr<const AudioClip> clip) : clip_(std::move(clip)) {
        rate = clip_->sampleRate();
        channels = clip_->channels();
    }
    long read(float* out, long frames) override {
        const auto n = static_cast<long>(
            std::min<std::size_t>(static_cast<std::size_t>(frames), clip_->frames() - at_));
        for (long i = 0; i < n; ++i) {
            for (int c = 0; c < channels; ++c) {
                out[i * channels + c] = clip_->sample(at_ + static_cast<std::size_t>(i), c);
            }
        }
        at_ += static_cast<std::size_t>(n);
        return n;
    }
    bool rewind() override {
        at_ = 0;
        return true;
    }
    std::int64_t length() override { return static_cast<std::int64_t>(clip_->frames()); }

private:
    std::shared_ptr<const AudioClip> clip_;
    std::size_t at_ = 0;
};

std::string lowercaseTrackExtension(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

// Frames decoded at once when a track starts, so the mixer has sound before any feeding.
constexpr std::size_t kFirstFrames = 4096;
// The most asked of the decoder in one call.
constexpr long kReadFrames = 4096;

}  // namespace

std::shared_ptr<MusicStream> MusicStream::open(std::shared_ptr<AudioMixer> mixer,
                                               const std::filesystem::path& path,
                                               std::string& error) {
    std::unique_ptr<Decoder> decoder;
    const std::string ext = lowercaseTrackExtension(path);
    if (ext == ".ogg") {
        auto vorbis = std::make_unique<VorbisDecoder>();
        if (!vorbis->open(path, error)) {
            return nullptr;
        }
        decoder = std::move(vorbis);
    } else if (ext == ".wav") {
        auto clip = AudioClip::load(path, error);
        if (!clip) {
            return nullptr;
        }
        decoder = std::make_unique<ClipDecoder>(std::move(clip));
    } else {
        error = "not an .ogg or .wav file";
        return nullptr;
    }
    return std::shared_ptr<MusicStream>(
        new MusicStream(std::move(mixer), path.stem().string(), std::move(decoder)));
}

MusicStream::MusicStream(std::shared_ptr<AudioMixer> mixer, std::string name,
                         std::unique_ptr<Decoder> decoder)
    : mixer_(std::move(mixer)), name_(std::move(name)), decoder_(std::move(decoder)) {
    voice_ = mixer_->createStream(decoder_->rate, decoder_->channels);
    mixer_->pause(voice_);  // a stream voice plays at once; this one waits for `play`
}

MusicStream::~MusicStream() {
    mixer_->destroyVoice(voice_);
}

int MusicStream::sampleRate() const {
    const std::lock_guard lock(mutex_);
    return decoder_->rate;
}

int MusicStream::channels() const {
    const std::lock_guard lock(mutex_);
    return decoder_->channels;
}

double MusicStream::lengthSeconds() const {
    const std::lock_guard lock(mutex_);
    // An unknown length comes out as 0 seconds.
    return static_cast<double>(decoder_->length()) / decoder_->rate;
}

void MusicStream::setVolume(float volume) {
    mixer_->setVolume(voice_, volume);
}

void MusicStream::setGroup(std::optional<AudioMixer::GroupId> group) {
    mixer_->setGroup(voice_, group);
}

void MusicStream::setLoop(bool loop) {
    const std::lock_guard lock(mutex_);
    // Looked at when the decoder reaches the end of the track; once that end has been recorded,
    // turning looping on does not restart it, only `play` does.
    loop_ = loop;
}

void MusicStream::play() {
    {
        const std::lock_guard lock(mutex_);
        mixer_->clearStream(voice_);  // what was sounding fades out
        // With nothing decoded since the last rewind the decoder already stands at the first
        // frame, so no seek is needed.
        if (decodedFrame_ != 0 || atEnd_) {
            if (!decoder_->rewind()) {
                failLocked("cannot go back to the start");
            }
        }
        decodedFrame_ = 0;
        // While an error waits to be taken, `atEnd_` stays set and the decoding below queues
        // nothing.
        if (!error_) {
            atEnd_ = false;
        }
        feeding_ = true;
        // Queued before the voice is resumed, so it has sound from its first block: 4096 frames
        // are about 93 ms at 44100 Hz. Later `topUp` calls add the rest.
        decodeLocked(kFirstFrames);
    }
    mixer_->resume(voice_);
    state_ = State::Playing;
}

void MusicStream::pause() {
    if (state_ == State::Playing) {
        mixer_->pause(voice_);
        state_ = State::Paused;
    }
}

void MusicStream::resume() {
    if (state_ == State::Paused) {
        mixer_->resume(voice_);
        state_ = State::Playing;
    }
}

void MusicStream::stop() {
    const std::lock_guard lock(mutex_);
    mixer_->clearStream(voice_);
    mixer_->pause(voice_);
    // Keeps `topUp` from filling the cleared queue again. The decoder stays where it is; `play`
    // rewinds it.
    feeding_ = false;
    // Swapping with an empty vector gives the memory back, which `clear` would not do.
    std::vector<float>().swap(staging_);
    state_ = State::Stopped;
}

bool MusicStream::isPlaying() const {
    if (state_ != State::Playing) {
        return false;
    }
    const std::lock_guard lock(mutex_);
    // Decoding ends ahead of the sound, so a track whose end has been decoded still plays while
    // frames are queued.
    return !atEnd_ || mixer_->queuedFrames(voice_) > 0;
}

bool MusicStream::isPaused() const {
    return state_ == State::Paused;
}

double MusicStream::time() const {
    if (state_ == State::Stopped) {
        return 0.0;
    }
    const std::lock_guard lock(mutex_);
    const std::int64_t length = decoder_->length();
    // Frames decoded less those still queued is what has been heard. `decodedFrame_` restarts at
    // each loop, so this can be negative: with a length of 1000, 200 decoded and 300 queued it is
    // -100, which the wrap below turns into 900, near the end of the previous pass.
    std::int64_t at = decodedFrame_ - static_cast<std::int64_t>(mixer_->queuedFrames(voice_));
    if (length > 0) {
        at = ((at % length) + length) % length;
    }
    // Without a known length there is no wrapping, so a negative position is shown as 0.
    return static_cast<double>(std::max<std::int64_t>(at, 0)) / decoder_->rate;
}

// Returns how many seconds may pass before the next call; the feeder's thread sleeps for the
// smallest of these.
double MusicStream::topUp() {
    const std::lock_guard lock(mutex_);
    const double rate = decoder_->rate;
    const auto low = static_cast<std::size_t>(kLowSeconds * rate);
    const auto high = static_cast<std::size_t>(kHighSeconds * rate);
    if (!feeding_ || atEnd_) {
        return kHighSeconds;
    }
    const std::size_t queued = mixer_->queuedFrames(voice_);
    if (queued < low) {
        decodeLocked(high - queued);
        // Filled up to the high mark, the queue takes this long to play down to the low one.
        return kHighSeconds - kLowSeconds;
    }
    // The low mark keeps several device buffers in hand, so asking when it is reached is soon
    // enough.
    return std::max(0.01, static_cast<double>(queued - low) / rate);
}

// The caller holds `mutex_`. Decodes up to `frames` frames, across loop points if needed, and
// queues them as one block; fewer come out when the track ends or fails.
void MusicStream::decodeLocked(std::size_t frames) {
    const auto channels = static_cast<std::size_t>(decoder_->channels);
    staging_.resize(frames * channels);
    std::size_t filled = 0;
    bool rewound = false;  // a pass from the start that gives nothing is an empty track
    while (filled < frames && !atEnd_) {
        const long want = std::min<long>(kReadFrames, static_cast<long>(frames - filled));
        const long got = decoder_->read(staging_.data() + filled * channels, want);
        if (got > 0) {
            filled += static_cast<std::size_t>(got);
            decodedFrame_ += got;
            // Lets a short track loop several times in one call: a 1000-frame track asked for 4096
            // frames is rewound four times.
            rewound = false;
        } else if (got == 0 && loop_ && !rewound && decodedFrame_ > 0) {
            // The loop: the next frame decoded is the track's first, with nothing between.
            if (!decoder_->rewind()) {
                failLocked("cannot go back to the start");
                break;
            }
            decodedFrame_ = 0;
            rewound = true;
        } else if (got == 0 && decodedFrame_ == 0) {
            failLocked("no sound in the file");
        } else if (got == 0) {
            // The ordinary end of a track that does not loop.
            atEnd_ = true;
        } else {
            failLocked("damaged Ogg Vorbis data");
        }
    }
    // Also reached after a failure, so the good frames decoded before it are still heard.
    if (filled > 0) {
        mixer_->queueStream(voice_, staging_.data(), filled);
    }
}

void MusicStream::failLocked(std::string error) {
    atEnd_ = true;
    // The first error is kept until it is taken; later ones only end the track.
    if (!error_) {
        error_ = std::move(error);
        hasError_.store(true);
    }
}

std::optional<std::string> MusicStream::takeError() {
    const std::lock_guard lock(mutex_);
    hasError_.store(false);
    // Clears the message but leaves `atEnd_` set, so the track stays silent until `play` tries it
    // again.
    return std::exchange(error_, std::nullopt);
}

}  // namespace platform

#pragma once

#include <filesystem>
#include <string>
#include <vector>

// A note recipe for music: a tempo and voices, each an instrument playing a line of notes.
//
//   tempo 100
//   volume 0.6                      # the catalogue volume of the track
//   voice marimba gain=0.8 pan=-0.3 : C5/1 E5/0.5 G5/0.5 ( A4/1 r/1 )*2 C4+E4+G4/2
//
// A note is a pitch (C4, F#3, Bb2; r for a rest; pitches joined by + for a chord), "/" and its
// length in beats. "( ... )*N" repeats a group. Every voice must last the same number of beats.
class MusicScore {
public:
    struct Note {
        std::vector<double> freqs;  // empty for a rest
        double beat = 0, beats = 0;
    };
    struct Voice {
        std::string instrument;
        double gain = 1, pan = 0;
        std::vector<Note> notes;
    };

    double tempo = 100;
    double volume = 0.6;
    double beats = 0;
    std::vector<Voice> voices;

    static MusicScore readFile(const std::filesystem::path& path);
    double seconds() const { return beats * 60 / tempo; }

    // Stereo samples at 44100 Hz. As a loop, note tails wrap round to the beginning, so the
    // track repeats seamlessly; otherwise `tailSeconds` of ring-out follow the last beat. The
    // result is normalised to `lufs` integrated loudness with peaks kept under -1 dBFS.
    std::vector<std::vector<double>> render(bool loop, double lufs, double tailSeconds = 2) const;
};

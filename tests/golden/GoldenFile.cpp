/*
 * Keeps one block of readable text per scene in a single file and shows how two such blocks
 * differ. Writing puts a marked line with the scene and a fresh hash before each summary; reading
 * splits the file at those marks and returns the stored hash as it stands, without checking it
 * against the text. The comparison knows nothing of the file format and works on two summaries
 * line by line. No state is kept between calls.
 */
#include "GoldenFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/system/AtomicFile.h"

namespace golden {
namespace {

constexpr std::string_view kHeader =
    "# The end states of the golden runs (tests/golden). Regenerate with scripts/golden-update.sh\n"
    "# after an intended change of behaviour, and review the difference.\n";
// No summary line may start with this, or read would take it for a new scene.
constexpr std::string_view kEntryMark = "== ";

// A final newline adds no empty line: "a\nb\n" and "a\nb" both give two lines, and empty text
// gives none.
std::vector<std::string> linesOf(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        lines.emplace_back(text.substr(start, stop - start));
        start = stop + 1;
    }
    return lines;
}

}  // namespace

std::string GoldenFile::hashOf(std::string_view summary) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : summary) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, which
        // would change the hash.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::map<std::string, GoldenFile::Entry> GoldenFile::read(const std::filesystem::path& path) {
    std::map<std::string, Entry> entries;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    // Stays valid while entries are added, as a std::map does not move its elements. Lines before
    // the first mark, such as the header, are dropped.
    Entry* current = nullptr;
    while (std::getline(in, line)) {
        if (line.starts_with(kEntryMark)) {
            const std::string rest = line.substr(kEntryMark.size());
            // Splits at the last space, so a scene name may contain spaces itself.
            const std::size_t space = rest.rfind(' ');
            Entry& entry = entries[rest.substr(0, space)];
            entry.hash = space == std::string::npos ? "" : rest.substr(space + 1);
            current = &entry;
        } else if (current != nullptr) {
            current->summary += line + "\n";
        }
    }
    return entries;
}

bool GoldenFile::write(const std::filesystem::path& path,
                       const std::map<std::string, std::string>& summaries, std::string& error) {
    std::string text(kHeader);
    for (const auto& [scene, summary] : summaries) {
        // The summary is added as it is, so it must end in a newline for the next mark to start a
        // line.
        text += std::string(kEntryMark) + scene + " " + hashOf(summary) + "\n" + summary;
    }
    return platform::AtomicFile::write(path, text, error);
}

std::string GoldenFile::difference(std::string_view stored, std::string_view current) {
    const std::vector<std::string> a = linesOf(stored);
    const std::vector<std::string> b = linesOf(current);
    // Longest common subsequence, from the ends, so the walk below goes forward.
    std::vector<std::vector<int>> common(a.size() + 1, std::vector<int>(b.size() + 1, 0));
    for (std::size_t i = a.size(); i-- > 0;) {
        for (std::size_t j = b.size(); j-- > 0;) {
            common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1
                                        : std::max(common[i + 1][j], common[i][j + 1]);
        }
    }
    struct Line {
        char mark;
        const std::string* text;
    };
    std::vector<Line> walk;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() || j < b.size()) {
        if (i < a.size() && j < b.size() && a[i] == b[j]) {
            walk.push_back({' ', &a[i++]});
            ++j;
        } else if (i < a.size() && (j == b.size() || common[i + 1][j] >= common[i][j + 1])) {
            // A tie takes the stored line first: x, y against x, z gives "- y" and then "+ z".
            walk.push_back({'-', &a[i++]});
        } else {
            walk.push_back({'+', &b[j++]});
        }
    }
    std::ostringstream out;
    bool skipped = false;
    for (std::size_t k = 0; k < walk.size(); ++k) {
        const bool near = walk[k].mark != ' ' || (k > 0 && walk[k - 1].mark != ' ') ||
                          (k + 1 < walk.size() && walk[k + 1].mark != ' ');
        if (!near) {
            skipped = true;
            continue;
        }
        if (skipped) {
            out << "  ...\n";
            skipped = false;
        }
        out << walk[k].mark << ' ' << *walk[k].text << "\n";
    }
    // Equal texts print nothing, so the result stays empty and gets no dots.
    if (skipped && out.tellp() > 0) {
        out << "  ...\n";
    }
    return out.str();
}

}  // namespace golden

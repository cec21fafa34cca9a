// What a name that matches no body of the file may have meant: a numbered comet's fragments
// when the file holds those and not the whole comet ("73P" for 73P-B and 73P-BT), or else
// the nearest of the file's names by the edit distance. Asked only when a name was missed:
// the file is read once more then, which a run that finds its bodies never pays.

#include <algorithm>
#include <vector>

#include "cli/cli.hpp"

namespace cli {
namespace {

char folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Levenshtein's distance, any case; stops counting beyond `most`.
std::size_t distance(std::string_view a, std::string_view b, std::size_t most) {
    if (a.size() > b.size() + most || b.size() > a.size() + most) return most + 1;
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        std::size_t best = row[0];
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1,
                               diagonal + (folded(a[i - 1]) == folded(b[j - 1]) ? 0 : 1)});
            diagonal = up;
            best = std::min(best, row[j]);
        }
        if (best > most) return most + 1;
    }
    return row[b.size()];
}

bool starts_any_case(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (folded(text[i]) != folded(prefix[i])) return false;
    }
    return true;
}

}  // namespace

std::string nearest_name(std::string_view typed, const std::vector<std::string>& names) {
    const std::size_t most = std::max<std::size_t>(1, typed.size() / 3);
    std::size_t best = most + 1;
    std::string nearest;
    for (const std::string& name : names) {
        const std::size_t d = distance(typed, name, most);
        if (d < best) {
            best = d;
            nearest = name;
        }
    }
    return nearest;
}

std::string missing_body_hint(std::string_view asked, const std::string& elements) {
    if (elements == "-" || asked.empty()) return {};  // standard input cannot be read again
    elements::Reader reader;
    if (reader.open(elements)) return {};
    std::vector<std::string> fragments;
    std::string nearest;
    // A name within a third of its length (one letter at least) is near enough to offer.
    const std::size_t most = std::max<std::size_t>(1, asked.size() / 3);
    std::size_t best = most + 1;
    const std::string wanted = std::string(asked) + "-";
    while (std::optional<std::variant<elements::Entry, elements::LineError>> item = reader.next()) {
        const auto* entry = std::get_if<elements::Entry>(&*item);
        if (entry == nullptr) continue;
        const std::string key = elements::key_designation(*entry);
        if (!entry->fragment.empty() && starts_any_case(key, wanted)) {
            if (fragments.size() < 12) fragments.push_back(key);
            continue;
        }
        for (const std::string_view name :
             {std::string_view(entry->designation), std::string_view(entry->name),
              std::string_view(entry->provisional), std::string_view(key)}) {
            if (name.empty()) continue;
            const std::size_t d = distance(asked, name, most);
            if (d < best) {
                best = d;
                nearest = entry->designation;
            }
        }
    }
    if (!fragments.empty()) {
        std::string hint = ": it holds the fragments ";
        for (std::size_t i = 0; i < fragments.size(); ++i) {
            hint += (i == 0 ? "" : ", ") + fragments[i];
        }
        return hint + " (name each with --object)";
    }
    if (!nearest.empty()) return ": did you mean \"" + nearest + "\"?";
    return {};
}

}  // namespace cli

// What a run tells at its end, and the status it ends with.

#include "cli/run.hpp"

namespace cli::run {

int tell(const Problems& problems, const console::Failed& reader_failure,
         const Request& request, const std::string& program, const Say& say) {
    int status = problems.status;
    if (status == status_usage) return status;
    if (reader_failure) {
        say(program + ": " + reader_failure->where);
        return status_usage;
    }
    for (std::size_t i = 0; i < problems.found.size(); ++i) {
        if (!problems.found[i]) {
            say(program + ": no body \"" + request.objects[i] + "\" in " + request.elements);
            status = status_some_bodies_missing;
        }
    }
    if (problems.skipped > 0) {
        say(program + ": " + std::to_string(problems.skipped) +
            (problems.skipped == 1 ? " body was" : " bodies were") +
            " not computed (no elliptic orbit, or elements missing)");
    }
    return status;
}

}  // namespace cli::run

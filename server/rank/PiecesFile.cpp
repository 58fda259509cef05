/*
 * Finds the pieces file and loads it, trying the candidate paths in order. The first one that
 * passes the existence check decides the result, good or bad.
 */
#include "rank/PiecesFile.h"

#include <filesystem>
#include <system_error>

namespace rank_service {
namespace fs = std::filesystem;

std::vector<std::string> PiecesFile::Candidates(const std::string& given) {
    // A given path is the only candidate, so a mistake in it never falls back to the default
    // places.
    if (!given.empty()) return {given};
    std::vector<std::string> files;
    std::error_code ec;
    // The link leads to the running program, whatever the working directory; if it cannot be read,
    // this candidate is left out.
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        files.push_back(
            (program.parent_path() / ".." / "share/lattix/assets/content/pieces.json").string());
    }
#ifdef LATTIX_SOURCE_ASSETS
    files.push_back(std::string(LATTIX_SOURCE_ASSETS) + "/content/pieces.json");
#endif
    return files;
}

std::optional<rules::PieceCatalog> PiecesFile::Load(const std::string& given, std::string& used,
                                                    std::string& error) {
    for (const std::string& file : Candidates(given)) {
        std::error_code ec;
        // Only default places are skipped when missing; a given path goes straight to the parser.
        if (given.empty() && !fs::is_regular_file(file, ec)) continue;
        std::vector<std::string> problems;
        rules::PieceCatalog catalog = rules::PieceCatalog::FromFile(file, problems);
        // A damaged file ends the search instead of letting a later candidate hide the problem.
        if (!problems.empty() || catalog.empty()) {
            error = "the pieces in " + file + " cannot be used: " +
                    (problems.empty() ? std::string("none") : problems.front());
            return std::nullopt;
        }
        used = file;
        return catalog;
    }
    error = "no pieces file found; give one with --pieces FILE";
    return std::nullopt;
}

}  // namespace rank_service

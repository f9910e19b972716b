/*
 * Loads a scene file, lets callers edit its JSON tree and writes it back in the style it was read
 * in. The constructor validates the file and notes its indentation and final newline, which the
 * parsed tree does not keep; Save uses them when it turns the tree into text. Save replaces the
 * file only after the complete new text is on disk, and each failure before that removes the
 * temporary file and throws.
 */
#include "app/SceneDocument.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace App {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const fs::path& file, const std::string& what) {
    throw std::runtime_error(file.string() + ": " + what);
}

std::string SystemError() { return std::generic_category().message(errno); }

}  // namespace

SceneDocument::SceneDocument(fs::path file) : file_(std::move(file)) {
    std::error_code error;
    if (!fs::exists(file_, error)) Fail(file_, "no such file");
    if (!fs::is_regular_file(file_, error)) Fail(file_, "not a file");
    std::ifstream in(file_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) Fail(file_, "cannot read it");
    // The raw text is kept beside the tree because the layout is read from it further down.
    const std::string content = text.str();
    try {
        root_ = Json::parse(content);
    } catch (const Json::parse_error& e) {
        Fail(file_, std::string("malformed JSON: ") + e.what());
    }
    if (!root_.is_object() || !root_.contains("objects") || !root_["objects"].is_array())
        Fail(file_, "/objects: a scene file is an object with a list of \"objects\"");

    // The indentation of the first indented line.
    if (const auto newline = content.find('\n'); newline != std::string::npos && newline + 1 < content.size()) {
        // Only the line after the first newline is examined. If it is not indented, the defaults
        // of two spaces stay.
        const char c = content[newline + 1];
        if (c == ' ' || c == '\t') {
            indentChar_ = c;
            // For `{`, a newline and two spaces, the newline is at 1 and the first other character
            // at 4, giving 4 - 1 - 1 = 2. One tab gives 1 with a tab as the indent character.
            indent_ = static_cast<int>(content.find_first_not_of(c, newline + 1) - newline - 1);
        }
    }
    finalNewline_ = content.empty() || content.back() == '\n';
}

// `node` must be part of this document's tree, or Save will not write the edit. A missing key is
// appended; an equal value still counts as a change.
void SceneDocument::Set(Json& node, const std::string& key, Json value) {
    node[key] = std::move(value);
    changed_ = true;
}

void SceneDocument::Save() const {
    const std::string text = root_.dump(indent_, indentChar_) + (finalNewline_ ? "\n" : "");
    // Made in the target's own folder because a rename cannot cross file systems. For `a.json` the
    // pattern is `./.a.json.XXXXXX`.
    std::string temp = (file_.parent_path().empty() ? fs::path(".") : file_.parent_path()).string() + "/." +
                       file_.filename().string() + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) Fail(file_, "cannot write a temporary file beside it: " + SystemError());
    // Callers build the message before this runs, so closing and unlinking cannot overwrite the
    // errno it reports.
    const auto abandon = [&](const std::string& what) {
        ::close(fd);
        ::unlink(temp.c_str());
        Fail(file_, what);
    };
    // write may take only part of the text, so each pass goes on from `done`. An interrupted call
    // is retried, and a result of 0 counts as failure so that the loop cannot spin forever.
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) abandon("cannot write it: " + SystemError());
        done += static_cast<std::size_t>(n);
    }
    std::error_code error;
    const fs::perms perms = fs::status(file_, error).permissions();
    // mkstemp creates the file for its owner only; without this the saved scene would lose the
    // original's permissions.
    if (!error) ::fchmod(fd, static_cast<mode_t>(perms));
    // Flushed before the rename, so that a crash cannot leave the scene's name on unwritten data.
    if (::fsync(fd) != 0) abandon("cannot write it: " + SystemError());
    // Does not go through `abandon`, which would close the descriptor a second time.
    if (::close(fd) != 0) {
        ::unlink(temp.c_str());
        Fail(file_, "cannot write it: " + SystemError());
    }
    fs::rename(temp, file_, error);
    if (error) {
        ::unlink(temp.c_str());
        Fail(file_, "cannot replace it: " + error.message());
    }
}

}  // namespace App
